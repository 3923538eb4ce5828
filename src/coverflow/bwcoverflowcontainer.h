#ifndef BWCOVERFLOWCONTAINER_H
#define BWCOVERFLOWCONTAINER_H

#include "bwcoverflowscrollbar.h"
#include "bwcoverflowwidget.h"

#include <QPointer>
#include <QWidget>

// Puts a cover flow on screen with a themed scroll bar that floats over its bottom and
// follows its current slide. The bar is a child of the cover flow, which places it.
class BwCoverFlowContainer : public QWidget
{
    Q_OBJECT

public:
    // The cover flow must be given.
    BwCoverFlowContainer(QWidget *parent, BwCoverFlowWidget *coverFlow);
    ~BwCoverFlowContainer() override;

    BwCoverFlowWidget *coverFlow() const { return m_coverFlow; }
    BwCoverFlowScrollBar *scrollBar() const { return m_scrollBar; }

signals:
    void indexChanged(int index);

private:
    QPointer<BwCoverFlowScrollBar> m_scrollBar;
    QPointer<BwCoverFlowWidget> m_coverFlow;
};

#endif // BWCOVERFLOWCONTAINER_H
