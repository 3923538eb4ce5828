#ifndef TEMPLATECOLLECTION_H
#define TEMPLATECOLLECTION_H

#include "applicationsettings.h"
#include "collectionspace.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dbschemaplan.h"
#include "dbtablefactory.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QVector>

// A collection in the spaces folder made from a shipped template ("book" unless told), its tables
// made as the structure check makes them and `records` books written by the database object:
// "Book 000"... by Herbert and Austen in turn. Its folder path ending with "/", empty on failure.
inline QString makeTemplateCollection(const QString &spacesPath, const QString &name, int records,
                                      const QString &templateName = QStringLiteral("book"))
{
    const QString from = ApplicationSettings::instance()->templatesFolderPath() + templateName;
    const QString to = spacesPath + name;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return QString();
    }
    if (records <= 0)
        return to + QLatin1Char('/');
    CollectionSpace space;
    if (!space.loadCollection(name, nullptr))
        return QString();
    DBFactory *db = space.dbFactory();
    db->reloadTables(space.maskFactory());
    DBSchemaPlan plan;
    if (!db->applySchema(db->database(), plan))
        return QString();
    QVector<DBRecordSnapshot> books;
    for (int i = 0; i < records; ++i) {
        DBRecordSnapshot book(QStringLiteral("book"));
        book.setValue(QStringLiteral("title"), QStringLiteral("Book %1").arg(i, 3, 10, QLatin1Char('0')));
        book.setValue(QStringLiteral("authors"), i % 2 ? QStringLiteral("Austen") : QStringLiteral("Herbert"));
        books.append(book);
    }
    QString error;
    if (!db->insertNewRecords(books, &error)) {
        qWarning("%s", qPrintable(error));
        return QString();
    }
    space.close(nullptr);
    return to + QLatin1Char('/');
}

#endif // TEMPLATECOLLECTION_H
