#ifndef MASKLAYOUTWYSIWYGVIEW_H
#define MASKLAYOUTWYSIWYGVIEW_H

#include "wysiwygview.h"

class MaskDesignerInterface;
class MaskLayoutWysiwygScene;

// The view of one designer page: it makes the page's scene and fills the page's inspector
// with the designer's sheets.
class MaskLayoutWysiwygView : public WysiwygView
{
    Q_OBJECT
public:
    explicit MaskLayoutWysiwygView(QWidget *parent = nullptr);

    // Set before initializeScene; not owned.
    void setDesigner(MaskDesignerInterface *designer);
    MaskDesignerInterface *designer() const;
    // A new scene of the designer, owned by the view's parent (by the view when it has none);
    // the inspector will be a child of inspectorParent.
    void initializeScene(QWidget *inspectorParent);
    // Null when the view shows a scene of another kind.
    MaskLayoutWysiwygScene *maskScene() const;

protected:
    void createInspectorSheets() override;

private:
    MaskDesignerInterface *m_designer = nullptr;
};

#endif // MASKLAYOUTWYSIWYGVIEW_H
