#ifndef CARDFIXTURE_H
#define CARDFIXTURE_H

#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "commonfieldwidget.h"
#include "dbcreaterecordscommand.h"
#include "dbnames.h"
#include "dbrecordmodification.h"
#include "dbremoverecordscommand.h"
#include "dbrequestinfo.h"
#include "dbupdaterecordscommand.h"
#include "dialoganswerer.h"
#include "guilocalizedsring.h"
#include "guiproxyinterface.h"
#include "masklayoutfactory.h"
#include "testcollection.h"
#include "testsupport.h"
#include "viewpanelinterface.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>

// A view panel that only exists: the controller double answers for it.
class CardViewPanel : public ViewPanelInterface
{
public:
    const QSet<QPersistentModelIndex> &selectedGroups() const override { return m_groups; }

private:
    QSet<QPersistentModelIndex> m_groups;
};

// The controller as the card sees it, over a real collection database and undo stack: it
// pushes the record commands as the controller does and records what the card asked.
class CardController : public GuiProxyInterface
{
public:
    CardController(DBFactory *factory, MaskLayoutFactory *masks, QWidget *central)
        : m_factory(factory), m_masks(masks), m_central(central)
    {
    }

    DBFactory *dbFactory() const override { return m_factory; }
    DBTableFactory *tableFactory() const override { return m_factory->tableFactory(); }
    CardCollectionProxyInterface *cardCollectionProxy() const override { return cardProxy; }
    void updateFilterCounters(const QStringList &, bool, bool) override {}
    void updateTagListCounters() override {}
    void sendViewRequest(bool, const QString &) override { ++viewRequests; }
    ViewPanelInterface *currentViewPanel() const override { return hasView ? &m_panel : nullptr; }
    MaskLayoutFactory *maskFactory() const override { return m_masks; }
    QWidget *centralWidget() const override { return m_central; }

    bool pushRecordsUpdate(const QList<DBRecordModification> &oldValues, const QList<DBRecordModification> &newValues,
                           const QVector<DBRecordSnapshot> &records) override
    {
        if (!push(new DBUpdateRecordsCommand(this, oldValues, newValues)))
            return false;
        saved.append(records);
        if (afterUpdate)
            afterUpdate(records);
        return true;
    }
    bool updateNewRecords(const QVector<DBRecordSnapshot> &records, bool notify) override
    {
        QMap<QString, QList<qint64>> ids;
        for (const DBRecordSnapshot &record : records)
            ids[record.tableName()].append(record.id());
        if (!push(new DBCreateRecordsCommand(this, ids)))
            return false;
        if (notify)
            created.append(records);
        return true;
    }
    void emitRecordsSaved(const QVector<DBRecordSnapshot> &records, bool) override { emitted.append(records); }
    bool removeRecords(const QVector<DBRecordSnapshot> &records, bool toTrash) override
    {
        if (cardProxy)
            cardProxy->setCardVisible(false);
        if (!toTrash)
            return false;
        QMap<QString, QList<qint64>> ids;
        for (const DBRecordSnapshot &record : records)
            ids[record.tableName()].append(record.id());
        return push(new DBRemoveRecordsCommand(this, ids));
    }
    void showWebImportWidget(const QString &thematic) override { webImports.append(thematic); }
    void selectedRecords(QVector<DBRecordSnapshot> &records) const override { records = selection; }
    bool goToNextItem() override
    {
        ++nextMoves;
        return hasView;
    }
    bool goToPreviousItem() override
    {
        ++previousMoves;
        return hasView;
    }
    bool hasNextItem() const override { return hasView && hasNext; }
    bool hasPreviousItem() const override { return hasView && hasPrevious; }

    QUndoStack stack;
    CardCollectionProxyInterface *cardProxy = nullptr;
    // What the views do once an update is pushed, before the push returns.
    std::function<void(const QVector<DBRecordSnapshot> &)> afterUpdate;
    QVector<DBRecordSnapshot> saved;
    QVector<DBRecordSnapshot> created;
    QVector<DBRecordSnapshot> emitted;
    QVector<DBRecordSnapshot> selection;
    QStringList webImports;
    bool hasView = false;
    bool hasNext = false;
    bool hasPrevious = false;
    int nextMoves = 0;
    int previousMoves = 0;
    int viewRequests = 0;

private:
    // A command the database refused leaves the stack at once.
    bool push(QUndoCommand *command)
    {
        const int before = stack.index();
        stack.push(command);
        return stack.index() == before + 1;
    }

    DBFactory *m_factory;
    MaskLayoutFactory *m_masks;
    QWidget *m_central;
    mutable CardViewPanel m_panel;
};

// The card's fixture mask ("card": every item kind on two pages, a mandatory text on the
// second, a tab item with text and gallery tabs, a loan item) over a real collection
// database, with the proxy that owns the card.
class CardFixture
{
public:
    TestCollection collection;
    MaskLayoutFactory masks;
    QWidget central;
    CardController controller{collection.factory(), &masks, &central};
    std::unique_ptr<CardCollectionProxy> proxy;

    static QString table() { return QStringLiteral("card"); }

    bool setUp(const QString &maskFile = QStringLiteral("card/card.xml"))
    {
        GuiLocalizedSring::guiLanguage = QStringLiteral("en");
        const QString folder = collection.path() + QStringLiteral("mask/");
        QDir().mkpath(folder);
        if (!QFile::copy(TestSupport::dataPath(maskFile), folder + table() + QStringLiteral(".xml")))
            return false;
        masks.setCollectionPath(collection.path());
        masks.loadMasks(folder);
        if (!masks.mask(table())) {
            qWarning("%s", qPrintable(masks.loadErrors().join(QLatin1Char('\n'))));
            return false;
        }
        collection.useMasks(masks.masks());
        if (!collection.openAndSync())
            return false;
        central.resize(900, 700);
        central.show();
        proxy = std::make_unique<CardCollectionProxy>(&controller);
        controller.cardProxy = proxy.get();
        return QTest::qWaitForWindowExposed(&central);
    }

    CardCollectionWidget *card() const { return proxy->cardWidget(); }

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

    // Shows the record and waits for the card's window.
    bool show(qint64 id, bool edit = false)
    {
        proxy->showCard(DBRecordSnapshot(table(), id));
        if (edit)
            proxy->setEditMode(true);
        return card() && QTest::qWaitForWindowExposed(card());
    }

    template <class Widget = CommonFieldWidget> Widget *field(const QString &code) const
    {
        for (CommonFieldWidget *widget : card()->fieldWidgets()) {
            if (widget->fieldCode() == code || widget->metaObject()->className() == code)
                return qobject_cast<Widget *>(widget);
        }
        return nullptr;
    }

    // "typeof|value" of each column as stored, read on a connection of its own; a missing
    // row reads as an empty map.
    QMap<QString, QString> readBack(qint64 id, const QStringList &columns) const
    {
        return collection.readBack(table(), id, columns, TestCollection::TypedText);
    }

    qint64 rowCount() const
    {
        return collection.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table())).toLongLong();
    }
    bool execute(const QString &sql) const
    {
        QSqlQuery query(collection.factory()->database());
        return query.exec(sql);
    }
};

#endif // CARDFIXTURE_H
