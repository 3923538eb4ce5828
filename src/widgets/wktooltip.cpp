#include "wktooltip.h"

#include "resourcetextbrowser.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>

WKToolTip::WKToolTip(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_borderBrush(QColor(255, 255, 255, 153))
    , m_backgroundBrush(QColor(0, 0, 0, 178))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_view = new ResourceTextBrowser(this);
    m_layout->addWidget(m_view);
    m_view->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_view);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_view, &QTextBrowser::anchorClicked, this, &WKToolTip::linkClicked);

    QPalette clear = m_view->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        clear.setBrush(group, QPalette::Base, Qt::transparent);
    // Text without colours of its own stays readable on the dark background.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        clear.setColor(group, QPalette::Text, Qt::white);
    m_view->setPalette(clear);
    m_view->viewport()->setPalette(clear);
    m_view->setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_view->viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);

    m_closePicture.load(QStringLiteral(":/searchengine/close/single-released.png"));
}

void WKToolTip::setText(const QString &html)
{
    m_html = html;
    QLabel measure;
    measure.setIndent(0);
    measure.setMargin(10);
    measure.setText(QString(html).replace(QLatin1String("qrc:"), QLatin1String(":")));
    m_measuredSize = measure.sizeHint();
    resize(m_measuredSize);
    m_view->setHtml(QString(html).replace(QLatin1String("=\":"), QLatin1String("=\"qrc:")));
}

QSize WKToolTip::sizeHint() const
{
    return m_html.isEmpty() ? QWidget::sizeHint() : m_measuredSize;
}

void WKToolTip::setBorderBrush(const QBrush &brush)
{
    m_borderBrush = brush;
    update();
}

void WKToolTip::setBackgroundBrush(const QBrush &brush)
{
    m_backgroundBrush = brush;
    update();
}

WKToolTip *WKToolTip::showText(QWidget *widget, const QString &html, int displayTime)
{
    auto *tip = new WKToolTip(widget);
    // A child widget's position is relative to its parent: place the tip by its screen position.
    const QPoint origin = !widget ? QPoint(0, 0) : widget->isWindow() ? widget->pos() : widget->mapToGlobal(QPoint());
    tip->move(origin + QPoint(10, 10));
    tip->setText(html);
    tip->show();
    if (displayTime > 0)
        QTimer::singleShot(displayTime, tip, &QWidget::close);
    return tip;
}

QString WKToolTip::styledSpan(const QString &text, const QColor &color, const QFont &font)
{
    // The family sits in a quoted CSS string inside a quoted attribute.
    QString family = font.family();
    family.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    QStringList decorations;
    if (font.underline())
        decorations << QStringLiteral("underline");
    if (font.strikeOut())
        decorations << QStringLiteral("line-through");
    const QString size = font.pixelSize() > 0 ? QStringLiteral("%1px").arg(font.pixelSize())
                                              : QStringLiteral("%1pt").arg(qRound(font.pointSizeF()));
    const QStringList style{
        QStringLiteral("color: %1").arg(color.name()),
        QStringLiteral("font-family: '%1'").arg(family.toHtmlEscaped()),
        QStringLiteral("font-weight: %1").arg(font.weight() > 50 ? QStringLiteral("bold") : QStringLiteral("normal")),
        QStringLiteral("font-style: %1")
            .arg(font.style() != QFont::StyleNormal ? QStringLiteral("italic") : QStringLiteral("normal")),
        QStringLiteral("font-size: %1").arg(size),
        QStringLiteral("text-decoration: %1")
            .arg(decorations.isEmpty() ? QStringLiteral("none") : decorations.join(QLatin1Char(' '))),
    };
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style.join(QStringLiteral("; ")), text);
}

bool WKToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view || watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::FocusOut:
            // A click on a link still reaches the text in that time.
            QTimer::singleShot(250, this, &QWidget::close);
            break;
        case QEvent::Show:
            if (watched == m_view)
                QTimer::singleShot(25, m_view, [this] { m_view->setFocus(Qt::OtherFocusReason); });
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WKToolTip::paintEvent(QPaintEvent *)
{
    const int b = m_borderBrush.style() != Qt::NoBrush ? 1 : 0;
    const QRectF outer = QRectF(rect()).adjusted(b, b, -b, -b);
    const QRectF inner = outer.adjusted(b, b, -b, -b);
    QPainterPath outerShape;
    outerShape.addRoundedRect(outer, 11, 11, Qt::AbsoluteSize);
    QPainterPath innerShape;
    innerShape.addRoundedRect(inner, 11, 11, Qt::AbsoluteSize);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (b) {
        const QPainterPath ring = outerShape.subtracted(innerShape);
        painter.save();
        painter.setClipPath(ring);
        painter.setBrush(m_borderBrush);
        painter.setPen(QPen(m_borderBrush.color()));
        painter.drawPath(ring);
        painter.restore();
    }
    painter.save();
    painter.setClipPath(innerShape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_backgroundBrush);
    painter.drawPath(innerShape);
    painter.restore();
    painter.drawPixmap(width() - m_closePicture.width() - 9, 9, m_closePicture);
}
