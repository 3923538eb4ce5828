#ifndef WKTOOLTIP_H
#define WKTOOLTIP_H

#include <QBrush>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

class QHBoxLayout;
class ResourceTextBrowser;

// A frameless, translucent tool-tip window showing program-made HTML over a rounded dark
// background with a light rim and a close picture. Links are reported with linkClicked,
// never followed. It closes (and deletes) itself shortly after a key press, click or loss of
// focus inside it, or after its display time. The HTML is taken as it is: values from
// records, files or drivers must be escaped by the caller.
class WKToolTip : public QWidget
{
    Q_OBJECT

public:
    explicit WKToolTip(QWidget *parent = nullptr);

    void setText(const QString &html);
    // The last text set.
    QString html() const { return m_html; }
    QSize sizeHint() const override;

    void setBorderBrush(const QBrush &brush);
    QBrush borderBrush() const { return m_borderBrush; }
    void setBackgroundBrush(const QBrush &brush);
    QBrush backgroundBrush() const { return m_backgroundBrush; }

    ResourceTextBrowser *view() const { return m_view; }

    // A new tip beside the widget (at (10, 10) without one), closed after the display time
    // when it is above 0.
    static WKToolTip *showText(QWidget *widget, const QString &html, int displayTime);
    // The text in a span styled after the colour and the font (the family is escaped, the
    // text is not).
    static QString styledSpan(const QString &text, const QColor &color, const QFont &font);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void linkClicked(const QUrl &url);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout = nullptr;
    ResourceTextBrowser *m_view = nullptr;
    QBrush m_borderBrush;
    QBrush m_backgroundBrush;
    QSize m_measuredSize;
    QPixmap m_closePicture;
    QString m_html;
};

#endif // WKTOOLTIP_H
