/*
 * Keeps the masks of the open collection in a map by lower-case name and is their owner.
 * setCollectionPath() only stores the path; reload() then empties the map and fills it again from
 * the mask folder. saveMask() and removeMask() work on the files and leave the map as it is, so a
 * new or removed mask shows there only after a reload. sharedFields() works across several masks:
 * it groups their items by field code and merges each group into a new item, from which
 * fieldInfos() builds its column list.
 */
#include "masklayoutfactory.h"

#include "attachedfilesinterface.h"
#include "filesystemutil.h"
#include "masklayoutdata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutitemdata.h"
#include "masklayoutloanitemdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiMap>

MaskLayoutFactory::MaskLayoutFactory(QObject *parent) : QObject(parent) {}

MaskLayoutFactory::~MaskLayoutFactory()
{
    // The masks are created without a QObject parent, so nothing else would free them.
    clear();
}

// "/data/coll" is stored as "/data/coll/", which lets maskFolderPath() simply append "mask/". An
// empty path stays empty, because a lone "/" would no longer read as no open collection.
void MaskLayoutFactory::setCollectionPath(const QString &path)
{
    m_collectionPath = path;
    if (!m_collectionPath.isEmpty() && !m_collectionPath.endsWith(QLatin1Char('/')))
        m_collectionPath += QLatin1Char('/');
}

QString MaskLayoutFactory::maskFolderPath() const
{
    // Without this test the result would be the relative path "mask/". saveMask() and removeMask()
    // take the empty answer as a refusal.
    if (m_collectionPath.isEmpty())
        return QString();
    return m_collectionPath + QLatin1String("mask/");
}

// Starts a new error list but doesn't empty the map; reload() does that beforehand. A file that
// fails to load is reported and the rest are still read.
void MaskLayoutFactory::loadMasks(const QString &folderPath)
{
    m_loadErrors.clear();
    const QDir folder(folderPath);
    if (folderPath.isEmpty() || !folder.exists())
        return;
    // Files are taken whatever their suffix, and links are left out. Sorting by name makes the
    // choice between files of the same mask repeatable.
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        auto *mask = new MaskLayoutData;
        QString error;
        if (!mask->load(file.absoluteFilePath(), &error)) {
            delete mask;
            m_loadErrors.append(error);
            // The text goes in as an argument, since a percent sign in a file name would otherwise
            // be read as a format.
            qWarning("%s", qPrintable(error));
            continue;
        }
        const QString key = mask->name();
        MaskLayoutData *previous = m_masks.value(key);
        if (previous) {
            // The file the program writes wins over other spellings of the same name.
            const QString canonical = key + QLatin1String(".xml");
            // With "books.old.xml" and "Books.xml" neither is the canonical "books.xml", so the
            // one read later, "Books.xml", is kept. If the earlier one is "books.xml", it stays
            // and the new one is dropped.
            MaskLayoutData *kept = QFileInfo(previous->filePath()).fileName() == canonical ? previous : mask;
            MaskLayoutData *dropped = kept == previous ? mask : previous;
            m_loadErrors.append(tr("The files '%1' and '%2' hold the same mask '%3'; '%4' is used.")
                                    .arg(QFileInfo(previous->filePath()).fileName(), file.fileName(), key,
                                         QFileInfo(kept->filePath()).fileName()));
            qWarning("%s", qPrintable(m_loadErrors.constLast()));
            delete dropped;
            // Needed even though the key exists: when the earlier mask was dropped, the map still
            // points at the object just deleted.
            m_masks.insert(key, kept);
            continue;
        }
        m_masks.insert(key, mask);
    }
}

void MaskLayoutFactory::reload()
{
    // The structure check would take an empty folder for masks removed, and their tables with them.
    if (m_placeCheck && !m_placeCheck())
        return;
    // Comes after the place check, so a refused reload keeps the masks and the pointers to them
    // valid. Without a check set, the reload goes ahead.
    clear();
    loadMasks(maskFolderPath());
}

void MaskLayoutFactory::clear()
{
    qDeleteAll(m_masks);
    m_masks.clear();
}

MaskLayoutData *MaskLayoutFactory::mask(const QString &name) const
{
    // The keys are lower case, so any spelling of the name finds its mask; an unknown name gives
    // null.
    return m_masks.value(name.toLower());
}

QList<MaskLayoutData *> MaskLayoutFactory::masks() const
{
    return m_masks.values();
}

QStringList MaskLayoutFactory::maskNames() const
{
    QStringList names;
    // QMap runs in key order, so the names come out sorted.
    for (auto it = m_masks.cbegin(); it != m_masks.cend(); ++it) {
        if (it.value())
            names.append(it.key());
    }
    return names;
}

// The name must already be in lower case, as the lower-cased file names are compared with it as
// given. For "books" this finds "Books.xml" and "BOOKS.XML" but not "books.old.xml".
QStringList MaskLayoutFactory::shadowFiles(const QString &name) const
{
    QStringList paths;
    const QDir folder(maskFolderPath());
    const QString canonical = name + QLatin1String(".xml");
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        if (file.fileName() != canonical && file.fileName().toLower() == canonical)
            paths.append(file.absoluteFilePath());
    }
    return paths;
}

// The write check runs before anything on disk changes. For a null mask or without an open
// collection, the method fails without setting errorText.
bool MaskLayoutFactory::saveMask(MaskLayoutData *mask, QString *errorText)
{
    if (!mask || maskFolderPath().isEmpty())
        return false;
    if (m_writeCheck && !m_writeCheck(errorText))
        return false;
    if (!mask->saveToFolder(maskFolderPath(), errorText))
        return false;
    // Other spellings go only after the save has succeeded, so a failed save costs no existing
    // copy.
    for (const QString &path : shadowFiles(mask->name()))
        QFile::remove(path);
    return true;
}

void MaskLayoutFactory::saveAll()
{
    // A mask that can't be saved doesn't keep the following ones from being saved.
    for (MaskLayoutData *mask : qAsConst(m_masks))
        saveMask(mask);
}

bool MaskLayoutFactory::removeMask(AttachedFilesInterface *dbFactory, const QString &name)
{
    // The name becomes a path: only a checked name, so nothing outside the collection goes.
    if (!MaskLayoutData::isValidName(name) || maskFolderPath().isEmpty())
        return false;
    if (m_writeCheck && !m_writeCheck(nullptr))
        return false;
    const QString file = QDir(maskFolderPath()).absoluteFilePath(name + QLatin1String(".xml"));
    QStringList paths = shadowFiles(name);
    if (QFileInfo::exists(file))
        paths.prepend(file);
    bool removed = false;
    // The removal stands on the left so that it runs for each path; the other way round, the first
    // success would short-circuit the rest.
    for (const QString &path : qAsConst(paths))
        removed = QFile::remove(path) || removed;
    if (!removed)
        return false;
    // Reached only once at least one mask file is gone, so a failed removal leaves the table's
    // attached files in place. A folder that is a symbolic link is left alone too.
    const QString attached = dbFactory ? QDir::cleanPath(dbFactory->attachedFilesPath(name)) : QString();
    if (!attached.isEmpty() && !QFileInfo(attached).isSymLink() && QFileInfo(attached).isDir())
        FileSystemUtil::removeFolder(attached, true);
    return true;
}

// Spellings are kept apart here: "History" and "history" are two entries, though
// masksWithThematic() treats them as one.
QSet<QString> MaskLayoutFactory::thematics() const
{
    QSet<QString> result;
    for (const MaskLayoutData *mask : m_masks) {
        if (!mask->thematic().isEmpty())
            result.insert(mask->thematic());
    }
    return result;
}

bool MaskLayoutFactory::hasThematic(const QString &thematic) const
{
    return !masksWithThematic(thematic).isEmpty();
}

// An empty thematic matches the masks that have none, which is why maskNameForThematic() tests for
// it before asking.
QStringList MaskLayoutFactory::masksWithThematic(const QString &thematic) const
{
    QStringList names;
    for (auto it = m_masks.cbegin(); it != m_masks.cend(); ++it) {
        if (it.value()->thematic().compare(thematic, Qt::CaseInsensitive) == 0)
            names.append(it.key());
    }
    return names;
}

// A mask with the thematic goes before one with the name; among several, the first in name order
// is taken. The answer is the stored lower-case key, or empty if neither fits.
QString MaskLayoutFactory::maskNameForThematic(const QString &name, const QString &thematic) const
{
    if (!thematic.isEmpty()) {
        const QStringList names = masksWithThematic(thematic);
        if (!names.isEmpty())
            return names.first();
    }
    for (auto it = m_masks.cbegin(); it != m_masks.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

QList<MaskLayoutItemData *> MaskLayoutFactory::sharedFields(const MaskFieldQuery &query) const
{
    QMultiMap<QString, MaskLayoutItemData *> byKey;
    for (const QString &table : query.tables) {
        const MaskLayoutData *tableMask = mask(table);
        // An unknown table is skipped here but still counts in query.tables.size() below.
        if (!tableMask)
            continue;
        for (MaskLayoutItemData *item : tableMask->items()) {
            // This changes the mask's own item, not a copy, and the setting stays after the call.
            item->setTableName(table);
            if (!item->fieldCode().isEmpty() && item->isPlaced() && !qobject_cast<MaskLayoutFieldImageData *>(item))
                byKey.insert(item->fieldCode(), item);
            // Loan items get one fixed key so that those of different tables meet in one group
            // without needing a field code.
            if (qobject_cast<MaskLayoutLoanItemData *>(item))
                byKey.insert(QStringLiteral("@loan"), item);
        }
    }
    QList<MaskLayoutItemData *> result;
    const QStringList keys = byKey.uniqueKeys();
    for (const QString &key : keys) {
        // QMultiMap answers the values of a key from the one inserted last.
        const QList<MaskLayoutItemData *> occurrences = byKey.values(key);
        // With three tables, a code found in all three gives three occurrences and goes on, while
        // one found in two is dropped. The other modes let partial groups through to merge().
        if ((query.mode == MaskFieldQuery::FilterMode || query.mode == MaskFieldQuery::MultiEditMode) &&
            occurrences.size() != query.tables.size())
            continue;
        MaskLayoutItemData *merged = nullptr;
        bool excluded = false;
        for (MaskLayoutItemData *item : occurrences) {
            if (!merged) {
                // The first occurrence starts the chain. In multi-edit mode it is merged with
                // itself, because MaskLayoutItemData::merge() refuses null there; in filter mode
                // null is accepted and gives a plain copy.
                merged = item->merge(query.mode == MaskFieldQuery::MultiEditMode ? item : nullptr, query);
                continue;
            }
            MaskLayoutItemData *next = item->merge(merged, query);
            // The previous result is freed after each step, so an implementation of merge() has to
            // return a new object and never its argument.
            delete merged;
            merged = next;
            if (!merged) {
                excluded = true;
                break;
            }
        }
        if (!excluded && merged)
            result.append(merged);
        else
            delete merged;
    }
    return result;
}

QList<DBTableFieldData> MaskLayoutFactory::fieldInfos(const MaskFieldQuery &query) const
{
    QList<DBTableFieldData> result;
    // Without tables even the two reserved date columns are left out; with at least one they are
    // appended, also when no field is shared.
    if (query.tables.isEmpty())
        return result;
    const QList<MaskLayoutItemData *> shared = sharedFields(query);
    for (MaskLayoutItemData *item : shared) {
        for (DBTableFieldData descriptor : item->columnDescriptors()) {
            descriptor.setMaskItem(item);
            descriptor.setLabel(descriptor.label());
            result.append(descriptor);
        }
    }
    qDeleteAll(shared);
    result.append(reservedDateCreationField());
    result.append(reservedDateLastModificationField());
    return result;
}

void MaskLayoutFactory::localize(GuiLocalizationContext &context)
{
    for (const QString &name : maskNames())
        m_masks.value(name)->localize(context);
}
