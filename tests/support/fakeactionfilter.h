#ifndef FAKEACTIONFILTER_H
#define FAKEACTIONFILTER_H

#include "dbfilterdata.h"
#include "gui_actionfilterinterface.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRect>

// A saved-filter element of the panel for the tests of view requests (header only: for tests
// that link the records library): it holds its own filter (or shows another one), an id, a
// label and, when given a colour, an icon of that colour inside the rectangle over the
// background it is asked for.
class FakeActionFilter : public GUI_actionFilterInterface
{
public:
    explicit FakeActionFilter(const QString &guiId = QString(), const QString &label = QString(),
                              const QColor &iconColour = QColor())
        : m_guiId(guiId), m_label(label), m_iconColour(iconColour)
    {
    }
    // An element showing a filter that lives elsewhere.
    explicit FakeActionFilter(const DBFilterData *filter, const QString &guiId = QString())
        : m_shown(filter), m_guiId(guiId)
    {
    }

    DBFilterData &filterData() { return m_filter; }
    const DBFilterData *filterData() const override { return m_shown ? m_shown : &m_filter; }
    QString guiId() const override { return m_guiId; }
    QString labelText() const override { return m_label; }
    QIcon panelIcon(OpenCollectionInterface *, const QColor &background, const QRect &rect) const override
    {
        if (!m_iconColour.isValid())
            return QIcon();
        QPixmap picture(rect.size());
        picture.fill(background);
        QPainter painter(&picture);
        painter.fillRect(picture.rect().adjusted(10, 10, -10, -10), m_iconColour);
        painter.end();
        return QIcon(picture);
    }

private:
    DBFilterData m_filter;
    const DBFilterData *m_shown = nullptr;
    QString m_guiId;
    QString m_label;
    QColor m_iconColour;
};

#endif // FAKEACTIONFILTER_H
