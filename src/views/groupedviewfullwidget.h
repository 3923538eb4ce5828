#ifndef GROUPEDVIEWFULLWIDGET_H
#define GROUPEDVIEWFULLWIDGET_H

#include "fullscreenqml.h"
#include "groupedviewitem.h"

#include <QList>

class ViewControllerInterface;

// The group explorer: the records of a group as a full-screen grid of pictures with captions.
// A click on a record, or Return on the current one, shows it on the record card and closes
// the explorer; Escape only closes it.
class GroupedViewFullWidget : public FullScreenQML
{
    Q_OBJECT

public:
    // The QML never lists more records than this.
    static constexpr int maxItems = 10000;

    GroupedViewFullWidget(QWidget *openedFrom, ViewControllerInterface *guiProxy, const QList<GroupedViewItem> &items,
                          const QString &groupTitle);

    Q_INVOKABLE void onFlickerDoubleClick(int index);
    Q_INVOKABLE int itemCount() const;
    Q_INVOKABLE QString imageOfItem(int index) const;
    Q_INVOKABLE QString descriptionOfItem(int index) const;

    // The grid's current cell, as the QML tells it.
    int currentItemIndex() const;

public slots:
    void loadQML();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<GroupedViewItem> m_items;
    ViewControllerInterface *m_guiProxy;
};

#endif // GROUPEDVIEWFULLWIDGET_H
