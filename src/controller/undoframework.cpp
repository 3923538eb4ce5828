#include "undoframework.h"

#include "recordcontrollerinterface.h"

#include <QAction>
#include <QKeySequence>

UndoFramework::UndoFramework(QObject *parent) : QObject(parent)
{
    // The stack's own connection comes first, so the command has run when the slot re-sends.
    m_undoAction = m_stack.createUndoAction(this, QString());
    m_undoAction->setShortcut(QKeySequence::Undo);
    connect(m_undoAction, &QAction::triggered, this, &UndoFramework::undo);
    m_redoAction = m_stack.createRedoAction(this, QString());
    m_redoAction->setShortcut(QKeySequence::Redo);
    connect(m_redoAction, &QAction::triggered, this, &UndoFramework::redo);
    retranslate();
}

UndoFramework::~UndoFramework()
{
    // The commands may reach the controller; they go while it still exists.
    m_stack.clear();
}

void UndoFramework::retranslate()
{
    m_undoAction->setText(tr("Undo"));
    m_redoAction->setText(tr("Redo"));
}

void UndoFramework::undo()
{
    if (m_proxy)
        m_proxy->sendViewRequest(false, QString());
}

void UndoFramework::redo()
{
    if (m_proxy)
        m_proxy->sendViewRequest(false, QString());
}

void UndoFramework::clear()
{
    m_stack.clear();
}
