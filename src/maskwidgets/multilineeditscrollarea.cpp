/*
 * Hosts the row widget of the multi-value list and turns key presses into calls on it. Keys this
 * class does not use, and arrows with no row left to move to, go on to QScrollArea. Index changes
 * come back from the content and are relayed by this class's own signal.
 */
#include "multilineeditscrollarea.h"

#include "debuglog.h"
#include "multilineeditcontentwidget.h"
#include "multilineeditwidget.h"

#include <QKeyEvent>
#include <QScrollBar>

MultilineEditScrollArea::MultilineEditScrollArea(MultilineEditWidget *parent) : QScrollArea(parent), m_owner(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new MultilineEditContentWidget(this, parent);
    setWidget(m_content);
    m_content->show();
    connect(m_content, &MultilineEditContentWidget::currentIndexChanged, this,
            &MultilineEditScrollArea::currentIndexChanged);
}

void MultilineEditScrollArea::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // While a row is being edited, the arrows skip both branches and reach the base class.
    if (key == Qt::Key_Up && !m_content->isEditorVisible()) {
        if (m_content->selectPrevious()) {
            // With zero margins the view scrolls just far enough to show the row's top edge.
            ensureVisible(0, m_content->rowRect(m_content->currentIndex()).top(), 0, 0);
            m_content->update();
            return;
        }
    } else if (key == Qt::Key_Down && !m_content->isEditorVisible()) {
        if (m_content->selectNext()) {
            ensureVisible(0, m_content->rowRect(m_content->currentIndex()).bottom(), 0, 0);
            m_content->update();
            return;
        }
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_content->isEditorVisible()) {
            m_content->showEditor(false);
            // Closing the editor must hand focus back here, or the next arrow key would not reach
            // this handler.
            setFocus(Qt::OtherFocusReason);
        } else {
            qCDebug(tarviskDiagnostics, "emit_returnPressed Key_Return");
            m_content->emitReturnPressed();
        }
        return;
    } else if (event->matches(QKeySequence::Delete) || key == Qt::Key_Backspace) {
        m_content->removeCurrentItem();
        return;
    }
    QScrollArea::keyPressEvent(event);
}

void MultilineEditScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Runs after the base class so that the viewport already has its new size.
    m_content->fitToViewport(viewport()->size());
}
