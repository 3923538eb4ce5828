#ifndef TESTCOLLECTION_H
#define TESTCOLLECTION_H

#include "dbdata.h"
#include "dbfactory.h"
#include "dbnames.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "fakecollectionspace.h"
#include "masklayoutdata.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

// A collection folder with its database object and masks, for the tests of the record
// database (header only: for tests that link the records library).
class TestCollection
{
public:
    DBData dbData;

    // A folder of its own, or the given one (which must exist and is kept).
    explicit TestCollection(const QString &folder = QString())
    {
        if (folder.isEmpty()) {
            m_dir = std::make_unique<QTemporaryDir>();
            m_path = m_dir->path() + QLatin1Char('/');
        } else {
            m_path = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
        }
        m_space.setCollectionPath(m_path);
        m_factory = std::make_unique<DBFactory>(nullptr, &m_space, &dbData);
    }
    ~TestCollection()
    {
        m_factory->closeDatabase();
        qDeleteAll(m_masks);
    }
    TestCollection(const TestCollection &) = delete;
    TestCollection &operator=(const TestCollection &) = delete;

    QString path() const { return m_path; }
    QString datasPath() const { return m_path + QLatin1String("datas/"); }
    DBFactory *factory() const { return m_factory.get(); }
    FakeCollectionSpace &space() { return m_space; }

    // A mask named like the table, from "code:kind" entries; kinds: text, number, check, image.
    void setTable(const QString &name, const QStringList &fields)
    {
        auto *mask = new MaskLayoutData;
        mask->setName(name);
        for (const QString &entry : fields) {
            const QString code = entry.section(QLatin1Char(':'), 0, 0);
            const QString kind = entry.section(QLatin1Char(':'), 1, 1);
            MaskLayoutItemData *item = nullptr;
            if (kind == QLatin1String("number"))
                item = new MaskLayoutFieldNumberData;
            else if (kind == QLatin1String("check"))
                item = new MaskLayoutFieldCheckData;
            else if (kind == QLatin1String("image"))
                item = new MaskLayoutFieldImageData;
            else
                item = new MaskLayoutFieldStringData;
            item->setFieldCode(code);
            item->setPlacement(0);
            mask->appendItem(item);
        }
        delete m_masks.take(name);
        m_masks.insert(name, mask);
        reloadTables();
    }
    // The tables of masks that the caller keeps (a mask factory's), replacing the others.
    void useMasks(const QList<MaskLayoutData *> &masks)
    {
        qDeleteAll(m_masks);
        m_masks.clear();
        m_factory->clearTables();
        for (MaskLayoutData *mask : masks)
            m_factory->tableFactory()->loadTableFields(mask->tableDefinition());
        m_factory->tableFactory()->loadTables();
    }
    void removeTable(const QString &name)
    {
        delete m_masks.take(name);
        reloadTables();
    }

    bool open()
    {
        QString error;
        if (m_factory->openDatabase(&error))
            return true;
        qWarning("%s", qPrintable(error));
        return false;
    }
    // Brings the database in line with the masks.
    bool sync(const QStringList &confirmedDrops = QStringList(),
              const QStringList &confirmedColumnDrops = QStringList())
    {
        DBSchemaPlan plan;
        plan.confirmedDrops = confirmedDrops;
        plan.confirmedColumnDrops = confirmedColumnDrops;
        QString error;
        if (m_factory->applySchema(m_factory->database(), plan, QStringList(), &error))
            return true;
        qWarning("%s", qPrintable(error));
        return false;
    }
    bool openAndSync() { return open() && sync(); }

    QVariant scalar(const QString &sql) const
    {
        QSqlQuery query(m_factory->database());
        if (!query.exec(sql) || !query.next())
            return QVariant();
        return query.value(0);
    }
    QStringList column(const QString &sql) const
    {
        QStringList values;
        QSqlQuery query(m_factory->database());
        if (query.exec(sql)) {
            while (query.next())
                values.append(query.value(0).toString());
        }
        return values;
    }

    // How readBack shows a stored value: its text ("<null>" for NULL), or "typeof|text" (the
    // storage class SQLite gave it, then its text, empty for NULL).
    enum ReadBackForm { StoredText, TypedText };
    // The columns of a row as the file holds them, read on a connection of its own; a missing
    // row reads as an empty map.
    QMap<QString, QString> readBack(const QString &table, qint64 id, const QStringList &columns,
                                    ReadBackForm form) const
    {
        QMap<QString, QString> values;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("readback"));
            db.setDatabaseName(m_factory->databasePath());
            if (db.open()) {
                for (const QString &column : columns) {
                    QSqlQuery query(db);
                    query.prepare(
                        QStringLiteral("SELECT typeof(\"%1\"), \"%1\" FROM \"%2\" WHERE id = ?").arg(column, table));
                    query.addBindValue(id);
                    if (!query.exec() || !query.next())
                        continue;
                    const QVariant value = query.value(1);
                    if (form == TypedText)
                        values.insert(column, query.value(0).toString() + QLatin1Char('|') +
                                                  (value.isNull() ? QString() : value.toString()));
                    else
                        values.insert(column, value.isNull() ? QStringLiteral("<null>") : value.toString());
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("readback"));
        return values;
    }

    QString picturePath(const QString &table, qint64 id, const QString &field) const
    {
        return m_factory->recordImagePath(table, id, field);
    }

    static QImage image(const QColor &color, const QSize &size = QSize(40, 30))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(color);
        return picture;
    }
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    void reloadTables()
    {
        m_factory->clearTables();
        for (MaskLayoutData *mask : qAsConst(m_masks))
            m_factory->tableFactory()->loadTableFields(mask->tableDefinition());
        m_factory->tableFactory()->loadTables();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    FakeCollectionSpace m_space;
    std::unique_ptr<DBFactory> m_factory;
    QMap<QString, MaskLayoutData *> m_masks;
};

#endif // TESTCOLLECTION_H
