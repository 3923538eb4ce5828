#ifndef MACLABEL_H
#define MACLABEL_H

#include <QLabel>

// A label drawn as a badge: bold white text on a grey-blue rounded rectangle. The badge
// follows the palette's Base colour and the text its WindowText colour.
class MacLabel : public QLabel
{
    Q_OBJECT

public:
    explicit MacLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    explicit MacLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setUp();

    int m_radius = 8;
};

#endif // MACLABEL_H
