#include "macsplitter.h"

#include "macsplitterhandle.h"

namespace
{

// The length below which the splitter does not shrink the pane, as Qt's layouts reckon it.
int smallestLength(const QWidget *pane, Qt::Orientation orientation)
{
    const bool across = orientation == Qt::Horizontal;
    const int explicitMinimum = across ? pane->minimumWidth() : pane->minimumHeight();
    if (explicitMinimum > 0)
        return explicitMinimum;
    const QSizePolicy::Policy policy =
        across ? pane->sizePolicy().horizontalPolicy() : pane->sizePolicy().verticalPolicy();
    if (policy == QSizePolicy::Ignored)
        return 0;
    const QSize hint = pane->minimumSizeHint();
    const int minimumHint = across ? hint.width() : hint.height();
    if (policy & QSizePolicy::ShrinkFlag)
        return qMax(0, minimumHint);
    const QSize size = pane->sizeHint();
    return qMax(0, qMax(minimumHint, across ? size.width() : size.height()));
}

} // namespace

MacSplitter::MacSplitter(QWidget *parent) : QSplitter(parent) {}

QSplitterHandle *MacSplitter::createHandle()
{
    return new MacSplitterHandle(m_thinHandles, orientation(), this);
}

void MacSplitter::setThinHandles(bool thin)
{
    m_thinHandles = thin;
    for (int i = 0; i < count(); ++i)
        if (auto *h = qobject_cast<MacSplitterHandle *>(handle(i)))
            h->setThin(thin);
    update();
}

bool MacSplitter::fitsSizes(const QSplitter *splitter, const QList<int> &sizes)
{
    if (!splitter || sizes.size() != splitter->count() || sizes.isEmpty())
        return false;
    bool anyShown = false;
    for (int i = 0; i < sizes.size(); ++i) {
        const int size = sizes.at(i);
        if (size < 0 || size > QWIDGETSIZE_MAX)
            return false;
        const QWidget *pane = splitter->widget(i);
        if (size == 0 && splitter->isCollapsible(i))
            continue;
        if (size < smallestLength(pane, splitter->orientation()))
            return false;
        anyShown = anyShown || size > 0;
    }
    return anyShown;
}
