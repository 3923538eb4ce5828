#include "readonlyfield.h"

#include <QLineEdit>

void ReadOnlyField::apply(QLineEdit *field)
{
    if (!field)
        return;
    field->setReadOnly(true);
    // A click still gives it the focus: its text can be selected and copied.
    field->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = field->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Base, palette.brush(group, QPalette::Window));
    field->setPalette(palette);
}
