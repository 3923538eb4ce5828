#ifndef GUI_ELEMENT_H
#define GUI_ELEMENT_H

#include "xmlobjectmapping.h"

#include <QString>

class GuiLocalizationContext;

// Any node of a collection's layout tree that has an identifier ("gui_id"). An element
// read without one gets a new identifier, which it keeps from then on.
class GUI_element : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit GUI_element(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    // The element's part in a pass over the collection (pictures in use, translations,
    // the per-user state of modes 6 and 7).
    virtual void localize(GuiLocalizationContext *context);

    QString guiId() const { return gui_id; }
    void setGuiId(const QString &id) { gui_id = id; }
    // A new identifier when the element has none: its address in base 36 and a time stamp.
    void generateGuiId();

    QString gui_id;
};

#endif // GUI_ELEMENT_H
