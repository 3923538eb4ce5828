#ifndef STYLIZEDSPLITTERHANDLE_H
#define STYLIZEDSPLITTERHANDLE_H

#include <QSplitterHandle>

class StylizedSplitter;

// A handle of StylizedSplitter, painted from its splitter's theme for its current state.
// Pictures are drawn for vertical handles and turned a quarter for horizontal ones.
class StylizedSplitterHandle : public QSplitterHandle
{
    Q_OBJECT

public:
    StylizedSplitterHandle(StylizedSplitter *splitter, bool thin);

    int handleState() const { return m_state; }
    void setHandleState(int state);
    bool isThin() const { return m_thin; }
    void setThin(bool thin);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int computeState() const;

    StylizedSplitter *m_splitter;
    int m_state = 0;
    bool m_thin;
};

#endif // STYLIZEDSPLITTERHANDLE_H
