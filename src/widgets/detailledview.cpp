#include "detailledview.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

DetailledView::DetailledView(QWidget *parent) : QFrame(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    policy.setVerticalStretch(99);
    setSizePolicy(policy);
    m_collapsedIcon = QIcon(QStringLiteral(":/DetailledView/right_arrow.png"));
    m_expandedIcon = QIcon(QStringLiteral(":/DetailledView/down_arrow.png"));

    m_toggle = new QToolButton(this);
    m_toggle->setCheckable(true);
    m_toggle->setChecked(false);
    m_toggle->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_toggle->setIcon(m_collapsedIcon);
    m_toggle->setIconSize(QSize(12, 12));
    m_toggle->installEventFilter(this);

    m_title = new QLabel(tr("Details"), this);
    m_title->setStyleSheet(QStringLiteral("*{font-size:11px}"));
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_title->installEventFilter(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_toggle);
    row->addWidget(m_title);
    column->addLayout(row);

    connect(m_toggle, &QToolButton::toggled, this, &DetailledView::manualUpdateView);
}

void DetailledView::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString DetailledView::title() const
{
    return m_title->text();
}

bool DetailledView::isDetailled() const
{
    return m_toggle->isChecked();
}

void DetailledView::setDetailled(bool expanded)
{
    m_toggle->setChecked(expanded);
}

void DetailledView::manualUpdateView(bool expanded)
{
    updateView(expanded);
}

void DetailledView::updateView(bool expanded)
{
    m_resizePending = false;
    m_toggle->setIcon(expanded ? m_expandedIcon : m_collapsedIcon);
    setSizePolicy(QSizePolicy::Expanding, expanded ? QSizePolicy::Expanding : QSizePolicy::Maximum);
    if (!m_widget)
        return;
    if (window()->isVisible()) {
        m_resizePending = true;
        m_widget->setVisible(expanded);
    }
    emit detailledChanged(expanded);
}

void DetailledView::setWidget(QWidget *widget)
{
    if (m_widget)
        layout()->removeWidget(m_widget);
    m_widget = widget;
    if (widget)
        layout()->addWidget(widget);
    if (isVisible())
        updateView(m_toggle->isChecked());
}

void DetailledView::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    updateView(m_toggle->isChecked());
}

void DetailledView::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_resizePending)
        updateGeometry();
    m_resizePending = false;
}

void DetailledView::updateGeometry()
{
    // After the layouts have settled.
    QTimer::singleShot(0, this, &DetailledView::internalUpdateGeometry);
}

void DetailledView::internalUpdateGeometry()
{
    QWidget *top = window();
    top->resize(top->width(), top->minimumSizeHint().height() + 15);
}

bool DetailledView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_title && event->type() == QEvent::MouseButtonPress) {
        m_toggle->toggle();
        return false;
    }
    if (watched == m_toggle && event->type() == QEvent::Paint) {
        QPainter painter(m_toggle);
        const QIcon &icon = m_toggle->isChecked() ? m_expandedIcon : m_collapsedIcon;
        icon.paint(&painter, m_toggle->rect(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
