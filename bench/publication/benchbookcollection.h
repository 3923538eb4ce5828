/*
 * Builds a collection of generated books on disk and presents it through OpenCollectionInterface.
 * The mask is saved and read back first, because the records are opened with the loaded masks.
 * Rows then go in within one transaction, each followed by its cover file, whose path depends on
 * the id the row has just received. prepare has to return true before the factories are handed to
 * a benchmark.
 */
#ifndef BENCHBOOKCOLLECTION_H
#define BENCHBOOKCOLLECTION_H

// The collection the publication benchmarks publish: one "books" mask with a title, an author
// and a cover, and as many records as asked, each with one of 16 generated covers.
#include "dbfactory.h"
#include "dbtablefactory.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldstringdata.h"
#include "opencollectioninterface.h"
#include "testcollection.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVector>

namespace BenchBookCollection
{

class Collection : public OpenCollectionInterface
{
public:
    TestCollection records;
    MaskLayoutFactory masks;

    DBFactory *dbFactory() const override { return records.factory(); }
    DBTableFactory *tableFactory() const override { return records.factory()->tableFactory(); }
    // The interface wants a mutable factory from a const method while masks is a plain member,
    // hence the cast.
    MaskLayoutFactory *maskFactory() const override { return const_cast<MaskLayoutFactory *>(&masks); }
    QString resolveImagePath(const QString &) const override { return QString(); }
    QString uiImagesPath() const override { return QString(); }
    QString imagesLibraryPath() const override { return QString(); }
};

inline const QString table = QStringLiteral("books");

// False means that the mask was not saved, the database did not open, or an insert, a cover write
// or the commit failed.
inline bool prepare(Collection &c, int count)
{
    c.masks.setCollectionPath(c.records.path());
    QDir().mkpath(c.masks.maskFolderPath());
    auto *mask = new MaskLayoutData;
    mask->setName(table);
    for (const QString &code : {QStringLiteral("title"), QStringLiteral("author")}) {
        auto *item = new MaskLayoutFieldStringData;
        item->setFieldCode(code);
        item->setPlacement(0);
        mask->appendItem(item);
    }
    auto *cover = new MaskLayoutFieldImageData;
    cover->setFieldCode(QStringLiteral("cover"));
    cover->setPlacement(0);
    mask->appendItem(cover);
    mask->htmlExportSettings()->publish_id = QStringLiteral("bench");
    // The result is kept and tested later, so the mask is deleted on both outcomes; the records
    // get the masks that reload read back.
    const bool saved = c.masks.saveMask(mask);
    delete mask;
    c.masks.reload();
    c.records.useMasks(c.masks.masks());
    if (!saved || !c.records.openAndSync())
        return false;
    QVector<QByteArray> covers;
    for (int i = 0; i < 16; ++i) {
        QImage image(200, 300, QImage::Format_RGB32);
        // Hues run from 0 to 15 * 22 = 330, below the full circle of 360, so the 16 covers all
        // differ.
        image.fill(QColor::fromHsv(i * 22, 160, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        covers << bytes;
    }
    QSqlDatabase db = c.records.factory()->database();
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO books (title, author, reserved_modified_id) VALUES (?, ?, 1)"));
    for (int i = 0; i < count; ++i) {
        // Quotes and angle brackets are characters that HTML has to escape. Authors repeat after
        // 97 records: record 97 is by "Author 0" again.
        insert.addBindValue(QStringLiteral("Title number %1 \"of\" the <set>").arg(i));
        insert.addBindValue(QStringLiteral("Author %1").arg(i % 97));
        if (!insert.exec())
            return false;
        const qint64 id = insert.lastInsertId().toLongLong();
        const QString path = c.records.factory()->recordImagePath(table, id, QStringLiteral("cover"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Covers repeat after 16 records, so record 17 gets cover 1.
        if (!file.open(QIODevice::WriteOnly) || file.write(covers.at(i % covers.size())) < 0)
            return false;
    }
    return db.commit();
}

} // namespace BenchBookCollection

#endif // BENCHBOOKCOLLECTION_H
