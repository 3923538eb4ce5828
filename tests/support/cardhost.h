#ifndef CARDHOST_H
#define CARDHOST_H

#include "cardcollectionwidgetinterface.h"
#include "commonfieldwidget.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "itemrenderercontext.h"
#include "masklayoutdata.h"
#include "masklayoutitemdata.h"
#include "testcontroller.h"

#include <QApplication>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>

// A record card for the editors' tests (header only, for tests that link the editors): it
// builds one editor per placed item of a mask through the items' createWidget, and drives
// them as the card does: creation, loading under the loading flag, mode switches and the
// save sequence. Pages are stacked children; only the shown one is visible.
class CardHost : public QWidget, public CardCollectionWidgetInterface
{
public:
    explicit CardHost(QWidget *parent = nullptr) : QWidget(parent)
    {
        m_context.widget = this;
        resize(700, 520);
    }

    QWidget *cardWidget() override { return this; }
    ItemRendererContext *rendererContext() override { return &m_context; }
    bool isCreationMode() const override { return m_creationMode; }
    const DBRecordSnapshot &currentSnapshot() const override { return m_snapshot; }
    // None unless the test hands some: the editors then say the feature opens only on a record card.
    FieldEditorDialogsInterface *fieldEditorDialogs() override { return m_dialogs; }
    void setFieldEditorDialogs(FieldEditorDialogsInterface *dialogs) { m_dialogs = dialogs; }

    void setCreationMode(bool creation) { m_creationMode = creation; }
    bool isEditMode() const { return m_editMode; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    int editModeRequests() const { return m_editModeRequests; }
    QList<QWidget *> pages() const { return m_pages; }
    QList<CommonFieldWidget *> fields() const { return m_fields; }
    DBRecordSnapshot &snapshot() { return m_snapshot; }

    // The editor of a field code; for items without one (tab, loan, decoration) the first
    // editor of that class.
    CommonFieldWidget *field(const QString &code) const
    {
        for (CommonFieldWidget *widget : m_fields) {
            if (widget->fieldCode() == code || (widget->itemData() && widget->itemData()->identifier() == code))
                return widget;
        }
        for (CommonFieldWidget *widget : m_fields) {
            if (widget->metaObject()->className() == code)
                return widget;
        }
        return nullptr;
    }
    template <class Widget> Widget *field(const QString &code) const { return qobject_cast<Widget *>(field(code)); }

    // Creation steps of the card: order indexes in item order, widgets in z order over the
    // placed items, then item copy, card, initialize, edit mode and the signals; shown,
    // rendering context; the tab chain by order index.
    void build(MaskLayoutData *mask, OpenCollectionInterface *proxy)
    {
        qDeleteAll(m_pages);
        m_pages.clear();
        m_fields.clear();
        m_context.theme.copyFrom(&mask->theme());
        const QList<MaskLayoutItemData *> items = mask->items();
        int pageCount = 0;
        for (int i = 0; i < items.size(); ++i) {
            items.at(i)->setOrderIndex(i);
            pageCount = qMax(pageCount, items.at(i)->placement() + 1);
        }
        for (int i = 0; i < pageCount; ++i) {
            auto *page = new QWidget(this);
            page->setGeometry(rect());
            page->setVisible(i == 0);
            m_pages.append(page);
        }
        QList<MaskLayoutItemData *> byZ = items;
        std::stable_sort(byZ.begin(), byZ.end(), [](MaskLayoutItemData *a, MaskLayoutItemData *b) {
            return a->geometry().z < b->geometry().z;
        });
        for (MaskLayoutItemData *item : byZ) {
            if (item->placement() < 0)
                continue;
            MaskLayoutItemWidget *widget = item->createWidget(m_pages.at(item->placement()), proxy, this);
            if (!widget)
                continue;
            if (auto *field = qobject_cast<CommonFieldWidget *>(widget)) {
                auto *copy = qobject_cast<MaskLayoutItemData *>(item->clone());
                copy->setOrderIndex(item->orderIndex());
                field->setItemData(copy);
                field->setCard(this);
                field->initialize();
                field->setEditMode(m_editMode);
                QObject::connect(field, &CommonFieldWidget::sig_editModeRequired, this, [this] {
                    ++m_editModeRequests;
                    setEditMode(true);
                });
                QObject::connect(field, &CommonFieldWidget::modified, this, [this] {
                    if (!m_loading)
                        m_modified = true;
                });
                m_fields.append(field);
            }
            widget->show();
            widget->applyRendererContext();
        }
        QList<CommonFieldWidget *> chain = m_fields;
        std::stable_sort(chain.begin(), chain.end(), [](CommonFieldWidget *a, CommonFieldWidget *b) {
            return a->itemData()->orderIndex() < b->itemData()->orderIndex();
        });
        QWidget *previous = nullptr;
        for (CommonFieldWidget *field : chain) {
            QWidget *editor = field->editorWidget();
            if (!editor)
                continue;
            if (previous)
                QWidget::setTabOrder(previous, editor);
            previous = editor;
        }
    }

    void showPage(int index)
    {
        for (int i = 0; i < m_pages.size(); ++i)
            m_pages.at(i)->setVisible(i == index);
    }

    void showRecord(const DBRecordSnapshot &record)
    {
        m_snapshot = record;
        m_loading = true;
        for (QWidget *page : m_pages) {
            for (CommonFieldWidget *field : page->findChildren<CommonFieldWidget *>()) {
                field->loadValue(m_snapshot);
                field->applyRendererContext();
                field->update();
            }
        }
        m_loading = false;
        m_modified = false;
    }

    void setEditMode(bool edit)
    {
        m_editMode = edit;
        m_context.editMode = edit;
        for (CommonFieldWidget *field : findChildren<CommonFieldWidget *>()) {
            field->setEditMode(edit);
            field->update();
        }
    }

    // The save sequence over the pages in order; with validate, the first field that fails
    // stops it (marked invalid) and nothing is written. The tab widget's texts are stored by
    // the given function (the card's own business). Returns false when a field failed.
    bool save(bool validate, QStringList &columns,
              const std::function<void(CommonFieldWidget *, DBRecordSnapshot &, QStringList &)> &saveTabs = {})
    {
        for (int i = 0; i < m_pages.size(); ++i) {
            for (CommonFieldWidget *field : m_pages.at(i)->findChildren<CommonFieldWidget *>()) {
                if (validate) {
                    field->setValid(true);
                    if (!field->validate()) {
                        showPage(i);
                        field->setValid(false);
                        m_failed = field;
                        return false;
                    }
                }
                field->commitEdits();
                if (saveTabs && QByteArray(field->metaObject()->className()) == "FieldTabWidget")
                    saveTabs(field, m_snapshot, columns);
                else
                    field->saveValue(m_snapshot, columns);
            }
        }
        return true;
    }
    CommonFieldWidget *failedField() const { return m_failed; }

private:
    FieldEditorDialogsInterface *m_dialogs = nullptr;
    ItemRendererContext m_context;
    bool m_creationMode = false;
    bool m_editMode = false;
    bool m_loading = false;
    bool m_modified = false;
    int m_editModeRequests = 0;
    DBRecordSnapshot m_snapshot;
    QList<QWidget *> m_pages;
    QList<CommonFieldWidget *> m_fields;
    QPointer<CommonFieldWidget> m_failed;
};

#endif // CARDHOST_H
