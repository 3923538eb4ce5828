#ifndef TESTGUIPROXY_H
#define TESTGUIPROXY_H

#include "dbfactory.h"
#include "guiproxyinterface.h"

#include <QPointer>

class QUndoStack;

// The controller as a widget or dialog sees it that asks it only for the collection's
// database (header only, for tests and benchmarks that link the records library): the
// database object of a test collection and, when given one, the undo stack.
class TestGuiProxy : public GuiProxyInterface
{
public:
    explicit TestGuiProxy(DBFactory *factory = nullptr, QUndoStack *undo = nullptr) : m_factory(factory), m_undo(undo)
    {
    }

    DBFactory *dbFactory() const override { return m_factory; }
    DBTableFactory *tableFactory() const override { return m_factory ? m_factory->tableFactory() : nullptr; }
    CardCollectionProxyInterface *cardCollectionProxy() const override { return nullptr; }
    void updateFilterCounters(const QStringList &, bool, bool) override {}
    void updateTagListCounters() override {}
    void sendViewRequest(bool, const QString &) override {}
    ViewPanelInterface *currentViewPanel() const override { return nullptr; }
    QUndoStack *undoStack() const override { return m_undo; }

private:
    QPointer<DBFactory> m_factory;
    QUndoStack *m_undo;
};

#endif // TESTGUIPROXY_H
