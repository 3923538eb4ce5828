#ifndef CARDFACETABWIDGET_H
#define CARDFACETABWIDGET_H

#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

class CardCollectionWidget;
class QPainter;

// The strip of tabs above the record card's pages, one per page, painted as trapezoids in
// the card theme's label font and colours; the tab of the page on show is drawn on top in a
// larger bold font. A click on another tab shows its page.
class CardFaceTabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CardFaceTabWidget(CardCollectionWidget *card);
    ~CardFaceTabWidget() override;

    QFont tabFont(bool current) const;
    // Names and rectangles from the card's page titles; the card calls it at each load.
    void updateTabs();
    // Where a tab answers clicks: its slanted sides reach one tab height further out.
    static QRect hitRect(const QRect &tabRect);
    void drawTab(QPainter *painter, const QRect &tabRect, const QString &text, bool current) const;

    QStringList names() const { return m_names; }
    QList<QRect> tabRects() const { return m_tabRects; }
    int tabHeight() const { return m_tabHeight; }

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int currentPage() const;

    QStringList m_names;
    QList<QRect> m_tabRects;
    CardCollectionWidget *m_card = nullptr;
    int m_tabHeight = 0;
};

#endif // CARDFACETABWIDGET_H
