/*
 * Holds one mask's layout, maps it to and from XML and derives the columns of the record table
 * from its items. load() reads the XML, takes the name from the file name and then has
 * checkNames() test every name that ends up in SQL; m_filePath is set only once that has passed.
 * saveToFolder() goes the other way and uses m_filePath to recognise the file the mask came from.
 * The lookups and column methods work on items(), a fresh list of pointers into m_items, so they
 * follow each change to that list. columns() turns the items into column descriptors, and
 * tableDefinition() sorts these and adds the reserved columns.
 */
#include "masklayoutdata.h"

#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "guilocalizationcontext.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

// Both load() and saveToFolder() use this tag, so a changed value would make the masks already on
// disk unreadable.
static const QString s_rootTag = QStringLiteral("mask");

MaskLayoutData::MaskLayoutData(QObject *parent)
    : XmlObjectMapping(parent), m_size(500, 400), m_items(new XmlObjectMappingList)
{
    // As a child of this object the list is freed with it, which is why the destructor only
    // empties it.
    m_items->setParent(this);
}

MaskLayoutData::~MaskLayoutData()
{
    m_items->clear();
}

void MaskLayoutData::mapFields(XmlObjectMappingContext &context)
{
    XmlObjectMapping::mapFields(context);
    mapList(context, QStringLiteral("items"), m_items);
    // This clean-up has to follow mapList(), which fills the list, and runs only on reading. It
    // also drops objects that are not mask items at all. The loop runs backwards because takeAt()
    // shifts the later entries down: going forwards would skip the entry after each removed one.
    if (context.isReading()) {
        // A value rating without field code has no column to live in: it is dropped.
        for (int i = m_items->items.size() - 1; i >= 0; --i) {
            const auto *item = qobject_cast<MaskLayoutItemData *>(m_items->items.at(i));
            // identifier() answers "@" plus the class name only while the field code is empty, so
            // a rating field with a code is kept. The text has to match the class name exactly.
            if (!item || item->identifier() == QLatin1String("@MaskLayoutFieldCotationData"))
                delete m_items->items.takeAt(i);
        }
    }
    mapObject(context, QStringLiteral("mask_title"), &m_title);
    mapSize(context, QStringLiteral("size"), &m_size);
    mapObject(context, QStringLiteral("theme"), &m_theme);
    mapObject(context, QStringLiteral("html_export_settings"), &m_htmlExportSettings);
    mapString(context, QStringLiteral("description_field"), &m_descriptionField);
    mapObject(context, QStringLiteral("default_view_category_sorting"), &m_categorySorting);
    mapString(context, QStringLiteral("db_thematic"), &m_thematic);
    mapInt(context, QStringLiteral("nb_pages"), &m_pageCount);
    mapObject(context, QStringLiteral("tab_labels"), &m_pageLabels);
}

// sqlNameError() answers the reason for a refusal, so an empty text means the name is accepted.
bool MaskLayoutData::isValidName(const QString &name)
{
    return DBSqlUtil::sqlNameError(name, DBSqlUtil::NameUse::Table).isEmpty();
}

bool MaskLayoutData::checkNames(const QString &path, QString *errorText) const
{
    const QString file = QFileInfo(path).fileName();
    // Lets each check below end with one return statement; the message is dropped when the caller
    // passed no errorText.
    auto fail = [&](const QString &message) {
        if (errorText)
            *errorText = message;
        return false;
    };
    const QString nameError = DBSqlUtil::sqlNameError(name(), DBSqlUtil::NameUse::Table);
    if (!nameError.isEmpty())
        return fail(tr("The mask file '%1' has a name that can't name a table: %2").arg(file, nameError));
    // Gathers all codes an item brings along before testing them: its own, those of its tabs and
    // the column half of its completion sources. Empty codes are skipped here, because whether one
    // is allowed depends on the item having a column, which the last loop decides.
    for (const MaskLayoutItemData *item : items()) {
        QStringList codes;
        if (!item->fieldCode().isEmpty())
            codes.append(item->fieldCode());
        if (const auto *tabItem = qobject_cast<const MaskLayoutTabItemData *>(item)) {
            for (const MaskLayoutTabSubItemData &tab : tabItem->tabs()) {
                if (!tab.fieldCode().isEmpty())
                    codes.append(tab.fieldCode());
            }
        }
        // Completion sources name a table and a column: "table/column".
        if (const auto *text = qobject_cast<const MaskLayoutFieldStringData *>(item)) {
            for (const QString &source : text->customAutoCompletionCodes()) {
                // "books/title" gives two parts and goes on, while "books" gives one and "a/b/c"
                // three, and both are refused. split() keeps empty parts, so "books/" also counts
                // as two and its empty column name is left to the column check below.
                const QStringList parts = source.split(QLatin1Char('/'));
                if (parts.size() != 2 || !isValidName(parts.at(0)))
                    return fail(tr("The mask file '%1' holds the completion source '%2', which is not a table and "
                                   "a column name.")
                                    .arg(file, source));
                codes.append(parts.at(1));
            }
        }
        // Unlike the mask's name, which comes from its file name, a code is not lower-cased:
        // other keys of the mask and the stored records name the column as the code is written.
        for (const QString &code : codes) {
            const QString codeError = DBSqlUtil::sqlNameError(code, DBSqlUtil::NameUse::Column);
            if (!codeError.isEmpty())
                return fail(tr("The mask file '%1' holds the field code '%2', which can't name a column: %3")
                                .arg(file, code, codeError));
        }
    }
    // A field without a code would be a column without a name, which no table or index can hold.
    for (const DBTableFieldData &column : columns()) {
        // columns() leaves out descriptors of type NoColumn, so an item that stores nothing may go
        // without a code.
        if (column.name().isEmpty())
            return fail(tr("The mask file '%1' holds a field without a field code.").arg(file));
    }
    return true;
}

// On failure the object may already hold the items and the name of the refused file, so the caller
// should discard it, as MaskLayoutFactory::loadMasks() does.
bool MaskLayoutData::load(const QString &path, QString *errorText)
{
    QString error;
    if (!loadFromFile(path, s_rootTag, &error)) {
        if (errorText)
            *errorText = tr("The mask file '%1' can't be read: %2").arg(QFileInfo(path).fileName(), error);
        return false;
    }
    const QString fileName = QFileInfo(path).fileName();
    // "Books.old.xml" becomes "books": the text before the first dot, in lower case. This has to
    // come before checkNames(), which tests name() as well as the codes.
    m_name = fileName.section(QLatin1Char('.'), 0, 0).toLower();
    if (!checkNames(path, errorText))
        return false;
    m_filePath = QFileInfo(path).absoluteFilePath();
    return true;
}

bool MaskLayoutData::saveToFolder(const QString &folderPath, QString *errorText)
{
    // The name is tested before it becomes part of a path. A name given through setName() has not
    // passed any check until here.
    const QString nameError = DBSqlUtil::sqlNameError(name(), DBSqlUtil::NameUse::Table);
    if (!nameError.isEmpty()) {
        if (errorText)
            *errorText = tr("The mask name '%1' can't name a table: %2").arg(m_name, nameError);
        return false;
    }
    const QDir folder(folderPath);
    const QString target = folder.absoluteFilePath(name() + QLatin1String(".xml"));
    // The new file is written first, so a failed save leaves the file the mask was read from
    // untouched.
    if (!saveToFile(target, s_rootTag, errorText))
        return false;
    // Only another spelling of this mask's own file goes: after a rename the old file is
    // another table's mask, not a shadow of this one.
    const QFileInfo source(m_filePath);
    if (!m_filePath.isEmpty() && source.absoluteFilePath() != target &&
        source.absoluteDir() == QFileInfo(target).absoluteDir() &&
        source.fileName().section(QLatin1Char('.'), 0, 0).toLower() == name() && source.exists())
        QFile::remove(source.absoluteFilePath());
    // From now on the mask counts as read from this file, so the next save to the same folder
    // finds source and target equal and removes nothing.
    m_filePath = target;
    return true;
}

// A mask named "books" without a title answers "Books" with fallbackToName and an empty text
// without it. A title of spaces only counts as none.
QString MaskLayoutData::title(bool fallbackToName) const
{
    QString text = m_title.text(true).trimmed();
    if (text.isEmpty() && fallbackToName)
        text = name();
    // The test guards the access to the first character, which an empty text doesn't have.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString MaskLayoutData::effectiveDescriptionField() const
{
    // The stored code may name a field the mask doesn't have; callers then get an empty text
    // instead of a code that leads nowhere.
    return item(m_descriptionField) ? m_descriptionField : QString();
}

// The index counts from 0 while the shown number counts from 1, so index 2 gives "Page 3". The
// names of the first two pages are fixed and not passed through tr().
QString MaskLayoutData::pageName(int index) const
{
    if (index < 0)
        return QString();
    if (index == 0)
        return QStringLiteral("Recto");
    if (index == 1)
        return QStringLiteral("Verso");
    return tr("Page %1").arg(index + 1);
}

// The list is new at each call but the items stay those of the mask: callers must not delete them,
// and the pointers go stale once the items are destroyed.
QList<MaskLayoutItemData *> MaskLayoutData::items() const
{
    QList<MaskLayoutItemData *> result;
    result.reserve(m_items->items.size());
    for (XmlObjectMapping *object : m_items->items) {
        if (auto *item = qobject_cast<MaskLayoutItemData *>(object))
            result.append(item);
    }
    return result;
}

QList<MaskLayoutItemData *> MaskLayoutData::fieldItems(bool withoutTabsAndLoan) const
{
    QList<MaskLayoutItemData *> result = items();
    if (withoutTabsAndLoan) {
        // Takes the pointers out of the local list only; the mask keeps its tab and loan items.
        result.erase(std::remove_if(result.begin(), result.end(),
                                    [](MaskLayoutItemData *item) {
                                        return qobject_cast<MaskLayoutTabItemData *>(item) ||
                                               qobject_cast<MaskLayoutLoanItemData *>(item);
                                    }),
                     result.end());
    }
    return result;
}

QList<MaskLayoutTabItemData *> MaskLayoutData::tabItems() const
{
    QList<MaskLayoutTabItemData *> result;
    for (MaskLayoutItemData *item : items()) {
        if (auto *tabItem = qobject_cast<MaskLayoutTabItemData *>(item))
            result.append(tabItem);
    }
    return result;
}

MaskLayoutItemData *MaskLayoutData::item(const QString &code) const
{
    const QList<MaskLayoutItemData *> all = items();
    // A loan column belongs to the loan item whatever that item's own field code is, so it is
    // looked up by type. Without a loan item the search falls through to the plain comparison of
    // codes.
    if (MaskLayoutLoanItemData::isLoanColumn(code)) {
        for (MaskLayoutItemData *candidate : all) {
            if (qobject_cast<MaskLayoutLoanItemData *>(candidate))
                return candidate;
        }
    }
    for (MaskLayoutItemData *candidate : all) {
        if (candidate->fieldCode() == code)
            return candidate;
    }
    return nullptr;
}

QHash<QString, MaskLayoutItemData *> MaskLayoutData::itemsByCode() const
{
    QHash<QString, MaskLayoutItemData *> result;
    // insert() replaces an earlier entry, so of two items with the same code the last one stays,
    // whereas item() answers the first. Items without a code share the empty key.
    for (MaskLayoutItemData *item : items())
        result.insert(item->fieldCode(), item);
    return result;
}

void MaskLayoutData::clearItems()
{
    m_items->clear();
}

void MaskLayoutData::appendItem(MaskLayoutItemData *item)
{
    if (item)
        m_items->append(item);
}

bool MaskLayoutData::hasFilesTab() const
{
    const QList<MaskLayoutTabItemData *> tabs = tabItems();
    return std::any_of(tabs.cbegin(), tabs.cend(), [](MaskLayoutTabItemData *t) { return t->hasFilesTab(); });
}

bool MaskLayoutData::hasGalleryTab() const
{
    const QList<MaskLayoutTabItemData *> tabs = tabItems();
    return std::any_of(tabs.cbegin(), tabs.cend(), [](MaskLayoutTabItemData *t) { return t->hasGalleryTab(); });
}

QStringList MaskLayoutData::tabFieldCodes() const
{
    QStringList codes;
    for (MaskLayoutTabItemData *tabItem : tabItems())
        codes += tabItem->textFieldCodes();
    // Keeps the first occurrence of each code, so the order of the tabs is preserved.
    codes.removeDuplicates();
    return codes;
}

QVector<DBTableFieldData> MaskLayoutData::columns() const
{
    QVector<DBTableFieldData> result;
    for (MaskLayoutItemData *item : items()) {
        const QList<DBTableFieldData> descriptors = item->columnDescriptors();
        // Each descriptor is copied on purpose, since the lines below change it.
        for (DBTableFieldData descriptor : descriptors) {
            if (descriptor.type() == DBTableFieldData::NoColumn)
                continue;
            descriptor.setMaskItem(item);
            // An item with placement -1 passes -1 on whatever its own relevance: relevance 40
            // becomes -1. tableDefinition() sorts in ascending order, so such columns come ahead
            // of those with relevance 0 or more.
            descriptor.setRelevance(item->placement() == -1 ? -1 : item->relevance());
            result.append(descriptor);
        }
    }
    return result;
}

DBTableData *MaskLayoutData::tableDefinition() const
{
    auto *table = new DBTableData(name());
    QVector<DBTableFieldData> fields = columns();
    // Stable: columns of equal relevance keep the mask's order, so comparing the definition
    // with the stored schema never sees a change that isn't there.
    std::stable_sort(fields.begin(), fields.end(), [](const DBTableFieldData &a, const DBTableFieldData &b) {
        return a.relevance() < b.relevance();
    });
    for (const DBTableFieldData &field : qAsConst(fields))
        table->addField(field);

    // The reserved columns are added after sorting, so they follow the mask's own columns whatever
    // the relevance of those. The web import source, its id and the creation date are marked as
    // indexed here; the other three are added as they are.
    DBTableFieldData webSource = reservedWebImportSourceField();
    webSource.setIndexed(true);
    DBTableFieldData webId = reservedWebImportIdField();
    webId.setIndexed(true);
    DBTableFieldData created = reservedDateCreationField();
    created.setIndexed(true);
    DBTableFieldData modifiedId(QStringLiteral("reserved_modified_id"), DBTableFieldData::Integer);
    modifiedId.setLabel(QStringLiteral("Modification id"));
    for (const DBTableFieldData &field :
         {webSource, webId, created, reservedDateLastModificationField(), reservedSizeAttachedFilesField(), modifiedId})
        table->addField(field);
    return table;
}

void MaskLayoutData::localize(GuiLocalizationContext &context)
{
    m_theme.localize(&context);
    m_title.mapTranslations(context);
    // Taken by reference so that mapTranslations() works on the stored labels and not on copies.
    for (GuiLocalizedSring &label : m_pageLabels.vector)
        label.mapTranslations(context);
    for (MaskLayoutItemData *item : items())
        item->localize(context);
}

QString MaskLayoutData::systemFieldLabel(const QString &column)
{
    return DBTableFieldData::systemColumnLabel(column);
}
