#ifndef MASKLAYOUTWYSIWYGWIDGET_H
#define MASKLAYOUTWYSIWYGWIDGET_H

#include "itemrenderercontext.h"
#include "maskdesignerinterface.h"
#include "wysiwygcomponent.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>

class MaskLayoutData;
class MaskLayoutFactory;
class MaskLayoutItemData;
class MaskLayoutWysiwygView;
class MaskListFieldItem;
class OpenCollectionInterface;
class QAbstractButton;
class QComboBox;
class QMenu;
class QTreeWidgetItem;

namespace Ui
{
class MaskLayoutWysiwygWidget;
}

// The mask designer: a modal dialog in which the user lays out the masks of the open collection,
// one at a time. The pages of the mask shown are tabs (a design view and scene each, on one undo
// stack that the field list's commands share); the list beside them holds every item that owns
// record columns, placed on a page or not. Saving turns the pages and the list back into the
// mask and writes its file; the caller brings the database in line once the dialog has closed,
// when everModified() says something changed.
//
// Mask files are outside input: items on pages beyond the last page the designer builds are
// opened unplaced, and a mask whose field codes can't name columns is not opened; both are told.
// A failed save is told and leaves the mask modified, so that nothing is lost without a word.
class MaskLayoutWysiwygWidget : public QDialog, public MaskDesignerInterface
{
    Q_OBJECT
public:
    // The most pages a mask opens with: a page index read from a file beyond it leaves its item
    // on no page.
    static constexpr int maximumPageCount = 50;

    // Opens initialMaskName, or the chooser's first mask when it names none.
    MaskLayoutWysiwygWidget(QWidget *parent, OpenCollectionInterface *collection, const QString &initialMaskName);
    ~MaskLayoutWysiwygWidget() override;

    Ui::MaskLayoutWysiwygWidget *form() const;
    QMenu *othersMenu() const;
    QMenu *fieldsMenu() const;
    bool isModified() const;
    // Something was changed, saved or not, since the dialog opened; never goes back.
    bool everModified() const;
    // Lower case; empty before the first load.
    QString currentMaskName() const;
    const MaskLayoutData &workingMask() const;
    QUndoStack *undoStack();
    void setModified(bool modified);

    // --- Pages (masklayoutwysiwygwidget_pages.cpp) ---
    int currentPageIndex() const;
    void setCurrentPageIndex(int index);
    int pageCount() const;
    // Null when there is no page.
    MaskLayoutWysiwygView *currentPageView() const;
    MaskLayoutWysiwygView *pageView(int index) const;
    void hideInspectors();
    // Every page's scene grows to the mask's size and to every component of every page; a size of
    // -1 stands for 10.
    void updatePagesSize(int width, int height);
    // The mask's page takes that size, and the pages follow; the mask is modified.
    void setPageSize(const QSize &size);
    void updatePageBackground(MaskLayoutWysiwygView *view);

    // --- Fields (masklayoutwysiwygwidget_fields.cpp) ---
    // "WysiDataTabItem" for a tab item's class, "WysiDataCommon" for every other.
    static QString wysiDataClassName(const QString &itemClassName);
    // 40 pixels right and below the scene point the view shows at its top-left corner.
    QPoint newItemPosition(MaskLayoutWysiwygView *view) const;
    // Where a new field, loan or tab item of that size goes on the current page: at start when
    // nothing of the page that holds record columns lies there, else below the lowest of them
    // while the mask's page height allows it, else in the first gap of the page that holds it,
    // else below the lowest on a page grown for it (see pageSizeHolding), else at start.
    QPoint freePlaceOnCurrentPage(const QPoint &start, const QSize &size) const;
    // The mask's page size grown to hold the rectangle with a gap below: to a height the general
    // properties offer, and no taller than their largest. The mask's size when it holds it already.
    QSize pageSizeHolding(const QRect &rect) const;
    MaskListFieldItem *fieldListEntry(const QString &key) const;
    // The components of every page, page 0 first.
    QList<WysiwygComponent *> allComponents() const;
    // The mask's texts, numbers and dates that stand on a page, for the choice of the field that
    // describes a record: an empty entry first, then (label, code) pairs; the mask's description
    // field is made current.
    void fillDescriptionFieldCombo(QComboBox *combo, MaskLayoutData *mask);
    // With growPage, the mask's page grows to hold the field, in the undo step that places it.
    void placeFieldOnCurrentPage(const QPoint &position, const QString &key, bool onTop, bool growPage);
    void removeFieldComponent(const QString &key);

    // MaskDesignerInterface
    ItemRendererContext *rendererContext() override;
    OpenCollectionInterface *collection() const override;
    QStringList usedFieldCodes() const override;
    WysiwygComponent *findComponent(const QString &key, int *page = nullptr) const override;
    void addFieldToList(const QString &xml, int row) override;
    void removeFieldFromList(const QString &key) override;
    void undoRedoFinished() override;

public slots:
    // --- Pages ---
    void addNewTab();
    void onTabCloseRequested(int index);
    void onTabMoved(int from, int to);
    void onTabLabelChanged(const QString &text);
    void updateBgScene();

    // --- Masks (masklayoutwysiwygwidget_masks.cpp) ---
    void refreshMaskList();
    void maskChanged(int index);
    void addNewMask();
    void duplicateCurrentMask();
    void renameCurrentMask();
    void removeMask();
    void onGeneralProperties();
    // With ask, a modified mask is saved only when the user says so; No drops the changes.
    // False when the save failed (and was told): the changes are still there.
    bool saveMask(bool ask);
    bool saveMask();

    // --- Window ---
    void onClickedSystem(QAbstractButton *button);
    void unselectAllWysiwygElement();
    void copy();
    void paste();
    void action_global_Delete();
    void undo();
    void redo();
    void onOperationUndoRedoFinished();
    void accept() override;
    void reject() override;

    // --- Fields ---
    void dropCurrentListField();
    void onItemDoubleClicked(QTreeWidgetItem *item, int column);
    void onFieldClicked(QTreeWidgetItem *item, int column);
    void updateStateFieldUpDown();
    void moveFieldUp();
    void moveFieldDown();
    void onListItemSelectionChanged();
    void onWysiwygSelectionChanged(const QList<WysiwygComponent *> &components, bool rebind);
    void onFieldRemovedFromWysiwygArea(const QString &key);
    void onFieldDropped(const QString &key, const QPointF &scenePos);
    void onFieldDropped(const QString &key);
    void addDecoItem();
    void addTabItem();
    void addLoanItem();
    void addFieldNumber();
    void addFieldImage();
    void addFieldDate();
    void addFieldCheckBox();
    void addFieldRank();
    void addFieldString();
    void addFieldCotation();
    void addFieldEAN();
    void removeField();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // --- Construction ---
    void buildMenus();
    void buildButtonGroups();
    void connectActions();
    void openFirstMask(const QString &initialMaskName);
    void updateSaveButton();
    // The mask and page actions act only while a mask is open.
    void updateMaskActions();
    MaskLayoutFactory *maskFactory() const;
    // The text of the action that sent the running slot; empty for a direct call.
    QString senderActionText() const;

    // --- Masks ---
    // False when the mask was not opened (unknown name, codes that can't name columns, or the
    // changes of the mask shown could not be saved).
    bool loadMask(const QString &name);
    // Why a mask read from a file can't be edited here; empty when it can.
    static QString unusableCodeError(const MaskLayoutData &mask);
    // The items of the pages and the list, in the saved order, appended to the mask: each page's
    // layout-only items, then the list's entries.
    void appendDesignedItems(MaskLayoutData &mask);
    // A new mask file from the mask given its name and title, then the chooser opens it.
    bool createMask(MaskLayoutData &mask, const QString &name, const QString &title);
    // A free name for a new mask: none of the loaded masks' and no file of the mask folder.
    bool isFreeMaskName(const QString &name) const;
    void clearPages();

    // --- Pages ---
    void updateAllPagesSize();

    // --- Fields ---
    // Each design key with the component holding it and that component's page.
    QHash<QString, QPair<WysiwygComponent *, int>> componentsByKey() const;
    QString askNewField(QString *label);
    void addField(const QString &className, const QSize &size);
    void addNewField(const QString &code, MaskLayoutItemData *item);
    // A component for the item on the current page; the item's entry comes first when it has
    // columns and addToList is set, in one undo step with the component, and so does the growth
    // of the mask's page that holds it with growPage.
    void placeItemOnCurrentPage(MaskLayoutItemData *item, bool addToList, bool growPage);
    // Opens the undo step that grows the mask's page to hold rect when growPage is set and it
    // needs it; true when it did (the caller ends it once the item is placed).
    bool beginPlacing(const QRect &rect, bool growPage, const QString &text);
    WysiwygComponent *addItemComponent(MaskLayoutItemData *item, const QPoint *position, bool onTop);
    void updateAddLoanAction();
    // The designer's own selection changes leave the list's selection alone.
    void selectFromDesigner(const std::function<void()> &change);

    std::unique_ptr<Ui::MaskLayoutWysiwygWidget> m_ui;
    ItemRendererContext m_context;
    std::unique_ptr<MaskLayoutData> m_workingMask;
    OpenCollectionInterface *m_collection = nullptr;
    QString m_currentMaskName;
    bool m_selectingFromList = false;
    QUndoStack m_undoStack;
    bool m_modified = false;
    bool m_everModified = false;
    // While a mask is being opened, pages are fitted once at the end, not once per page.
    bool m_loading = false;
    QMenu *m_othersMenu = nullptr;
    QMenu *m_fieldsMenu = nullptr;
};

#endif // MASKLAYOUTWYSIWYGWIDGET_H
