/*
 * Holds the values as a list with one current row, paints them itself and edits the current one
 * through a single line edit laid over it. Each keystroke goes straight into the list through
 * onTextChanged, so hiding the editor loses nothing. Adding, removing, moving and typing report to
 * the owner through changed(), while setValues does not. When the number of rows changes, the
 * widget is resized so that the surrounding area can scroll over them.
 */
#include "multilineeditcontentwidget.h"

#include "customelineedit.h"
#include "multilineeditscrollarea.h"
#include "multilineeditwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

MultilineEditContentWidget::MultilineEditContentWidget(MultilineEditScrollArea *area, MultilineEditWidget *owner)
    : QWidget(area), m_owner(owner), m_area(area)
{
    m_editor = new CustomeLineEdit(this);
    m_editor->hide();
    connect(m_editor, &QLineEdit::textChanged, this, &MultilineEditContentWidget::onTextChanged);
}

void MultilineEditContentWidget::setValues(const QStringList &values)
{
    m_values = values.toVector();
    if (m_area)
        fitToViewport(m_area->viewport()->size());
    update();
}

QStringList MultilineEditContentWidget::values() const
{
    return QStringList(m_values.toList());
}

// Moves the index only; the caller has to repaint and tell others. selectNext works the same way
// and goes from -1, no selection, to row 0 if there are values.
bool MultilineEditContentWidget::selectPrevious()
{
    if (m_current < 1)
        return false;
    --m_current;
    return true;
}

bool MultilineEditContentWidget::selectNext()
{
    if (m_current >= m_values.size() - 1)
        return false;
    ++m_current;
    return true;
}

bool MultilineEditContentWidget::isEditorVisible() const
{
    return m_editor && m_editor->isVisible();
}

void MultilineEditContentWidget::showEditor(bool show)
{
    if (!hasCurrent() || !m_editor)
        return;
    if (show) {
        {
            // Filling the editor must not reach onTextChanged, which would report a modification
            // although the user has typed nothing.
            const QSignalBlocker blocker(m_editor);
            m_editor->setText(m_values.at(m_current));
        }
        m_editor->setGeometry(rowRect(m_current));
        m_editor->setFocus(Qt::OtherFocusReason);
    }
    m_editor->setVisible(show);
    // A hidden widget cannot hold the keyboard focus, so it is requested again now that the editor
    // is visible.
    if (show)
        m_editor->setFocus(Qt::OtherFocusReason);
}

int MultilineEditContentWidget::rowAt(const QPoint &point) const
{
    for (int i = 0; i < m_values.size(); ++i) {
        if (rowRect(i).contains(point))
            return i;
    }
    return -1;
}

bool MultilineEditContentWidget::selectRowAt(QMouseEvent *event)
{
    const int row = rowAt(event->pos());
    if (row < 0)
        return false;
    m_current = row;
    update();
    return true;
}

QRect MultilineEditContentWidget::rowRect(int index) const
{
    if (index < 0 || index >= m_values.size())
        return QRect();
    // Row 3 starts at y 60 and covers the pixels 60 to 79.
    return QRect(0, index * m_rowHeight, width(), m_rowHeight);
}

QSize MultilineEditContentWidget::contentSize() const
{
    return QSize(120, m_rowHeight * m_values.size());
}

void MultilineEditContentWidget::fitToViewport(const QSize &size)
{
    // One row more than there are values is reserved, so a free strip for the hint and the adding
    // double click remains: 5 values need at least 120 pixels, and a viewport of 200 gives 200.
    resize(size.width(), qMax(size.height(), (m_values.size() + 1) * m_rowHeight));
}

void MultilineEditContentWidget::changed()
{
    if (m_owner)
        m_owner->onContentModified(true);
}

void MultilineEditContentWidget::addNewItem()
{
    m_values.append(tr("New value"));
    m_current = m_values.size() - 1;
    changed();
    if (m_area) {
        // The content has to grow before the scroll bar is read, because its maximum follows from
        // the content's height.
        fitToViewport(m_area->viewport()->size());
        m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->maximum());
    }
    emit currentIndexChanged(m_current);
    showEditor(true);
    update();
}

void MultilineEditContentWidget::removeCurrentItem()
{
    if (!hasCurrent())
        return;
    // Otherwise the editor would stay open over a row that now shows another value.
    if (isEditorVisible())
        m_editor->hide();
    m_values.removeAt(m_current);
    // The row above becomes current: removing row 3 selects 2, removing row 0 selects the new row
    // 0, and an emptied list gives -1.
    m_current = m_values.isEmpty() ? -1 : qMax(m_current - 1, 0);
    changed();
    if (m_area)
        fitToViewport(m_area->viewport()->size());
    emit currentIndexChanged(m_current);
    update();
}

void MultilineEditContentWidget::moveUpCurrentItem()
{
    if (m_current <= 0 || m_current >= m_values.size())
        return;
    std::swap(m_values[m_current], m_values[m_current - 1]);
    --m_current;
    if (m_area)
        m_area->ensureVisible(0, rowRect(m_current).top(), 0, 0);
    changed();
    emit currentIndexChanged(m_current);
    update();
}

void MultilineEditContentWidget::moveDownCurrentItem()
{
    if (m_current < 0 || m_current >= m_values.size() - 1)
        return;
    std::swap(m_values[m_current], m_values[m_current + 1]);
    ++m_current;
    // Moving down brings the bottom edge of the row into view, moving up its top edge, so the row
    // shows fully on the side it moves towards.
    if (m_area)
        m_area->ensureVisible(0, rowRect(m_current).bottom(), 0, 0);
    changed();
    emit currentIndexChanged(m_current);
    update();
}

void MultilineEditContentWidget::onTextChanged(const QString &text)
{
    if (!hasCurrent())
        return;
    QString value = text;
    // Each value occupies one painted row, so a line break becomes a space.
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_values[m_current] = value;
    changed();
    update();
}

void MultilineEditContentWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The strong highlight is also used while the scroll area has the focus; otherwise the current
    // row is grey.
    const bool focused = hasFocus() || (m_area && m_area->hasFocus());
    for (int i = 0; i < m_values.size(); ++i) {
        const QRect row = rowRect(i);
        QColor background = i % 2 == 0 ? QColor(QStringLiteral("#edf3fe")) : QColor(Qt::white);
        QColor text = Qt::black;
        if (i == m_current) {
            background = focused ? QColor(QStringLiteral("#a8b7cd")) : QColor(Qt::lightGray);
            text = Qt::white;
        }
        painter.fillRect(row, background);
        painter.setPen(text);
        painter.drawText(row.adjusted(m_textMargin, m_textMargin, -m_textMargin, -m_textMargin),
                         Qt::AlignLeft | Qt::AlignVCenter, m_values.at(i));
    }
    const int y = m_values.size() * m_rowHeight;
    painter.setPen(Qt::lightGray);
    painter.drawLine(0, y, width(), y);
    QFont hint(QStringLiteral("Arial"));
    hint.setItalic(true);
    hint.setPixelSize(11);
    painter.setFont(hint);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(3, y + 3), QPoint(width() - 4, height() - 4)), Qt::AlignCenter | Qt::TextWordWrap,
                     tr("Double Click here to add an item"));
}

void MultilineEditContentWidget::mousePressEvent(QMouseEvent *event)
{
    // A press ends editing, wherever it lands.
    if (m_editor)
        m_editor->hide();
    if (selectRowAt(event))
        emit currentIndexChanged(m_current);
    else
        QWidget::mousePressEvent(event);
}

void MultilineEditContentWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (selectRowAt(event)) {
        showEditor(true);
        return;
    }
    // QWidget's handler calls mousePressEvent, which hides the editor, so the new item has to be
    // added afterwards for its editor to stay open.
    QWidget::mouseDoubleClickEvent(event);
    addNewItem();
}

void MultilineEditContentWidget::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
}
