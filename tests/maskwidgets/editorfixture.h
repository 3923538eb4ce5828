#ifndef EDITORFIXTURE_H
#define EDITORFIXTURE_H

#include "cardhost.h"
#include "dbrecordmodification.h"
#include "fieldtabwidget.h"
#include "guilocalizedsring.h"
#include "testcollection.h"
#include "testsupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// The editors' mask ("editors": one item of each kind on two pages) over a real collection
// database, shown on a card host. Records are written through the database object and read
// back on a connection of their own.
class EditorFixture
{
public:
    TestCollection collection;
    MaskLayoutData mask;
    TestController proxy{collection.factory()};
    CardHost card;

    static QString table() { return QStringLiteral("editors"); }

    bool setUp(bool creation = false)
    {
        GuiLocalizedSring::guiLanguage = QStringLiteral("en");
        QString error;
        if (!mask.load(TestSupport::dataPath(QStringLiteral("maskwidgets/editors.xml")), &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        collection.useMasks({&mask});
        if (!collection.openAndSync())
            return false;
        card.setCreationMode(creation);
        card.build(&mask, &proxy);
        card.show();
        return QTest::qWaitForWindowExposed(&card);
    }

    qint64 insert(const QVariantMap &values)
    {
        DBRecordSnapshot snapshot(table());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            snapshot.setValue(it.key(), it.value());
        QString error;
        if (!collection.factory()->insertRecord(snapshot, true, &error))
            qWarning("%s", qPrintable(error));
        return snapshot.id();
    }

    DBRecordSnapshot record(qint64 id)
    {
        QVector<DBRecordSnapshot> records{DBRecordSnapshot(table(), id)};
        collection.factory()->loadRecords(records);
        return records.first();
    }

    void show(qint64 id) { card.showRecord(record(id)); }
    // A record being created: nothing stored yet.
    void showNew() { card.showRecord(DBRecordSnapshot(table())); }

    // The card's save: the fields' values go into its snapshot, then into the database (an
    // insert for a new record). The tab widget's texts go under their columns, as the card does.
    bool save(bool validate = true, QStringList *written = nullptr)
    {
        QStringList columns;
        if (!card.save(validate, columns, &EditorFixture::saveTabTexts))
            return false;
        if (written)
            *written = columns;
        DBRecordSnapshot &snapshot = card.snapshot();
        QString error;
        if (snapshot.id() < 0) {
            if (!collection.factory()->insertRecord(snapshot, true, &error)) {
                qWarning("%s", qPrintable(error));
                return false;
            }
            return true;
        }
        // As the card writes: the computed loan state is never a column.
        QVector<DBRecordSnapshot> snapshots{snapshot};
        QList<DBRecordModification> modifications;
        buildRecordModifications(modifications, RecordModificationMode::SharedRow, snapshots, columns);
        if (!collection.factory()->writeRecordModifications(modifications, false, &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        return true;
    }

    // The row as stored, read on a second connection; NULL reads "<null>".
    QMap<QString, QString> readBack(qint64 id, const QStringList &columns) const
    {
        return collection.readBack(table(), id, columns, TestCollection::StoredText);
    }
    static void saveTabTexts(CommonFieldWidget *field, DBRecordSnapshot &record, QStringList &columns)
    {
        const QMap<QString, QString> texts = qobject_cast<FieldTabWidget *>(field)->textValues();
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            const QString column = QStringLiteral("reserved_text_tab_") + it.key();
            record.setValue(column, it.value());
            columns.append(column);
        }
    }

    qint64 lastId() const
    {
        return collection.scalar(QStringLiteral("SELECT max(id) FROM \"%1\"").arg(table())).toLongLong();
    }
};

#endif // EDITORFIXTURE_H
