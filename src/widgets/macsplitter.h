#ifndef MACSPLITTER_H
#define MACSPLITTER_H

#include <QSplitter>

// A splitter whose handles are light grey gradient bands with a grip, or thin lines.
class MacSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit MacSplitter(QWidget *parent = nullptr);

    // Switches existing handles at once; later ones take the flag too.
    void setThinHandles(bool thin);
    bool thinHandles() const { return m_thinHandles; }

    // Whether sizes read from a file can be given to the splitter: one per pane, none larger
    // than a widget can be, each at least the pane's smallest size (a collapsible pane may
    // also lie collapsed at 0), and not every pane at 0.
    static bool fitsSizes(const QSplitter *splitter, const QList<int> &sizes);

protected:
    QSplitterHandle *createHandle() override;

private:
    bool m_thinHandles = false;
};

#endif // MACSPLITTER_H
