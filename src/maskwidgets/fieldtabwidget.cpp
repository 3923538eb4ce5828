/*
 * Runs a tabbed field in which one editor and one viewer are shared by all text tabs. The texts
 * live in a list indexed like the item's tabs: loadValue fills it from the record, switchTab moves
 * the editor's text into it before showing another tab, and textValues hands it out by field code.
 * The list lags behind the editor for the current tab, so commitEdits has to run before
 * textValues. Media tabs use a gallery created on first display through the dialogs interface,
 * with a placeholder label when none can be had. Dropped data goes to that gallery or to a
 * downloader.
 */
#include "fieldtabwidget.h"

#include "advancedtexteditwidget.h"
#include "dbrecordsnapshot.h"
#include "downloadmanager.h"
#include "fieldeditordialogsinterface.h"
#include "itemrenderercontext.h"
#include "masklayouttabitemdata.h"
#include "masklayouttabsubitemdata.h"
#include "mediagalleryinterface.h"
#include "readonlytextfield.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

namespace
{

// One map for the whole process, keyed by tab id, so the choice outlives the widget and is shared
// by widgets showing the same item. Being local to the function, it is built on first use.
QMap<QString, int> &rememberedTabs()
{
    static QMap<QString, int> tabs;
    return tabs;
}

// Returned by reference so that the static setter and getter work on the same value; it is 1024
// until the setter is called.
int &imageMaxSize()
{
    static int pixels = 1024;
    return pixels;
}

} // namespace

FieldTabWidget::FieldTabWidget(QWidget *parent) : CommonFieldWidget(parent)
{
    setMargin(0);
    m_editor = new AdvancedTextEditWidget(this);
    m_viewer = new ReadOnlyTextField(this);
    m_viewer->document()->setDocumentMargin(4);
    m_galleryPlaceholder = new QLabel(tr("The media gallery opens only on a record card."), this);
    m_galleryPlaceholder->setAlignment(Qt::AlignCenter);
    m_galleryPlaceholder->setWordWrap(true);
    // Media tabs are painted black with white text.
    QPalette palette = m_galleryPlaceholder->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_galleryPlaceholder->setPalette(palette);
    m_galleryPlaceholder->hide();
    // This signal also fires when the code itself fills the editor, which is why onTextChanged
    // checks m_loading.
    connect(m_editor, &AdvancedTextEditWidget::textChanged, this, &FieldTabWidget::onTextChanged);
    connect(m_editor, &AdvancedTextEditWidget::sig_doubleClick, this, &FieldTabWidget::sig_editModeRequired);
    connect(m_viewer, &ReadOnlyTextField::sig_doubleClick, this, &FieldTabWidget::sig_editModeRequired);
    setAcceptDrops(true);
}

void FieldTabWidget::setGalleryImageMaxSize(int pixels)
{
    imageMaxSize() = pixels;
}

int FieldTabWidget::galleryImageMaxSize()
{
    return imageMaxSize();
}

MaskLayoutTabItemData *FieldTabWidget::tabItem() const
{
    return qobject_cast<MaskLayoutTabItemData *>(itemData());
}

// A negative index and one at or past the tab count both give null, so callers test the pointer
// and need no range check of their own.
const MaskLayoutTabSubItemData *FieldTabWidget::tab(int index) const
{
    MaskLayoutTabItemData *item = tabItem();
    if (!item || index < 0 || index >= item->tabs().size())
        return nullptr;
    return &item->tabs().at(index);
}

bool FieldTabWidget::currentIsMedia() const
{
    const MaskLayoutTabSubItemData *current = tab(m_currentTab);
    return current && current->isMediaTab();
}

// Grows the list with empty texts until the index exists: with 1 text and index 3 it ends with 4.
// It never shortens the list.
void FieldTabWidget::padTexts(int index)
{
    while (m_texts.size() <= index)
        m_texts.append(QString());
}

void FieldTabWidget::applyRendererContext()
{
    if (ItemRendererContext *context = rendererContext())
        m_viewer->setFont(context->theme.valueFont());
}

// Leaves 5 pixels at the left, right and bottom, and 13 under the tab bar. With an inner area of
// 200 by 100 at 0,0 and a bar 20 high, the corners are 5,33 and 194,94, which is 190 by 62 pixels
// because QRect counts both corners.
QRect FieldTabWidget::contentRect() const
{
    MaskLayoutTabItemData *item = tabItem();
    if (!item)
        return QRect();
    const QRect r = innerRect();
    return QRect(QPoint(r.left() + 5, r.top() + item->tabBarHeight() + 13), QPoint(r.right() - 5, r.bottom() - 5));
}

int FieldTabWidget::rememberedTab(const QString &key, int index)
{
    if (index >= 0) {
        rememberedTabs().insert(key, index);
        return index;
    }
    MaskLayoutTabItemData *item = tabItem();
    int remembered = rememberedTabs().value(key, 0);
    // The item may have fewer tabs than when the index was stored: a remembered 4 with 3 tabs
    // becomes 2. Without tabs or item the result is -1, which the next line turns into 0.
    remembered = qMin(remembered, item ? item->tabs().size() - 1 : -1);
    return remembered < 1 ? 0 : remembered;
}

// Replaces all texts with those of the record; what was typed and not yet stored is dropped.
void FieldTabWidget::loadValue(const DBRecordSnapshot &record)
{
    MaskLayoutTabItemData *item = tabItem();
    if (!item)
        return;
    m_currentTab = rememberedTab(item->tabId(), -1);
    showTab(m_currentTab);
    m_texts.clear();
    for (const MaskLayoutTabSubItemData &each : item->tabs()) {
        // Tabs without a text column still get an empty entry, so that a position in m_texts
        // equals the tab's index.
        m_texts.append(each.hasTextColumn() ? record.value(each.columnDescriptor().name()).toString() : QString());
    }
    // Filling the editor emits textChanged; the flag keeps that from being reported as a user's
    // change while in edit mode.
    m_loading = true;
    m_editor->setPlainText(m_texts.value(m_currentTab));
    m_viewer->setText(m_texts.value(m_currentTab));
    m_loading = false;
    updateEditors();
    setToolTip(CommonFieldWidget::displayData(Qt::ToolTipRole).toString());
}

// A tab item holds several texts, so no single value exists; they are read through textValues
// instead.
QVariant FieldTabWidget::value() const
{
    return QVariant();
}

// Brings the current tab's text from the editor into m_texts, the one entry that can be out of
// date.
void FieldTabWidget::commitEdits()
{
    storeCurrentText();
}

QMap<QString, QString> FieldTabWidget::textValues() const
{
    QMap<QString, QString> values;
    MaskLayoutTabItemData *item = tabItem();
    if (!item)
        return values;
    for (int i = 0; i < item->tabs().size(); ++i) {
        const MaskLayoutTabSubItemData &each = item->tabs().at(i);
        if (each.hasTextColumn())
            values.insert(each.fieldCode(), m_texts.value(i));
    }
    return values;
}

// Only switches between the media views; the text editor and viewer are handled by updateEditors.
// It does not change m_currentTab, so callers set that themselves.
void FieldTabWidget::showTab(int index)
{
    const MaskLayoutTabSubItemData *shown = tab(index);
    if (!shown)
        return;
    if (!shown->isMediaTab()) {
        if (m_galleryWidget)
            m_galleryWidget->hide();
        m_galleryPlaceholder->hide();
        return;
    }
    // True on the first media tab shown, and again if the gallery's widget was destroyed since, as
    // gallery() goes by the guarded widget pointer and not by m_gallery.
    if (!gallery()) {
        FieldEditorDialogsInterface *dialogs = fieldEditorDialogs();
        m_gallery = dialogs ? dialogs->createMediaGallery(this, this) : nullptr;
        m_galleryWidget = m_gallery ? m_gallery->galleryWidget() : nullptr;
    }
    if (!gallery()) {
        m_galleryPlaceholder->setGeometry(contentRect());
        m_galleryPlaceholder->show();
        return;
    }
    gallery()->setMode(shown->isGalleryTab() ? 1 : 2);
    m_galleryWidget->setGeometry(contentRect());
    m_galleryWidget->show();
    gallery()->reload();
}

void FieldTabWidget::switchTab(int index)
{
    const MaskLayoutTabSubItemData *next = tab(index);
    MaskLayoutTabItemData *item = tabItem();
    if (!next || !item)
        return;
    // Covers both the tab being left and the one being opened, so the at(index) calls below stay
    // in range even before a record was loaded.
    padTexts(qMax(m_currentTab, index));
    // Must come before the editor is refilled and before m_currentTab changes, otherwise the old
    // tab's text would be lost or land under the new index.
    storeCurrentText();
    if (!next->isMediaTab()) {
        m_loading = true;
        m_editor->setPlainText(m_texts.at(index));
        m_viewer->setText(m_texts.at(index));
        m_loading = false;
    }
    m_currentTab = index;
    rememberedTab(item->tabId(), index);
    showTab(index);
    updateEditors();
}

void FieldTabWidget::storeCurrentText()
{
    const MaskLayoutTabSubItemData *current = tab(m_currentTab);
    if (!current)
        return;
    padTexts(m_currentTab);
    // On a media tab the editor still holds the text of the last text tab, which must not be
    // copied into this tab's entry.
    if (!current->isMediaTab())
        m_texts[m_currentTab] = m_editor->toPlainText();
}

// Brings colours, visibility and read-only state in line with the edit mode and current tab, so it
// has to run after either changes. On a media tab, or without tabs, both text widgets are hidden.
void FieldTabWidget::updateEditors()
{
    if (isEditMode()) {
        QPalette palette = m_editor->palette();
        palette.setBrush(QPalette::All, QPalette::Base, Qt::white);
        palette.setBrush(QPalette::All, QPalette::Text, Qt::black);
        m_editor->setPalette(palette);
        m_editor->setLineWidth(1);
        m_editor->setFrameShape(QFrame::Panel);
    }
    if (ItemRendererContext *context = rendererContext())
        m_viewer->setAppearance(context->theme.valueFont(), context->theme.col_text_value_field,
                                context->theme.col_text_value_field);
    const bool text = tab(m_currentTab) && !currentIsMedia();
    m_loading = true;
    m_editor->setVisible(text && isEditMode());
    m_viewer->setVisible(text && !isEditMode());
    m_editor->setReadOnly(!isEditMode());
    m_loading = false;
    if (gallery())
        gallery()->setReadOnly(!isEditMode());
}

void FieldTabWidget::setEditMode(bool edit)
{
    // The base class goes first because updateEditors reads isEditMode(). That last call also
    // hides the editor or viewer again when a media tab is current.
    CommonFieldWidget::setEditMode(edit);
    m_editor->setVisible(edit);
    m_viewer->setVisible(!edit);
    updateEditors();
}

void FieldTabWidget::setEditMode()
{
    setEditMode(true);
}

void FieldTabWidget::onTextChanged()
{
    if (isEditMode() && !m_loading)
        emit modified();
}

void FieldTabWidget::mousePressEvent(QMouseEvent *event)
{
    MaskLayoutTabItemData *item = tabItem();
    // Tab rectangles are relative to the inner area, so the click is moved into the same
    // coordinates before the test.
    const QPoint pos = event->pos() - innerRect().topLeft();
    if (item && pos.y() < item->tabBarHeight()) {
        for (int i = 0; i < item->tabs().size(); ++i) {
            // A click on the tab already open is not consumed here and goes on to the base class.
            if (item->tabRect(i, m_currentTab, false, rendererContext()).contains(pos) && i != m_currentTab) {
                switchTab(i);
                update();
                return;
            }
        }
    }
    CommonFieldWidget::mousePressEvent(event);
}

void FieldTabWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!isEditMode()) {
        if (!tab(m_currentTab))
            return;
        emit sig_editModeRequired();
    }
    QWidget::mouseDoubleClickEvent(event);
}

void FieldTabWidget::paintEvent(QPaintEvent *)
{
    MaskLayoutTabItemData *item = tabItem();
    if (!item)
        return;
    QPainter painter(this);
    item->paintTabs(&painter, innerRect(), m_currentTab, false, rendererContext());
}

void FieldTabWidget::resizeEvent(QResizeEvent *event)
{
    CommonFieldWidget::resizeEvent(event);
    const QRect content = contentRect();
    m_editor->setGeometry(content);
    m_viewer->setGeometry(content);
    m_galleryPlaceholder->setGeometry(content);
    if (m_galleryWidget)
        m_galleryWidget->setGeometry(content);
}

void FieldTabWidget::contextMenuEvent(QContextMenuEvent *event)
{
    const MaskLayoutTabSubItemData *current = tab(m_currentTab);
    // The menu needs a selected medium: an index below 0 means there is none.
    if (!current || !current->isMediaTab() || !gallery() || gallery()->currentMediaIndex() < 0)
        return;
    QMenu menu(this);
    // The actions capture this plain pointer; they run inside menu.exec, before this method
    // returns.
    MediaGalleryInterface *media = gallery();
    if (isEditMode())
        menu.addAction(tr("Delete"), [media] { media->deleteCurrentMedia(); });
    if (current->isGalleryTab())
        menu.addAction(tr("Image in fullscreen"), [media] { media->showImageViewer(); });
    if (current->isFilesTab())
        menu.addAction(tr("Open File"), [media] { media->openFile(); });
    menu.exec(event->globalPos());
}

void FieldTabWidget::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (isEditMode() && currentIsMedia() && (data->hasUrls() || data->hasImage()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FieldTabWidget::dropEvent(QDropEvent *event)
{
    if (!isEditMode() || !currentIsMedia())
        return;
    const QMimeData *data = event->mimeData();
    // Local means that there are URLs and all use the file scheme. One web address among files, or
    // a bare image without URLs, sends the whole drop to the downloader.
    bool local = data->hasUrls();
    for (const QUrl &url : data->urls()) {
        if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) {
            local = false;
            break;
        }
    }
    if (!gallery()) {
        event->ignore();
        tellNotAvailable(tr("The media gallery"));
        return;
    }
    if (!local) {
        // The downloader is made at the first such drop and reused; later drops are appended to
        // it. The guarded pointer lets a new one be made if it was destroyed.
        if (!m_downloader) {
            m_downloader = new DownloadManager(this);
            m_downloader->setMaximumImageSize(galleryImageMaxSize());
            m_downloader->setDestinationFolder(gallery()->currentFolder());
            connect(m_downloader, &DownloadManager::fileDownloaded, this, [this] {
                // Downloads finish later, when the gallery may be gone, so it is looked up again
                // here.
                if (MediaGalleryInterface *media = gallery())
                    media->attachedFieldsUpdated();
            });
            m_downloader->show();
        }
        m_downloader->append(data);
        event->acceptProposedAction();
        return;
    }
    event->ignore();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    gallery()->addDroppedFiles(data->urls(), mapToGlobal(event->pos()));
    QApplication::restoreOverrideCursor();
}
