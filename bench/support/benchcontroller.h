#ifndef BENCHCONTROLLER_H
#define BENCHCONTROLLER_H

#include "collectionspaceinterface.h"
#include "dbfactory.h"
#include "dbtablefactory.h"
#include "guiproxyinterface.h"

#include <QString>
#include <QUndoStack>

// A collection folder given as its "datas" path, without the workspace around it.
class BenchSpace : public CollectionSpaceInterface
{
public:
    explicit BenchSpace(const QString &datas) : m_datas(datas) {}
    QString datasPath() const override { return m_datas; }

private:
    QString m_datas;
};

// A controller that holds the database and an undo stack and shows nothing: for benchmarks
// of a widget that asks the controller only for its tables.
class BenchProxy : public GuiProxyInterface
{
public:
    explicit BenchProxy(DBFactory *factory) : m_factory(factory) {}
    DBFactory *dbFactory() const override { return m_factory; }
    DBTableFactory *tableFactory() const override { return m_factory->tableFactory(); }
    CardCollectionProxyInterface *cardCollectionProxy() const override { return nullptr; }
    void updateFilterCounters(const QStringList &, bool, bool) override {}
    void updateTagListCounters() override {}
    void sendViewRequest(bool, const QString &) override {}
    void buildCurrentViewColumns(DBRequestInfo &) override {}
    ViewPanelInterface *currentViewPanel() const override { return nullptr; }
    QUndoStack *undoStack() const override { return &m_undo; }

private:
    DBFactory *m_factory;
    mutable QUndoStack m_undo;
};

#endif // BENCHCONTROLLER_H
