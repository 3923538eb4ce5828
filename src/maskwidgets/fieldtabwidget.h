#ifndef FIELDTABWIDGET_H
#define FIELDTABWIDGET_H

#include "commonfieldwidget.h"

#include "advancedtexteditwidget.h"
#include "downloadmanager.h"
#include "readonlytextfield.h"

#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QStringList>

class MaskLayoutTabItemData;
class MaskLayoutTabSubItemData;
class MediaGalleryInterface;

// The card's widget of a tab item: its tab bar, and under it the current tab's content: a
// text tab's text (a read-only view with links, an editor in edit mode) or the record's
// gallery or files. It keeps every text tab's text while the user moves between tabs; the
// card stores them (textValues) when it saves. Each tab item reopens on the tab last chosen.
// An item without tabs shows an empty bar and nothing else.
class FieldTabWidget : public CommonFieldWidget
{
    Q_OBJECT
public:
    explicit FieldTabWidget(QWidget *parent = nullptr);

    void applyRendererContext() override;
    void loadValue(const DBRecordSnapshot &record) override;
    QVariant value() const override;
    void commitEdits() override;

    // Each text tab's field code with its text.
    QMap<QString, QString> textValues() const;
    QRect contentRect() const;
    int currentTab() const { return m_currentTab; }
    AdvancedTextEditWidget *editor() const { return m_editor; }
    ReadOnlyTextField *viewer() const { return m_viewer; }
    // Null while no gallery was made, or once it is gone.
    MediaGalleryInterface *gallery() const { return m_galleryWidget ? m_gallery : nullptr; }
    // Shown on a media tab while the gallery is not available.
    QLabel *galleryPlaceholder() const { return m_galleryPlaceholder; }
    DownloadManager *downloader() const { return m_downloader; }

    void showTab(int index);
    void switchTab(int index);
    void storeCurrentText();
    void updateEditors();
    // With an index of 0 or more, stores it for the key; with a negative one, answers the
    // tab last chosen for the key (0 when none), within the item's tabs.
    int rememberedTab(const QString &key, int index);

    // The largest side of a downloaded picture, from the application settings (-1: unscaled).
    static void setGalleryImageMaxSize(int pixels);
    static int galleryImageMaxSize();

public slots:
    void setEditMode(bool edit) override;
    void setEditMode();
    void onTextChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    MaskLayoutTabItemData *tabItem() const;
    // The tab at the index; null outside the item's tabs (an item may have none).
    const MaskLayoutTabSubItemData *tab(int index) const;
    bool currentIsMedia() const;
    void padTexts(int index);

    int m_currentTab = 0;
    QPointer<AdvancedTextEditWidget> m_editor;
    QPointer<ReadOnlyTextField> m_viewer;
    MediaGalleryInterface *m_gallery = nullptr;
    QPointer<QWidget> m_galleryWidget;
    QPointer<QLabel> m_galleryPlaceholder;
    QStringList m_texts;
    bool m_loading = false;
    QPointer<DownloadManager> m_downloader;
};

#endif // FIELDTABWIDGET_H
