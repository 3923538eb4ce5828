#ifndef MACSPLITTERHANDLE_H
#define MACSPLITTERHANDLE_H

#include <QSplitterHandle>

// A handle of MacSplitter. Drawn as a horizontal band and turned a quarter for the other
// orientation, so one grip picture serves both.
class MacSplitterHandle : public QSplitterHandle
{
    Q_OBJECT

public:
    MacSplitterHandle(bool thin, Qt::Orientation orientation, QSplitter *parent);

    bool isThin() const { return m_thin; }
    void setThin(bool thin);

    // ":/MacSplitter/handle.png", shared through QPixmapCache.
    static QPixmap pixmapHandle();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_thin;
};

#endif // MACSPLITTERHANDLE_H
