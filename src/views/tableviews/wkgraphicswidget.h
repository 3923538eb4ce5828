#ifndef WKGRAPHICSWIDGET_H
#define WKGRAPHICSWIDGET_H

#include "abstractwkwidget.h"

class AbstractFlyerItem;
class GraphicsView;
class QVBoxLayout;
class WKInfoWidget;

// The thumbnail grid view widget (type 1): one GraphicsView under the view tool bar, whose
// size slider sets the thumbnail size; wheel turns go to the scroll bars, and while the user
// scrolls the caption of the tile in the middle shows over the view.
class WKGraphicsWidget : public AbstractWKWidget
{
    Q_OBJECT
public:
    explicit WKGraphicsWidget(const ViewWidgetContext *context);
    ~WKGraphicsWidget() override;

    GraphicsView *graphicsView() const { return m_graphicsView; }
    WKInfoWidget *infoWidget() const { return m_infoWidget; }

    bool init() override;
    void installToolBar(ViewToolBar *toolBar) override;
    QPersistentModelIndexList selectedIndexes() const override;
    QPersistentModelIndexList selectedItemIndexes() const override;
    QPersistentModelIndexList indexesUnderCursor() const override;
    int sizeStretch() const override;
    QBrush selectionBrush() const override;
    bool hasSelection() const override;
    bool hasItemUnderCursor() const override;
    void scrollTo(const QModelIndex &index, QAbstractItemView::ScrollHint hint) override;
    void saveState(ViewDisplayData *data) override;
    bool dropsTilesWhenHidden() const override { return true; }
    bool dropTiles(int milliseconds) override;

public slots:
    void setSelection(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current) override;
    void setSizeStretch(int stretch) override;
    void graphicsView_selectionChanged(const QPersistentModelIndexList &selection,
                                       const QPersistentModelIndex &current);
    void scene_itemDoubleClicked(AbstractFlyerItem *item);
    void scrollbars_sliderPressed();
    void scrollbars_sliderReleased();
    void scrollbars_valueChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AbstractFlyerItem *itemUnderCursor() const;

    QWidget *m_container = nullptr;
    QVBoxLayout *m_layout = nullptr;
    GraphicsView *m_graphicsView = nullptr;
    WKInfoWidget *m_infoWidget = nullptr;
};

#endif // WKGRAPHICSWIDGET_H
