/*
 * Turns the rows of one published filter into a data script and a set of per-record files.
 * initMasks runs first: it builds the mask infos that exportRecord looks up by a row's table
 * index, and their fieldColumns must be set before the first row, since a field without a column
 * is exported from a null value. exportRecord also feeds searchIndex, which writeMaskArrays
 * prints, so the arrays belong after the last row. The order of usedFields ties both outputs
 * together: the script maps each field name to its position, and a record's values follow the same
 * positions. Signatures held by the WebSynchroContext decide which files are written again.
 */
#include "htmlfilterbuildercontext.h"

#include "dbfactory.h"
#include "dbrequestinfo.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "filesystemutil.h"
#include "generalutil.h"
#include "htmlentityencode.h"
#include "jsonescape.h"
#include "maskhtmexportsettings.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldstringdata.h"
#include "opencollectioninterface.h"
#include "systemutil.h"
#include "websynchrocontext.h"
#include "websynchrolist.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>
#include <QTextStream>
#include <QtDebug>

namespace
{
const QString recordsFolder = QStringLiteral("db/");

// The values joined as the inside of a script array of strings.
QString quotedList(const QStringList &values)
{
    // An empty list gives an empty text, so the caller's brackets hold no element; a list of one
    // empty string gives a pair of quotes, which is one element.
    QStringList quoted;
    quoted.reserve(values.size());
    for (const QString &value : values)
        quoted << jsonQuoted(value);
    return quoted.join(QLatin1Char(','));
}

// Written whole or not at all: a failed write leaves no half file behind. Not synced one by one:
// the generation syncs its files once, before its list names them.
bool saveSiteFile(WebSynchroContext *ctx, const QString &path, const QByteArray &bytes)
{
    if (!FileSystemUtil::saveFile(path, bytes, FileSystemUtil::SyncLater))
        return false;
    // Raised only after a successful write, since a failed one leaves nothing to sync.
    ctx->unsyncedWrites = true;
    return true;
}

bool saveJpeg(WebSynchroContext *ctx, const QImage &image, const QString &path)
{
    // Encoded in memory first, so an encoder failure ends the chain before the target path is
    // touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "JPG") && saveSiteFile(ctx, path, bytes);
}

QSize thumbnailSize(const QSize &size)
{
    // Smaller sizes grow too: 400 x 200 and 50 x 25 both give 100 x 50.
    return size.scaled(100, 100, Qt::KeepAspectRatio);
}

// A path as the log can show it: its control characters as U+FFFD.
QString shownName(const QString &path)
{
    QString shown = path;
    for (QChar &c : shown) {
        // The category test adds the control characters U+0080 to U+009F to the ASCII ones.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

// A gallery picture decoded straight to the smallest size both of its published forms are cut
// from: 800 x 800 fitted and 80 x 80 covered. Null when it cannot be read or its header declares
// a size past the bound every picture meets.
QImage galleryPicture(const QString &path)
{
    const QSize stored = SystemUtil::decodablePictureSize(path);
    if (!stored.isValid())
        return QImage();
    const QSize fitted = stored.scaled(800, 800, Qt::KeepAspectRatio);
    const QSize covered = stored.scaled(80, 80, Qt::KeepAspectRatioByExpanding);
    // The fitted size is normally the larger: 4000 x 3000 gives 800 x 600 against 106 x 80. A long
    // strip reverses this: 8000 x 400 fits as 800 x 40, too low for an 80 pixel square, so it is
    // decoded at 1600 x 80 and the big form is scaled down from that.
    const bool fittedCovers = fitted.width() >= covered.width() && fitted.height() >= covered.height();
    return SystemUtil::readImage(path, fittedCovers ? fitted : covered, true);
}
} // namespace

// The owner is only stored, not handed to QObject as parent, so it does not delete this object.
HtmlFilterBuilderContext::HtmlFilterBuilderContext(QObject *owner) : owner(owner) {}

HtmlFilterBuilderContext::~HtmlFilterBuilderContext()
{
    qDeleteAll(maskInfos);
    maskInfos.clear();
}

namespace
{
// Templates are UTF-8 text; a NUL ends them.
bool readTemplate(const QString &path, QString *text)
{
    QFile file(path);
    // Text mode turns CR LF into LF. On failure the caller's text is left as it was.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    *text = QString::fromUtf8(bytes);
    return true;
}
} // namespace

void HtmlFilterBuilderContext::initMasks(OpenCollectionInterface *collection)
{
    // Set before the loop, because the template analysis reaches the mask and table factories
    // through it.
    proxy = collection;
    // A second call starts over: pointers obtained earlier from maskInfo are invalid from here on.
    qDeleteAll(maskInfos);
    maskInfos.clear();
    DBTableFactory *tableFactory = proxy ? proxy->tableFactory() : nullptr;
    // The position in tables becomes the key. An info is created even when the table is unknown,
    // so the keys run from 0 without gaps and writeMaskArrays can use them as array positions.
    for (int i = 0; i < tables.size(); ++i) {
        auto *info = new HtmlFilterMaskInfo;
        const DBTableData *tableData = tableFactory ? tableFactory->table(tables.at(i)) : nullptr;
        if (tableData)
            info->firstImageField = tableData->firstImageFieldName();
        info->tableName = tables.at(i);
        // The result template goes first, so its fields take the lowest positions in usedFields;
        // the detail template then appends only the new ones.
        analyzeResultTemplate(info->tableName, info);
        analyzeDetailTemplate(info->tableName, info);
        maskInfos.insert(i, info);
    }
    recordCount = 0;
}

// Loads one template, expands its default placeholders and records the fields it needs. A missing
// factory, mask or table only narrows what can be expanded: the info still gets a template text.
void HtmlFilterBuilderContext::analyzeResultTemplatePattern(const QString &table, HtmlFilterMaskInfo *info, int kind)
{
    MaskLayoutFactory *masks = proxy ? proxy->maskFactory() : nullptr;
    MaskLayoutData *mask = masks ? masks->mask(table) : nullptr;
    DBTableFactory *tableFactory = proxy ? proxy->tableFactory() : nullptr;
    const DBTableData *tableData = tableFactory ? tableFactory->table(table) : nullptr;
    const MaskHtmExportSettings *settings = mask ? mask->htmlExportSettings() : nullptr;
    const QString description = mask ? mask->effectiveDescriptionField() : QString();

    const QString folder = templateFolder + QStringLiteral("masks/");
    const bool detail = kind == 3;
    const QString ownName = detail ? table + QStringLiteral(".html") : QStringLiteral("result#") + table + ".inc";
    const QString defaultName = detail ? QStringLiteral("#default.html") : QStringLiteral("#default_result.inc");
    // The table's own template wins; the shared default is used only when that file does not
    // exist.
    const QString path = QFileInfo::exists(folder + ownName) ? folder + ownName : folder + defaultName;
    QString text;
    // A failed read is logged and leaves the text empty; the build goes on with an empty template.
    if (!readTemplate(path, &text))
        qWarning() << "HtmlFilterBuilderContext::analyzeResultTemplatePattern error" << folder + ownName;

    // Collected before any expansion, so these are the fields the template names itself. A name
    // the table lacks is not collected and its placeholder stays in the text. Repeats do no harm,
    // as mergeUsedFields drops them.
    QStringList found;
    static const QRegularExpression placeholder(QStringLiteral("@TARVISK:field\\((\\w+)\\)"));
    QRegularExpressionMatchIterator matches = placeholder.globalMatch(text);
    while (matches.hasNext()) {
        const QString name = matches.next().captured(1);
        if (tableData && tableData->hasField(name))
            found << name;
    }

    if (detail) {
        QString lines;
        const QStringList detailed = settings ? settings->detailed_field_names : QStringList();
        for (int i = 0; i < detailed.size(); ++i) {
            QString field = detailed.at(i);
            // Only the first slot falls back to the description field; a later empty slot is
            // skipped.
            if (field.isEmpty() && i == 0)
                field = description;
            if (field.isEmpty() || !tableData)
                continue;
            const DBTableFieldData fieldData = tableData->field(field);
            if (!fieldData.isValid())
                continue;
            found << field;
            // simplified() also turns line breaks in the title into single spaces, which keeps the
            // line in one piece.
            const QString title = fieldData.displayName().simplified();
            // The title is fixed per mask and written now, while the value stays a placeholder
            // because it differs for each record.
            lines += QStringLiteral("<div class='htmlDetailLine'><span class='htmlDetailFieldTitle' >") +
                     htmlEntityEncode(title, false, false) +
                     QStringLiteral(" : </span><span class='htmlDetailFieldValue' >@TARVISK:field(") + field +
                     QStringLiteral(")</span></div>");
        }
        text.replace(QStringLiteral("@TARVISK:detailed_default_fields"), lines);
    }

    const QStringList resultFields = settings ? settings->result_field_names : QStringList();
    for (int i = 0; i < 2; ++i) {
        const QString key = QStringLiteral("@TARVISK:field_default_result") + QString::number(i);
        // A slot the template does not use is skipped, so its field is not exported on its
        // account.
        if (!text.contains(key))
            continue;
        // value() gives an empty string past the end of the list. Slot 0 then falls back to the
        // description field, and failing that to a visible hint; slot 1 simply disappears.
        QString field = resultFields.value(i);
        if (field.isEmpty() && i == 0)
            field = description;
        QString replacement;
        if (field.isEmpty()) {
            if (i == 0)
                replacement = tr("You have to customize html pub in mask");
        } else {
            found << field;
            replacement = QStringLiteral("@TARVISK:field(") + field + QLatin1Char(')');
        }
        text.replace(key, replacement);
    }

    // Merged once all placeholders are expanded, so that fields brought in by the defaults get a
    // position too.
    mergeUsedFields(info, found);
    if (detail)
        info->detailTemplate = text;
    else
        info->resultTemplate = text;
}

void HtmlFilterBuilderContext::writeMaskArrays(WebSynchroContext *)
{
    if (!dataStream)
        return;
    QTextStream &out = *dataStream;
    out << "var CONST_TARVISK_MASK_FILENAME='mask.html';\n"
        << "var CONST_TARVISK_LISTING_FILENAME='listing.html';\n";

    // QMap returns its keys in ascending order, so the entry at position i of each array belongs
    // to table index i, the number exportRecord writes in front of each record id.
    const QList<int> indexes = maskInfos.keys();
    QStringList mappings;
    QStringList results;
    QStringList details;
    for (int index : indexes) {
        const HtmlFilterMaskInfo *info = maskInfos.value(index);
        QStringList entries;
        // The position is the index into a record file's values: used fields title and year give
        // title 0 and year 1.
        for (int k = 0; k < info->usedFields.size(); ++k)
            entries << jsonQuoted(info->usedFields.at(k)) + QLatin1Char(':') + QString::number(k);
        mappings << QLatin1Char('{') + entries.join(QLatin1Char(',')) + QLatin1Char('}');
        results << jsonQuoted(info->resultTemplate);
        details << jsonQuoted(info->detailTemplate);
    }
    out << "var array_mapping_field = [" << mappings.join(QLatin1Char(',')) << "];\n";
    out << "var array_pattern_result = [" << results.join(QLatin1Char(',')) << "];\n";
    out << "var array_pattern_mask = [" << details.join(QLatin1Char(',')) << "];\n";

    // One entry per distinct word, holding the word and its row positions: a word indexed for row
    // 2 and then row 5 is written with 5,2.
    QStringList words;
    const QStringList keys = searchIndex.uniqueKeys();
    for (const QString &word : keys) {
        QStringList rows;
        // values() lists a key's entries from the last inserted to the first.
        const QList<qint64> positions = searchIndex.values(word);
        for (qint64 row : positions)
            rows << QString::number(row);
        words << QStringLiteral("[") + jsonQuoted(word) + QStringLiteral(",[") + rows.join(QLatin1Char(',')) +
                     QStringLiteral("]]");
    }
    out << "var array_search_index = [" << words.join(QLatin1Char(',')) << "];\n";
}

void HtmlFilterBuilderContext::mergeUsedFields(HtmlFilterMaskInfo *info, const QStringList &names)
{
    // Append only: a field already present keeps its position, which the exported mapping and the
    // record values both depend on.
    for (const QString &name : names) {
        if (!info->usedFields.contains(name))
            info->usedFields.append(name);
    }
}

QRegularExpression HtmlFilterBuilderContext::searchWordSeparator()
{
    // Word characters in the Unicode sense, as the site's own search splits them.
    static const QRegularExpression separator(QStringLiteral("[^()\\w-]+"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    return separator;
}

void HtmlFilterBuilderContext::indexSearchWords(qint64 row, const QVariant &value)
{
    // The stored type decides, not whether the value could be converted: a number is ignored.
    if (value.userType() != QMetaType::QString)
        return;
    const QString text = GeneralUtil::removeAccents(value.toString()).toLower();
    const QStringList words = text.split(searchWordSeparator(), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        // One-character pieces are dropped: "L'Été à Paris-Nord" leaves "ete" and "paris-nord".
        // The map keeps each insertion, so a word met twice in a row lists that row twice.
        if (word.size() > 1)
            searchIndex.insert(word.toLower(), row);
    }
}

QString HtmlFilterBuilderContext::contentSignature(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // A read that fails midway also gives an empty result. An empty file still hashes to forty
    // digits, so it is not taken for an unreadable one.
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

// Publishes the files of one record folder and appends to names those the site really holds.
// Attached files are copied as they are; gallery pictures become two JPEG forms. Whatever cannot
// be read, written or named is skipped, and the loop goes on with the next file.
void HtmlFilterBuilderContext::exportMedia(WebSynchroContext *ctx, const QString &base, const QString &folder,
                                           bool gallery, QStringList *names)
{
    // An empty path would make QDir list the working directory.
    if (folder.isEmpty())
        return;
    // Hidden files are asked for so that dot files reach the loop and are logged instead of
    // vanishing silently.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name.startsWith(QLatin1Char('.'))) {
            ctx->log(tr("%1 is a hidden file: it is left out of the site.").arg(shownName(entry.filePath())));
            continue;
        }
        // The bookkeeping lists drop such a name when they are read: its copy would never be
        // uploaded while the page links it.
        if (!WebSynchroList::isSafeKey(ctx->relativePath(base + QStringLiteral("_file_") + name))) {
            ctx->log(tr("The name of %1 holds a character a site file name cannot have: it is left out of the site.")
                         .arg(shownName(entry.filePath())));
            continue;
        }
        // The signature is that of the source, also for the scaled forms, so a changed source
        // makes both of them outdated.
        const QString sig = contentSignature(entry.filePath());
        if (sig.isEmpty())
            continue;
        if (!gallery) {
            const QString target = base + QStringLiteral("_file_") + name;
            // isUnchanged marks the target as touched as well, which keeps an unchanged copy in
            // the saved list.
            bool present = ctx->isUnchanged(target, sig);
            if (!present && FileSystemUtil::copyFile(entry.filePath(), outputFolder + ctx->relativePath(target),
                                                     FileSystemUtil::SyncLater)) {
                ctx->unsyncedWrites = true;
                ctx->registerFile(target, sig);
                present = true;
            }
            // A file not copied is neither registered nor listed: the site names no missing file.
            if (present)
                names->append(name);
            continue;
        }
        const QString big = base + QStringLiteral("_img_b_") + name;
        const QString small = base + QStringLiteral("_img_t_") + name;
        // Both forms are asked before the test below: joined in one condition, the second call
        // could be skipped and its file would stay untouched.
        bool bigPresent = ctx->isUnchanged(big, sig);
        bool smallPresent = ctx->isUnchanged(small, sig);
        if (!bigPresent || !smallPresent) {
            // Decoded once for both forms, and only when at least one is outdated. A null picture
            // leaves both flags as they are.
            const QImage image = galleryPicture(entry.filePath());
            if (!image.isNull() && !bigPresent &&
                saveJpeg(ctx, image.scaled(800, 800, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                         outputFolder + ctx->relativePath(big))) {
                ctx->registerFile(big, sig);
                bigPresent = true;
            }
            if (!image.isNull() && !smallPresent) {
                // Scaled until it covers the square, then cut from the middle: 800 x 600 becomes
                // 106 x 80, side is 80, and the cut starts at x = 13, y = 0.
                const QImage covering = image.scaled(80, 80, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
                const int side = qMin(covering.width(), covering.height());
                const QImage square =
                    covering.copy((covering.width() - side) / 2, (covering.height() - side) / 2, side, side);
                if (saveJpeg(ctx, square, outputFolder + ctx->relativePath(small))) {
                    ctx->registerFile(small, sig);
                    smallPresent = true;
                }
            }
        }
        // One name stands for both forms in the record file, so it is listed only when both exist.
        if (bigPresent && smallPresent)
            names->append(name);
    }
}

// The first part runs for each row: its pair, its values and its search words. The block behind
// exportedRecords runs once per record and writes the files. Within it the order matters: pictures
// and attached files come first, because the record script lists their names and the image size.
void HtmlFilterBuilderContext::exportRecord(WebSynchroContext *ctx, qint64 n, const QSqlQuery &row)
{
    const qint64 id = row.value(0).toLongLong();
    const uint t = row.value(1).toUInt();
    if (dataStream) {
        // Pairs form one flat list, so n has to be 0 on the first row: records 12 and 7 of table 0
        // give 0,12,0,7.
        if (n > 0)
            *dataStream << ',';
        *dataStream << t << ',' << id;
    }
    HtmlFilterMaskInfo *info = maskInfo(int(t));
    if (!info)
        return;
    const QString &table = info->tableName;
    DBTableFactory *tableFactory = proxy ? proxy->tableFactory() : nullptr;
    const DBTableData *tableData = tableFactory ? tableFactory->table(table) : nullptr;

    // Built even for a record already exported, because its words must be indexed under this row's
    // position too.
    QStringList values;
    for (const QString &field : qAsConst(info->usedFields)) {
        const int column = info->fieldColumns.value(field, -1);
        const QVariant value = column >= 0 ? row.value(column) : QVariant();
        const DBTableFieldData descriptor = tableData ? tableData->field(field) : DBTableFieldData();
        QString text;
        auto *stringItem = qobject_cast<MaskLayoutFieldStringData *>(descriptor.maskItem());
        // The parts of a multivalued field are put on separate lines, which become HTML line
        // breaks below. An empty result falls through to the ordinary display text.
        if (stringItem && stringItem->isMultivalued())
            text = MaskLayoutFieldStringData::splitValues(value.toString()).join(QLatin1Char('\n'));
        if (text.isEmpty())
            text = DBRequestInfo::fieldData(descriptor.isValid() ? &descriptor : nullptr, value, Qt::DisplayRole)
                       .toString();
        // Indexed before encoding, so that no entity name ends up as a search word.
        if (descriptor.isText())
            indexSearchWords(n, text);
        QString out = descriptor.isTextTab() ? value.toString() : text;
        out = htmlEntityEncode(out, false, false);
        // After the encoding, which would otherwise turn the inserted tag into visible text.
        out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        values << out;
    }
    // With no used field the array still holds one element, an empty string.
    if (values.isEmpty())
        values << QString();

    const QString key = table + QLatin1Char('_') + QString::number(id);
    if (!ctx->exportedRecords.contains(key)) {
        // Marked before the work is done: when a write fails, a later row of the same record does
        // not try again within this generation.
        ctx->exportedRecords.insert(key, true);
        // Put back at the end of the block; a return added in between would leave the context
        // pointing at the record folder.
        const QString saved = ctx->currentFolder;
        const QString base = QStringLiteral("it_") + key;
        ctx->currentFolder = recordsFolder;
        FileSystemUtil::makePath(outputFolder + recordsFolder);
        // The modification number is what changes the record's signature after an edit. Without
        // its column it is empty, and modif_id is written as 0.
        const int modifiedColumn = info->fieldColumns.value(QStringLiteral("reserved_modified_id"), -1);
        const QString modified = modifiedColumn >= 0 ? row.value(modifiedColumn).toString() : QString();
        // Table index and id in base 36: table 2 and id 100 give 2_2s_, since 100 is 2 x 36 + 28.
        const QString idPart = QString::number(t) + QLatin1Char('_') + QString::number(id, 36) + QLatin1Char('_');
        DBFactory *db = proxy ? proxy->dbFactory() : nullptr;

        // The thumbnail of the main image.
        const QString source = db ? db->recordImagePath(table, id, info->firstImageField) : QString();
        const bool hasSource = !source.isEmpty() && QFileInfo(source).isFile();
        // The picture's stored size, once its header is read.
        QSize stored;
        bool storedRead = false;
        if (hasSource) {
            const QString sourceSig = contentSignature(source);
            const QString thumbnail = base + QStringLiteral(".jpg");
            const QString sig = idPart + sourceSig;
            // isUnchanged is reached only with a readable source. Otherwise the thumbnail of an
            // earlier generation is not touched here, and untouchedFiles can report it.
            if (!sourceSig.isEmpty() && !ctx->isUnchanged(thumbnail, sig)) {
                // Decoded straight to its size; past the bound, as unreadable: no thumbnail.
                QSize full;
                const QImage image = SystemUtil::readImage(source, QSize(100, 100), true, &full);
                if (!image.isNull()) {
                    // Kept even if saving the thumbnail fails, so the record script below need not
                    // read the picture's header again.
                    stored = full;
                    storedRead = true;
                }
                if (!image.isNull() && saveJpeg(ctx, image, outputFolder + ctx->relativePath(thumbnail)))
                    ctx->registerFile(thumbnail, sig);
            }
        }

        MaskLayoutFactory *masks = proxy ? proxy->maskFactory() : nullptr;
        MaskLayoutData *mask = masks ? masks->mask(table) : nullptr;
        // A non-null settings pointer implies a non-null mask, which the two flags below rely on.
        MaskHtmExportSettings *settings = mask ? mask->htmlExportSettings() : nullptr;
        const bool imageFlag = settings && settings->publish_attached_images && mask->hasGalleryTab();
        const bool fileFlag = settings && settings->publish_attached_files && mask->hasFilesTab();

        QStringList images;
        QStringList files;
        if (imageFlag && db)
            exportMedia(ctx, base, db->recordGalleryPath(table, id), true, &images);
        if (fileFlag && db)
            exportMedia(ctx, base, db->recordFilesPath(table, id), false, &files);

        // For table 2, id 100 and modification 57, with images but no files published, this starts
        // 2_2s_5710- and ends with the publish id. Switching either flag therefore rewrites the
        // record.
        const QString recordSig = idPart + modified + QLatin1Char(imageFlag ? '1' : '0') +
                                  QLatin1Char(fileFlag ? '1' : '0') + QLatin1Char('-') +
                                  (settings ? settings->publishId() : QString());
        const QString script = base + QStringLiteral(".js");
        // The same record handed to the page by a script: pages opened from a folder may not
        // read the bare record file.
        const QString loader = base + QStringLiteral(".jsonp.js");
        // Asked separately so that both files are marked as touched, and so that only the outdated
        // one is written.
        const bool scriptUnchanged = ctx->isUnchanged(script, recordSig);
        const bool loaderUnchanged = ctx->isUnchanged(loader, recordSig);
        if (!scriptUnchanged || !loaderUnchanged) {
            // Stays -1 x -1 when there is no picture or its size cannot be read.
            QSize size(-1, -1);
            if (hasSource && !storedRead)
                stored = SystemUtil::decodablePictureSize(source);
            if (hasSource && stored.isValid())
                size = thumbnailSize(stored);
            // Every string through the escaper: no value or file name can end its string.
            QString content;
            QTextStream out(&content);
            out << "{\"values\":[" << quotedList(values) << "],\n";
            out << "\"id\":" << id << ",\n";
            out << "\"modif_id\":" << modified.toLongLong() << ",\n";
            out << "\"image_size\":[" << size.width() << ',' << size.height() << "],\n";
            out << "\"images\":[" << quotedList(images) << "],\n";
            out << "\"files\":[" << quotedList(files) << "]\n";
            out << '}';
            // The stream buffers its output; content is complete only after the flush.
            out.flush();
            const QString call = QStringLiteral("tarvisk_recordLoaded(") + jsonQuoted(table) + QLatin1Char(',') +
                                 QString::number(id) + QStringLiteral(",\n") + content + QStringLiteral(");\n");
            const QList<QPair<QString, QString>> written{{script, content}, {loader, call}};
            for (const auto &file : written) {
                if (file.first == script ? scriptUnchanged : loaderUnchanged)
                    continue;
                // Registered only after a successful write: a failed one keeps its old signature
                // or none, so the next generation tries again.
                if (!saveSiteFile(ctx, outputFolder + ctx->relativePath(file.first), file.second.toUtf8()))
                    qWarning().noquote() << QStringLiteral("HtmlFilterBuilderContext error file_item") +
                                                ctx->relativePath(file.first);
                else
                    ctx->registerFile(file.first, recordSig);
            }
        }
        ctx->currentFolder = saved;
    }
    // Counts rows, so a record met twice counts twice.
    ++recordCount;
}
