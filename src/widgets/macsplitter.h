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

protected:
    QSplitterHandle *createHandle() override;

private:
    bool m_thinHandles = false;
};

#endif // MACSPLITTER_H
