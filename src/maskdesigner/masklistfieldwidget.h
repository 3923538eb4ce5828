#ifndef MASKLISTFIELDWIDGET_H
#define MASKLISTFIELDWIDGET_H

#include <QTreeWidget>

class MaskDesignerInterface;
class QMimeData;

// The designer's list of the mask's fields (MaskListFieldItem entries). A field that is on no
// page can be dragged onto one; a placed field cannot.
class MaskListFieldWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit MaskListFieldWidget(QWidget *parent = nullptr);

    // Set by the window once its form is built; not owned.
    void setDesigner(MaskDesignerInterface *designer);
    MaskDesignerInterface *designer() const;
    // What a drag of the entry carries: its design key as "mime_mask_item/name"; null when the
    // entry gives no item, its item is placed on some page, or there is no designer to ask.
    QMimeData *dragData(QTreeWidgetItem *entry) const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    MaskDesignerInterface *m_designer = nullptr;
};

#endif // MASKLISTFIELDWIDGET_H
