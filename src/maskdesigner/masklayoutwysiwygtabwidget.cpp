#include "masklayoutwysiwygtabwidget.h"

#include "masklayoutwysiwygtabbar.h"
#include "masklayoutwysiwygwidget.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QToolButton>

MaskLayoutWysiwygTabWidget::MaskLayoutWysiwygTabWidget(QWidget *parent) : QTabWidget(parent)
{
    m_tabBar = new MaskLayoutWysiwygTabBar(this);
    setTabBar(m_tabBar);
    m_addPageButton = new QToolButton(this);
    m_addPageButton->setObjectName(QStringLiteral("addPageButton"));
    m_addPageButton->setToolTip(tr("Add a new page"));
    m_addPageButton->setIcon(QIcon(QStringLiteral(":/customization/mask/addtab.png")));
    m_addPageButton->setAutoRaise(true);
    setCornerWidget(m_addPageButton, Qt::TopLeftCorner);
    connect(m_addPageButton, &QToolButton::clicked, this, &MaskLayoutWysiwygTabWidget::addNewTab);
}

void MaskLayoutWysiwygTabWidget::setDesigner(MaskLayoutWysiwygWidget *designer)
{
    m_designer = designer;
}

MaskLayoutWysiwygWidget *MaskLayoutWysiwygTabWidget::designer() const
{
    return m_designer;
}

MaskLayoutWysiwygTabBar *MaskLayoutWysiwygTabWidget::tabBar() const
{
    return m_tabBar;
}

QToolButton *MaskLayoutWysiwygTabWidget::addPageButton() const
{
    return m_addPageButton;
}

void MaskLayoutWysiwygTabWidget::addNewTab()
{
    if (!m_designer)
        return;
    m_designer->addNewTab();
    setCurrentIndex(count() - 1);
}

void MaskLayoutWysiwygTabWidget::contextMenuEvent(QContextMenuEvent *event)
{
    event->ignore();
}
