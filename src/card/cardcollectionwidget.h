#ifndef CARDCOLLECTIONWIDGET_H
#define CARDCOLLECTIONWIDGET_H

#include "cardcollectionwidgetinterface.h"
#include "cardfielddialogs.h"
#include "dbrecordsnapshot.h"
#include "itemrenderercontext.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class CardCollectionToolbar;
class CardFaceTabWidget;
class CommonFieldWidget;
class CardControllerInterface;
class QPropertyAnimation;
class QStackedWidget;
class TarviskTitleBar;

// The record card: a frameless tool window over the collection's central widget that shows
// one record laid out by the mask of its table, one page (face) at a time, edits it and
// saves it through the controller's undo stack. Hiding it keeps it; its pages are rebuilt
// at the next show. Reached only through CardCollectionProxy.
//
// A save that the database refuses leaves the card modified on the record it had; a record
// that can't be read back is not shown, so no blank card can be saved over it.
class CardCollectionWidget : public QWidget, public CardCollectionWidgetInterface
{
    Q_OBJECT

public:
    // Whether the views hear of a record the save inserts; an update always reaches them.
    enum class SaveNotice { Quiet, Notify };
    // Insert stores the record as a new row; Update writes it over its row, or inserts a
    // record that never reached the database.
    enum class SaveMode { Update, Insert };

    CardCollectionWidget(QWidget *host, CardControllerInterface *guiProxy);
    ~CardCollectionWidget() override;

    // What the field editors see of the card.
    QWidget *cardWidget() override { return this; }
    ItemRendererContext *rendererContext() override { return &m_context; }
    bool isCreationMode() const override { return m_creationMode; }
    const DBRecordSnapshot &currentSnapshot() const override { return m_record; }
    FieldEditorDialogsInterface *fieldEditorDialogs() override { return &m_fieldDialogs; }

    CardControllerInterface *guiProxy() const { return m_guiProxy; }
    bool isEditMode() const { return m_editMode; }
    bool isModified() const { return m_modified; }
    int pageCount() const { return m_pageCount; }
    QStringList pageTitles() const { return m_pageTitles; }
    QStackedWidget *pages() const { return m_pages; }
    CardCollectionToolbar *toolbar() const { return m_toolbar; }
    CardFaceTabWidget *faceTabs() const { return m_faceTabs; }
    TarviskTitleBar *titleBar() const { return m_titleBar; }
    // The name of a page without a title ("Recto", "Verso", "Page 3" ...).
    QString defaultPageName(int index) const;
    // The field editors in the mask's item order.
    QList<CommonFieldWidget *> fieldWidgets() const { return m_fields; }

    void hideCard();
    void showFace(int index);
    void fitToPage(const QSize &pageSize);
    void refreshControls();
    void loadRecord(const DBRecordSnapshot &record);
    void buildCard(const DBRecordSnapshot &record);
    // The next record lays the card out afresh, from its mask as the factory holds it then.
    void forgetMaskLayout() { m_lastMaskName.clear(); }

public slots:
    void setModified(bool modified);
    void setModified() { setModified(true); }
    void flipCard();
    void setEditMode(bool edit);
    void setEditMode() { setEditMode(true); }
    void setReadOnlyMode() { setEditMode(false); }
    // True when a save was attempted; stop comes back set when the save did not happen.
    bool confirmSave(bool *stop);
    bool confirmSave() { return confirmSave(nullptr); }
    // True when the record was stored.
    bool saveCard(SaveNotice notice, SaveMode mode);
    // The tool bar's save button.
    void saveCard() { saveCard(SaveNotice::Notify, SaveMode::Update); }
    void showCard(const DBRecordSnapshot &record);
    // The integer is unused; it keeps the slot's signature.
    void createNewCard(const DBRecordSnapshot &record, int unused = 0);
    void setVisible(bool visible) override;
    void setVisible() { setVisible(true); }
    // Stores the size of the record's attached files and bumps its modification counter.
    // False (and reported) when the database refused.
    bool updateSizeAttachedFiles(bool notify) override;
    bool updateSizeAttachedFiles() { return updateSizeAttachedFiles(false); }
    void onFinishFaddingClose();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // The first card of the process is centred over its host, every later one opens where
    // the user left a card; all stay inside the screen's available area.
    void place();
    void keepInsideScreen();
    // Over its main window, which the window system then keeps it above.
    void keepAboveMainWindow();
    // The collected values of the fields, page by page; false when one refused its value
    // (it is then marked and its page shown).
    bool collectValues(DBRecordSnapshot &edited, QStringList &columns);
    bool insertRecord(DBRecordSnapshot &edited, SaveNotice notice);
    bool updateRecord(DBRecordSnapshot &edited, const QStringList &columns);
    void setMatchesView(DBRecordSnapshot &record) const;
    void showError(const QString &text);

    TarviskTitleBar *m_titleBar = nullptr;
    CardCollectionToolbar *m_toolbar = nullptr;
    CardFaceTabWidget *m_faceTabs = nullptr;
    QWidget *m_host = nullptr;
    bool m_editMode = false;
    bool m_modified = false;
    QPointer<QPropertyAnimation> m_fadeAnimation;
    CardControllerInterface *m_guiProxy = nullptr;
    DBRecordSnapshot m_record;
    int m_pageCount = 0;
    bool m_creationMode = false;
    CardFieldDialogs m_fieldDialogs;
    QStackedWidget *m_pages = nullptr;
    QStringList m_pageTitles;
    ItemRendererContext m_context;
    bool m_loading = false;
    QString m_lastMaskName;
    QList<CommonFieldWidget *> m_fields;
    bool m_placed = false;

    static bool s_firstShowDone;
    // Where the last card shown was left, once a card has been shown.
    static QPoint s_lastPlace;
};

#endif // CARDCOLLECTIONWIDGET_H
