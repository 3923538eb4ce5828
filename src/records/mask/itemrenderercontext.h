#ifndef ITEMRENDERERCONTEXT_H
#define ITEMRENDERERCONTEXT_H

#include "masklayouttheme.h"

class QWidget;

// What items need to paint themselves and style their editors: the shown mask's theme, the
// edit-mode flag and the widget they are drawn on. Painters that draw outside edit mode need
// `widget` (style options and the style come from it). The holder owns it as a member.
class ItemRendererContext
{
public:
    ItemRendererContext() = default;
    ItemRendererContext(const ItemRendererContext &) = delete;
    ItemRendererContext &operator=(const ItemRendererContext &) = delete;

    bool isEditMode() const { return editMode; }

    MaskLayoutTheme theme;
    bool editMode = false;
    QWidget *widget = nullptr;
    // The designer's pages: the value is a sample that the item draws itself, where the card
    // shows a text field's value in a widget of its own.
    bool sampleValues = false;
};

#endif // ITEMRENDERERCONTEXT_H
