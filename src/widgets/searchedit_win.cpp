#include "searchedit_win.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

SearchEdit_win::SearchEdit_win(QWidget *parent, const QString &prompt)
    : QLineEdit(parent), m_menuButton(new QToolButton(this)), m_clearButton(new QToolButton(this))
{
    m_menuButton->setIconSize(m_iconSize);
    m_menuButton->setIcon(QIcon(QStringLiteral(":/SearchEdit/search.png")));
    m_menuButton->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; padding: 0px; } QToolButton::menu-indicator { right: -2px; bottom: -2px; }"));
    m_menuButton->setCursor(Qt::ArrowCursor);
    m_menuButton->setFocusPolicy(Qt::NoFocus);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);

    m_clearButton->setIconSize(m_iconSize);
    m_clearButton->setIcon(QIcon(QStringLiteral(":/SearchEdit/search-clear.png")));
    m_clearButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    m_clearButton->setCursor(Qt::ArrowCursor);
    m_clearButton->setFocusPolicy(Qt::NoFocus);
    m_clearButton->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_menuButton);
    layout->addStretch();
    layout->addWidget(m_clearButton);

    // The text runs between the magnifier and the clear button.
    const int padding = m_iconSize.width() + style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
    setStyleSheet(QStringLiteral("QLineEdit { padding-left: %1px; padding-right: %1px; } ").arg(padding));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    connect(m_clearButton, &QToolButton::clicked, this, &SearchEdit_win::clearRequested);
    connect(this, &QLineEdit::textChanged, this, &SearchEdit_win::updateCloseButton);

    showPrompt(true);
    setPromptText(prompt);
}

void SearchEdit_win::setMenu(QMenu *menu)
{
    m_menuButton->setMenu(menu);
}

void SearchEdit_win::showPrompt(bool shown)
{
    m_promptShown = shown;
    update();
}

void SearchEdit_win::setPromptText(const QString &text)
{
    m_promptText = text;
    if (m_promptShown)
        update();
}

void SearchEdit_win::clearRequested()
{
    QLineEdit::clear();
    emit textEdited(text());
}

void SearchEdit_win::updateCloseButton(const QString &text)
{
    m_clearButton->setVisible(!text.isEmpty());
}

QSize SearchEdit_win::sizeHint() const
{
    return QSize(200, m_iconSize.height() + 1);
}

QSize SearchEdit_win::minimumSizeHint() const
{
    return QSize(2 * m_iconSize.width() + 30, sizeHint().height());
}

void SearchEdit_win::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    // Return does not press a dialog's default button, Escape does not close it.
    event->accept();
}

void SearchEdit_win::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_promptShown)
        showPrompt(false);
}

void SearchEdit_win::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (text().isEmpty())
        showPrompt(true);
}

void SearchEdit_win::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!m_promptShown || m_promptText.isEmpty() || !text().isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().brush(QPalette::Disabled, QPalette::Text).color());
    QStyleOption option;
    option.initFrom(this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The clear button shows only with text: the prompt may take its place.
    r.setRight(qMax(r.right(), rect().right() - style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 2));
    painter.setClipRect(r);
    const QFontMetrics metrics(font());
    const int top = r.top() + (r.height() - metrics.height() + 1) / 2;
    const int left = r.left() + 2;
    // A prompt longer than the field ends in an ellipsis rather than cut through a letter.
    const QString shown = metrics.elidedText(m_promptText, Qt::ElideRight, r.right() + 1 - left);
    painter.drawText(left, top + metrics.ascent(), shown);
}
