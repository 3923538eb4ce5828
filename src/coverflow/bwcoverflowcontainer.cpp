#include "bwcoverflowcontainer.h"

#include "bwcoverflowscrollbar.h"
#include "bwcoverflowwidget.h"

#include <QVBoxLayout>

BwCoverFlowContainer::BwCoverFlowContainer(QWidget *parent, BwCoverFlowWidget *coverFlow)
    : QWidget(parent), m_coverFlow(coverFlow)
{
    Q_ASSERT(coverFlow);
    m_scrollBar = new BwCoverFlowScrollBar(Qt::Horizontal, coverFlow);
    coverFlow->setScrollBar(m_scrollBar);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(coverFlow);
    connect(m_scrollBar, &QScrollBar::valueChanged, coverFlow, &BwCoverFlowWidget::onScrollValueChanged);
    connect(coverFlow, &BwCoverFlowWidget::indexChanged, this, &BwCoverFlowContainer::indexChanged);
}

BwCoverFlowContainer::~BwCoverFlowContainer() = default;
