#ifndef MASKLAYOUTITEMWIDGET_H
#define MASKLAYOUTITEMWIDGET_H

#include <QRect>
#include <QWidget>

class OpenCollectionInterface;

// Base of every widget that stands for a mask item on the record card: it knows the open
// collection's controller, sits at the item's rectangle widened by its margin, and marks an
// edited value valid or invalid.
class MaskLayoutItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MaskLayoutItemWidget(QWidget *parent = nullptr);

    // A host calls it before saving; false for a value that cannot be stored.
    virtual bool validate();
    // A host: true before validate, false after a failed one.
    virtual void setValid(bool valid);
    virtual bool hasField() const;
    // The card, after creating the widget and after loading each record.
    virtual void applyRendererContext();
    // A host, once, after attaching the item copy and the card and before setEditMode.
    virtual void initialize();

    OpenCollectionInterface *guiProxy() const { return m_guiProxy; }
    void setGuiProxy(OpenCollectionInterface *proxy) { m_guiProxy = proxy; }
    int margin() const { return m_margin; }
    void setMargin(int margin) { m_margin = margin; }

    // The item's rectangle in widget coordinates: the widget shrunk by the margin.
    QRect innerRect() const;
    void applyItemGeometry(const QRect &itemRect);

    // White base when valid; translucent red and the keyboard focus when not.
    static void applyValidityPalette(QWidget *widget, bool valid);
    // "Value is mandatory" at the widget's top-left corner, or no tool tip.
    static void showMandatoryTooltip(QWidget *widget, bool valid);

private:
    OpenCollectionInterface *m_guiProxy = nullptr;
    int m_margin = 0;
};

#endif // MASKLAYOUTITEMWIDGET_H
