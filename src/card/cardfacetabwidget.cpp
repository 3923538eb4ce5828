#include "cardfacetabwidget.h"

#include "cardcollectionwidget.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>

#include <cmath>

namespace
{

// Not stored in the mask file.
const QColor tabFillColor(Qt::lightGray);

QPainterPath tabPath(const QRect &r)
{
    const int h = r.height();
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right() + h, r.bottom() + 1);
    path.lineTo(r.left() - h, r.bottom() + 1);
    path.closeSubpath();
    return path;
}

} // namespace

CardFaceTabWidget::CardFaceTabWidget(CardCollectionWidget *card) : QWidget(card), m_card(card)
{
    // The height is taken once, from the theme before any mask is shown.
    const QFontMetrics metrics(tabFont(true));
    m_tabHeight = qMax(22, int(1.8 * metrics.height()));
    setMinimumHeight(m_tabHeight);
    setMaximumHeight(m_tabHeight);
}

CardFaceTabWidget::~CardFaceTabWidget() = default;

QFont CardFaceTabWidget::tabFont(bool current) const
{
    const MaskLayoutTheme &theme = m_card->rendererContext()->theme;
    QFont result = font();
    result.setFamily(theme.font_family_label);
    if (current) {
        result.setWeight(QFont::Bold);
        result.setPixelSize(qMax(1, int(1.2 * theme.font_size_label)));
    } else {
        result.setWeight(QFont::Normal);
        result.setPixelSize(qMax(1, theme.font_size_label));
    }
    return result;
}

void CardFaceTabWidget::updateTabs()
{
    QStringList titles = m_card->pageTitles();
    while (titles.size() < 2)
        titles.append(QString());
    for (int i = 0; i < titles.size(); ++i) {
        if (titles.at(i).isEmpty())
            titles[i] = m_card->defaultPageName(i);
    }
    m_names = titles;
    const int h = height();
    const int gap = int(0.4 * m_tabHeight);
    m_tabRects.clear();
    const QFontMetrics metrics(tabFont(true));
    int x = 0;
    for (const QString &name : qAsConst(m_names)) {
        const int w = qMax(100, metrics.horizontalAdvance(name) + h);
        m_tabRects.append(QRect(x, 0, w, h));
        x += w + gap;
    }
    update();
}

QRect CardFaceTabWidget::hitRect(const QRect &tabRect)
{
    const int h = tabRect.height();
    return QRect(QPoint(tabRect.left() - h, tabRect.top()), QPoint(tabRect.right() + h, tabRect.bottom() + 1));
}

void CardFaceTabWidget::drawTab(QPainter *painter, const QRect &tabRect, const QString &text, bool current) const
{
    const MaskLayoutTheme &theme = m_card->rendererContext()->theme;
    const QPainterPath path = tabPath(tabRect);
    QColor outline(Qt::white);
    if (!current)
        outline.setAlphaF(0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, tabFillColor);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);

    QColor textColor = theme.col_text_label_field.isValid() ? theme.col_text_label_field : QColor(Qt::white);
    if (!current)
        textColor.setAlphaF(0.8);
    painter->setPen(textColor);
    painter->setFont(tabFont(current));
    painter->drawText(tabRect, Qt::AlignCenter, text);

    if (!current) {
        QLinearGradient shadow(tabRect.left(), tabRect.top(), tabRect.left(), tabRect.bottom());
        QColor light(Qt::black);
        light.setAlphaF(0.05);
        QColor dark(Qt::black);
        dark.setAlphaF(0.2);
        shadow.setColorAt(0.7, light);
        shadow.setColorAt(1, dark);
        painter->setPen(Qt::NoPen);
        painter->fillPath(path, shadow);
    }
    painter->restore();
}

QSize CardFaceTabWidget::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), m_tabHeight);
}

int CardFaceTabWidget::currentPage() const
{
    return m_card->pages()->currentIndex();
}

void CardFaceTabWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const int current = currentPage();
    QPainter painter(this);
    for (int i = m_tabRects.size() - 1; i >= 0; --i) {
        if (i != current)
            drawTab(&painter, m_tabRects.at(i), m_names.value(i), false);
    }
    painter.setPen(Qt::white);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    if (current >= 0 && current < m_tabRects.size())
        drawTab(&painter, m_tabRects.at(current), m_names.value(current), true);
}

void CardFaceTabWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const int current = currentPage();
    for (int i = 0; i < m_tabRects.size(); ++i) {
        if (i == current)
            continue;
        if (hitRect(m_tabRects.at(i)).contains(event->pos())) {
            m_card->showFace(i);
            return;
        }
    }
}
