#ifndef COMMONFIELDWIDGET_H
#define COMMONFIELDWIDGET_H

#include "masklayoutitemwidget.h"

#include "masklayoutitemdata.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class CardCollectionWidgetInterface;
class DBRecordSnapshot;
class FieldEditorDialogsInterface;
class ItemRendererContext;

// Base of every field editor. A host drives any field type through it: attach the item copy
// and the card, initialize, setEditMode, loadValue for each record, and on save setValid,
// validate, commitEdits and saveValue into the record snapshot. modified() reports each
// change the user makes.
class CommonFieldWidget : public MaskLayoutItemWidget
{
    Q_OBJECT
public:
    explicit CommonFieldWidget(QWidget *parent = nullptr);
    ~CommonFieldWidget() override;

    bool hasField() const override;

    // Shows the value in the editor and the painting; emits nothing.
    virtual void setValue(const QVariant &value);
    virtual void loadValue(const DBRecordSnapshot &record);
    virtual void setEditMode(bool edit);
    virtual bool isTextual() const;
    virtual QVariant displayData(int role) const;
    // The value as edited; an invalid QVariant is no value.
    virtual QVariant value() const = 0;
    // The child that takes keyboard input; null when there is none.
    virtual QWidget *editorWidget() const;
    virtual void focusEditor();
    virtual void saveValue(DBRecordSnapshot &record, QStringList &columns);
    // The card calls it on every field widget it saves, just before saveValue.
    virtual void commitEdits();

    QString fieldCode() const { return m_fieldCode; }
    void setFieldCode(const QString &code) { m_fieldCode = code; }
    QString label() const { return m_label; }
    void setLabel(const QString &label) { m_label = label; }
    bool isEditMode() const { return m_editMode; }

    // The widget's own copy of its item; the widget owns it and deletes the previous one.
    MaskLayoutItemData *itemData() const { return m_itemData; }
    void setItemData(MaskLayoutItemData *item);
    // The card showing the widget; null in the other hosts or once the card is gone.
    CardCollectionWidgetInterface *card() const;
    void setCard(CardCollectionWidgetInterface *card);
    // The card's context; null outside a card (the widget keeps the toolkit's look).
    ItemRendererContext *rendererContext() const;

public slots:
    void onEditModeRequired();

signals:
    void modified();
    void sig_editModeRequired();

protected:
    void setEditModeFlag(bool edit) { m_editMode = edit; }
    // The card's dialogs for its editors; null outside a card that has them.
    FieldEditorDialogsInterface *fieldEditorDialogs() const;
    // "... opens only on a record card." through the dialog seam.
    void tellNotAvailable(const QString &what);
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QString m_fieldCode;
    QString m_label;
    bool m_editMode = false;
    CardCollectionWidgetInterface *m_card = nullptr;
    QPointer<QWidget> m_cardWidget;
    QPointer<MaskLayoutItemData> m_itemData;
};

#endif // COMMONFIELDWIDGET_H
