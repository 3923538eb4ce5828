#ifndef EXTENDEDHEADERVIEW_H
#define EXTENDEDHEADERVIEW_H

#include <QHeaderView>
#include <QMap>

// A header whose sections can be made unclickable one by one: a plain click on such a
// section reports nothing and leaves the sort indicator, while moving and resizing it work.
class ExtendedHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    ExtendedHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    // False makes the section unclickable; a section without a flag is clickable.
    void setSectionFlag(int section, bool flag) { m_sectionFlags.insert(section, flag); }
    bool sectionFlag(int section) const { return m_sectionFlags.value(section, true); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int sectionAt(const QPoint &point) const;

    int m_pressedSection = -1;
    QPoint m_pressPosition;
    QMap<int, bool> m_sectionFlags;
};

#endif // EXTENDEDHEADERVIEW_H
