#ifndef READONLYTEXTFIELD_H
#define READONLYTEXTFIELD_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <QTextBrowser>

// A text value shown on the card outside edit mode: borderless, transparent, word-wrapping,
// in the mask theme's font and colours. Its web addresses (http and https, whole, path and
// query included) are links that open in the system's browser; the text itself stays plain.
// A double click while read-only asks its owner for edit mode.
class ReadOnlyTextField : public QTextBrowser
{
    Q_OBJECT
public:
    explicit ReadOnlyTextField(QWidget *parent = nullptr);

    // Shows a plain text with its web addresses as links.
    void setText(const QString &text);
    QString text() const { return m_text; }
    void setAppearance(const QFont &font, const QColor &textColor, const QColor &linkColor);
    void applyStyle();

    // The web addresses of a text: (position, length) of each, in order.
    static QList<QPair<int, int>> findLinks(const QString &text);

signals:
    void sig_doubleClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onAnchorClicked(const QUrl &url);
    void fillDocument();

    QColor m_textColor;
    QColor m_linkColor;
    QFont m_font;
    QString m_text;
};

#endif // READONLYTEXTFIELD_H
