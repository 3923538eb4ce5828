#include "macsplitter.h"

#include "macsplitterhandle.h"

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
