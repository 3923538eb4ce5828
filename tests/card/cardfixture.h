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
#include "masklayoutfactory.h"
#include "testcollection.h"
#include "testcontroller.h"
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

// A view panel that only exists: the test controller answers for it.
class CardViewPanel : public ViewPanelInterface
{
public:
    const QSet<QPersistentModelIndex> &selectedGroups() const override { return m_groups; }

private:
    QSet<QPersistentModelIndex> m_groups;
};

// The card's fixture mask ("card": every item kind on two pages, a mandatory text on the
// second, a tab item with text and gallery tabs, a loan item) over a real collection
// database, with the proxy that owns the card.
class CardFixture
{
public:
    CardFixture()
    {
        controller.masks = &masks;
        controller.central = &central;
        controller.undo = &stack;
    }

    TestCollection collection;
    MaskLayoutFactory masks;
    QWidget central;
    // The view the records are shown in, while the controller has one.
    CardViewPanel view;
    TestController controller{collection.factory()};
    // The application's undo stack; it goes first, its commands name the controller.
    QUndoStack stack;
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
