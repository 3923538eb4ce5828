#include "dyncomponentwidget.h"

#include "dyncomponentdata.h"
#include "elidedlabel.h"
#include "panelcontrollerinterface.h"
#include "stylizedbutton.h"
#include "stylizedsizegrip.h"
#include "widgetpixmaps.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
// A component never shrinks below what its head and a row need.
const QSize minimumComponentSize(200, 120);
const int gridStep = 5;
} // namespace

DynComponentWidget::DynComponentWidget(QWidget *parent, PanelControllerInterface *guiProxy)
    : QFrame(parent), m_guiProxy(guiProxy)
{
    // The size grip resizes the component, not the window.
    setWindowFlags(Qt::SubWindow);
    setMinimumSize(minimumComponentSize);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);

    m_head = new QWidget(this);
    m_head->setObjectName(QStringLiteral("component_head"));
    auto *head = new QHBoxLayout(m_head);
    head->setContentsMargins(2, 2, 2, 2);
    m_title = new ElidedLabel(m_head);
    m_title->setObjectName(QStringLiteral("component_title"));
    m_title->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); font-size: 12px; font-weight: bold;"));
    m_settings = new StylizedButton(m_head);
    m_settings->setObjectName(QStringLiteral("component_settings"));
    m_settings->loadTheme(QStringLiteral(":/views/misc-button-theme"));
    m_remove = new StylizedButton(m_head);
    m_remove->setObjectName(QStringLiteral("component_remove"));
    m_remove->loadTheme(QStringLiteral(":/views/close-button-theme"));
    m_remove->hide();
    head->addWidget(m_title, 1);
    head->addWidget(m_settings);
    head->addWidget(m_remove);
    layout->addWidget(m_head);
    m_head->installEventFilter(this);

    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_content, 1);

    m_grip = new StylizedSizeGrip(this);
    m_grip->setPixmap(WidgetPixmaps::cached(QStringLiteral(":/views/collections/views/grip_widget_stat_inverted.png"),
                                            "DynComponentWidget", false));
    m_grip->setResizeStep(gridStep);
    m_grip->setDragThreshold(2);
    m_grip->hide();
    layout->addWidget(m_grip, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(m_grip, &StylizedSizeGrip::containerResizingFinished, this, &DynComponentWidget::modified);

    retranslate();
    connect(m_settings, &StylizedButton::clicked, this, &DynComponentWidget::editComponent);
    connect(m_remove, &StylizedButton::clicked, this, [this] { emit removeRequested(this); });
}

void DynComponentWidget::retranslate()
{
    m_settings->setToolTip(tr("Component settings"));
    m_remove->setToolTip(tr("Remove this component"));
}

void DynComponentWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        updateTitle();
    }
    QFrame::changeEvent(event);
}

void DynComponentWidget::loadData(DynComponentData *data)
{
    m_data = data;
    if (!data)
        return;
    const QRect place = data->rect.isValid() ? data->rect : QRect(QPoint(10, 10), minimumComponentSize);
    setGeometry(QRect(place.topLeft(), place.size().expandedTo(minimumComponentSize)));
    updateTitle();
}

void DynComponentWidget::saveData()
{
    if (m_data)
        m_data->rect = geometry();
}

void DynComponentWidget::updateTitle()
{
    // A title written in another interface language still names the component.
    const QString title = m_data ? m_data->title.displayText() : QString();
    m_title->setText(title);
    m_title->setToolTip(title);
}

void DynComponentWidget::setDesignerMode(bool designer)
{
    m_designer = designer;
    m_remove->setVisible(designer);
    m_grip->setVisible(designer);
    m_head->setCursor(designer ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void DynComponentWidget::editComponent()
{
    if (!m_guiProxy)
        return;
    if (!m_guiProxy->isDesignerModeEnabled()) {
        m_guiProxy->showDesignerLockedMessage(this);
        return;
    }
    if (!runSettingsDialog())
        return;
    updateTitle();
    emit modified();
}

bool DynComponentWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_head || !m_designer)
        return QFrame::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QFrame::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            m_dragOffset = mouse->globalPos() - pos();
            raise();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (m_dragging) {
            const QPoint target = mouse->globalPos() - m_dragOffset;
            move(qMax(0, target.x() / gridStep * gridStep), qMax(0, target.y() / gridStep * gridStep));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging && mouse->button() == Qt::LeftButton) {
            m_dragging = false;
            emit modified();
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void DynComponentWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 20, 22), 1));
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(74, 73, 78));
    fill.setColorAt(1, QColor(52, 51, 55));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
