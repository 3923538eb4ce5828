#include "undodialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QUndoView>
#include <QVBoxLayout>

UndoDialog::UndoDialog(QUndoStack *stack, QAction *action, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_action(action)
{
    auto *layout = new QVBoxLayout(this);
    m_view = new QUndoView(stack, this);
    layout->addWidget(m_view);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_buttons->button(QDialogButtonBox::Close)->setShortcut(QKeySequence(Qt::Key_Escape));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
}

void UndoDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_action)
        m_action->setChecked(true);
}

void UndoDialog::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (m_action)
        m_action->setChecked(false);
}
