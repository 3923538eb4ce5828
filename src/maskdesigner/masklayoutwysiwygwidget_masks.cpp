// The designer's masks: the chooser, opening a mask onto the pages and the list, saving them
// back into it, and the new, renamed, duplicated and removed masks.
#include "masklayoutwysiwygwidget.h"

#include "debuglog.h"
#include "ui_masklayoutwysiwygwidget.h"

#include "dbfactory.h"
#include "dialogseam.h"
#include "maskgeneralpropertiesdialog.h"
#include "maskitemdump.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "masklistfielditem.h"
#include "newmaskdialog.h"
#include "opencollectioninterface.h"
#include "wysidatacommon.h"
#include "wysiwygcomponent.h"
#include "xmlobjectmappingregistry.h"

#include <QAction>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace
{

void selectChooserEntry(QComboBox *chooser, const QString &name)
{
    const QSignalBlocker blocker(chooser);
    const int index = chooser->findData(name);
    if (index >= 0)
        chooser->setCurrentIndex(index);
}

// The label of an item for the user: its label, else its design key.
QString shownName(const MaskLayoutItemData &item)
{
    const QString label = item.label();
    return label.isEmpty() ? item.identifier() : label;
}

} // namespace

void MaskLayoutWysiwygWidget::openFirstMask(const QString &initialMaskName)
{
    refreshMaskList();
    // Only now: filling the chooser opens nothing.
    connect(m_ui->cb_mask, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MaskLayoutWysiwygWidget::maskChanged);
    int index = m_ui->cb_mask->currentIndex();
    if (!initialMaskName.isEmpty()) {
        const int initial = m_ui->cb_mask->findData(initialMaskName.toLower());
        if (initial >= 0)
            index = initial;
    }
    if (index >= 0)
        maskChanged(index);
    updateMaskActions();
    updateStateFieldUpDown();
}

void MaskLayoutWysiwygWidget::refreshMaskList()
{
    QComboBox *chooser = m_ui->cb_mask;
    const QSignalBlocker blocker(chooser);
    const QString current = chooser->currentData().toString();
    chooser->clear();
    if (MaskLayoutFactory *masks = maskFactory()) {
        for (const MaskLayoutData *mask : masks->masks()) {
            // A title changed here shows before it is saved.
            const bool shown = mask->name() == m_workingMask->name();
            chooser->addItem((shown ? m_workingMask.get() : mask)->title(false), mask->name());
        }
    }
    const int index = chooser->findData(current);
    if (index >= 0)
        chooser->setCurrentIndex(index);
}

void MaskLayoutWysiwygWidget::maskChanged(int index)
{
    const QString name = index >= 0 ? m_ui->cb_mask->itemData(index).toString() : QString();
    loadMask(name);
}

QString MaskLayoutWysiwygWidget::unusableCodeError(const MaskLayoutData &mask)
{
    for (const MaskLayoutItemData *item : mask.items()) {
        QStringList codes;
        if (!item->fieldCode().isEmpty())
            codes << item->fieldCode();
        if (const auto *tabs = qobject_cast<const MaskLayoutTabItemData *>(item))
            codes << tabs->textFieldCodes();
        for (const QString &code : qAsConst(codes)) {
            if (!MaskLayoutItemData::isValidFieldCode(code))
                return tr("The mask \"%1\" holds the field code \"%2\", which can't name a column: the mask can't be "
                          "edited here.")
                    .arg(mask.title(true), code);
        }
    }
    return QString();
}

bool MaskLayoutWysiwygWidget::loadMask(const QString &name)
{
    // The changes of the mask shown are saved or dropped first; a save that failed keeps it.
    if (m_modified && !saveMask(true)) {
        selectChooserEntry(m_ui->cb_mask, m_workingMask->name());
        return false;
    }
    m_currentMaskName = name;
    MaskLayoutFactory *masks = maskFactory();
    const MaskLayoutData *source = masks ? masks->mask(name) : nullptr;
    if (!source)
        return false;
    // Field codes become columns and SQL: a file's codes must pass the rule before anything here
    // can write them back.
    const QString refusal = unusableCodeError(*source);
    if (!refusal.isEmpty()) {
        DialogSeam::information(this, QString(), refusal);
        m_currentMaskName = m_workingMask->name();
        selectChooserEntry(m_ui->cb_mask, m_currentMaskName);
        return false;
    }

    m_workingMask = std::make_unique<MaskLayoutData>();
    m_workingMask->copyFrom(source);
    m_workingMask->setName(source->name());
    m_context.theme.copyFrom(&m_workingMask->theme());

    // A page index from the file beyond the pages the designer builds leaves its item on no page.
    int highest = -1;
    QStringList unplaced;
    const QList<MaskLayoutItemData *> items = m_workingMask->items();
    for (MaskLayoutItemData *item : items) {
        if (item->placement() >= maximumPageCount) {
            unplaced << shownName(*item);
            item->setPlacement(-1);
        }
        highest = qMax(highest, item->placement());
    }
    const int labels = qMin<int>(m_workingMask->pageLabels().size(), maximumPageCount);
    const int pages = qMax(2, qMax(highest + 1, labels));

    m_loading = true;
    clearPages();
    for (int i = 0; i < pages; ++i)
        addNewTab();
    setCurrentPageIndex(0);
    selectChooserEntry(m_ui->cb_mask, m_currentMaskName);
    updateBgScene();
    m_ui->listFields->clear();

    for (MaskLayoutItemData *item : items) {
        if (item->hasColumns()) {
            auto *entry = new MaskListFieldItem();
            entry->setXmlData(MaskItemDump::dump(*item));
            m_ui->listFields->addTopLevelItem(entry);
        }
        MaskLayoutWysiwygView *view = item->isPlaced() ? pageView(item->placement()) : nullptr;
        if (!view)
            continue;
        const QString className = wysiDataClassName(QString::fromLatin1(item->className()));
        std::unique_ptr<XmlObjectMapping> object(XmlObjectMappingRegistry::create(className));
        auto *record = qobject_cast<WysiDataCommon *>(object.get());
        std::unique_ptr<MaskLayoutItemData> copy = MaskItemDump::rebuild(MaskItemDump::dump(*item));
        if (!record || !copy)
            continue;
        record->geometry = item->geometry();
        record->setItemData(copy.release());
        view->maskScene()->createComponent(className, record->toXml(QStringLiteral("dump"), true, false), true,
                                           QString(), false);
    }
    m_loading = false;
    updatePagesSize(m_workingMask->size().width(), m_workingMask->size().height());
    m_undoStack.clear();
    setModified(false);
    m_ui->swInspector->setCurrentIndex(0);
    updateMaskActions();
    updateStateFieldUpDown();

    if (!unplaced.isEmpty()) {
        DialogSeam::information(
            this, QString(),
            tr("The mask \"%1\" puts these items on pages beyond page %2: %3. They are on no page now: the fields "
               "wait in the list to be placed again, the other items are left out when the mask is saved.")
                .arg(m_workingMask->title(true))
                .arg(maximumPageCount)
                .arg(unplaced.join(QStringLiteral(", "))));
    }
    return true;
}

bool MaskLayoutWysiwygWidget::saveMask()
{
    return saveMask(false);
}

bool MaskLayoutWysiwygWidget::saveMask(bool ask)
{
    if (ask && m_modified) {
        const QMessageBox::StandardButton answer =
            DialogSeam::question(this, QString(), tr("Do want to save change in current mask ?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            setModified(false);
            return true;
        }
    }
    qCDebug(tarviskDiagnostics) << " saveMask";
    MaskLayoutFactory *masks = maskFactory();
    // Without a mask there is nothing to write: a nameless mask would be a file without a table.
    if (!masks || m_workingMask->name().isEmpty())
        return true;
    m_workingMask->clearItems();
    appendDesignedItems(*m_workingMask);
    QString error;
    if (!masks->saveMask(m_workingMask.get(), &error)) {
        if (error.isEmpty())
            error = tr("the collection's mask folder can't be written.");
        DialogSeam::warning(this, QString(),
                            tr("The mask \"%1\" can't be saved: %2").arg(m_workingMask->title(true), error));
        return false;
    }
    masks->reload();
    setModified(false);
    return true;
}

void MaskLayoutWysiwygWidget::appendDesignedItems(MaskLayoutData &mask)
{
    QVector<GuiLocalizedSring> &labels = mask.pageLabels();
    while (labels.size() < pageCount())
        labels.append(GuiLocalizedSring());
    const QHash<QString, QPair<WysiwygComponent *, int>> placed = componentsByKey();
    QSet<QString> listed;
    for (int j = 0; j < m_ui->listFields->topLevelItemCount(); ++j)
        listed.insert(static_cast<MaskListFieldItem *>(m_ui->listFields->topLevelItem(j))->fieldKey());

    for (int i = 0; i < pageCount(); ++i) {
        // A title the tab shows from another language's entry is not copied into this language's.
        if (labels[i].displayText() != m_ui->tabWidget->tabText(i))
            labels[i].setText(m_ui->tabWidget->tabText(i));
        MaskLayoutWysiwygScene *scene = pageView(i) ? pageView(i)->maskScene() : nullptr;
        if (!scene)
            continue;
        scene->updateComponentsZOrder(true);
        // In stacking order, so that one mask always gives the same file.
        QList<WysiwygComponent *> components = scene->components();
        std::stable_sort(components.begin(), components.end(), [](WysiwygComponent *a, WysiwygComponent *b) {
            return a->data()->geometry.z < b->data()->geometry.z;
        });
        for (WysiwygComponent *component : qAsConst(components)) {
            const auto *record = qobject_cast<WysiDataCommon *>(component->data());
            const MaskLayoutItemData *item = record ? record->itemData() : nullptr;
            // A listed item is the list's to write, also when it owns no column any more (a tab
            // item whose text tabs all went): once is enough. An item that has no entry is
            // written here, also when it owns columns now (a tab item given a text tab on the
            // page): the list would not write it at all.
            if (!item || listed.contains(item->identifier()))
                continue;
            std::unique_ptr<MaskLayoutItemData> copy = MaskItemDump::rebuild(MaskItemDump::dump(*item));
            if (!copy)
                continue;
            copy->geometry() = record->geometry;
            copy->setRelevance(-1);
            copy->setPlacement(i);
            mask.appendItem(copy.release());
        }
    }

    for (int j = 0; j < m_ui->listFields->topLevelItemCount(); ++j) {
        const auto *entry = static_cast<MaskListFieldItem *>(m_ui->listFields->topLevelItem(j));
        std::unique_ptr<MaskLayoutItemData> item = MaskItemDump::rebuild(entry->xmlData());
        if (!item)
            continue;
        const QPair<WysiwygComponent *, int> found = placed.value(item->identifier());
        const auto *record = found.first ? qobject_cast<WysiDataCommon *>(found.first->data()) : nullptr;
        if (record && record->itemData()) {
            item->copyFrom(record->itemData());
            item->geometry() = record->geometry;
            item->setPlacement(found.second);
            item->setRelevance(j);
        } else {
            item->setPlacement(-1);
            item->setRelevance(-1);
        }
        mask.appendItem(item.release());
    }
}

bool MaskLayoutWysiwygWidget::isFreeMaskName(const QString &name) const
{
    MaskLayoutFactory *masks = maskFactory();
    if (!masks || masks->mask(name))
        return false;
    // A file the factory refused to load is still the user's: a new mask never writes over it.
    return !QFileInfo::exists(masks->maskFolderPath() + name + QStringLiteral(".xml"));
}

bool MaskLayoutWysiwygWidget::createMask(MaskLayoutData &mask, const QString &name, const QString &title)
{
    MaskLayoutFactory *masks = maskFactory();
    if (!masks)
        return false;
    if (!isFreeMaskName(name)) {
        DialogSeam::information(this, QString(), tr("A mask named \"%1\" exists already.").arg(name));
        return false;
    }
    mask.setName(name);
    mask.setTitle(title);
    QString error;
    if (!masks->saveMask(&mask, &error)) {
        if (error.isEmpty())
            error = tr("the collection's mask folder can't be written.");
        DialogSeam::warning(this, QString(), tr("The mask \"%1\" can't be saved: %2").arg(title, error));
        return false;
    }
    masks->reload();
    m_everModified = true;
    refreshMaskList();
    loadMask(name);
    return true;
}

void MaskLayoutWysiwygWidget::renameCurrentMask()
{
    if (m_workingMask->name().isEmpty())
        return;
    NewMaskDialog dialog(this, false, m_workingMask->title(true), m_collection, false);
    dialog.setWindowTitle(senderActionText());
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_workingMask->setTitle(dialog.maskName());
    refreshMaskList();
    setModified(true);
}

void MaskLayoutWysiwygWidget::duplicateCurrentMask()
{
    if (m_workingMask->name().isEmpty())
        return;
    NewMaskDialog dialog(this, true, m_workingMask->title(true), m_collection, false);
    dialog.setWindowTitle(senderActionText());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The copy is made of what the pages and the list hold now, unsaved changes included.
    MaskLayoutData copy;
    copy.copyFrom(m_workingMask.get());
    copy.clearItems();
    appendDesignedItems(copy);
    createMask(copy, DBFactory::normalizeSqlName(dialog.maskName()), dialog.maskName());
}

void MaskLayoutWysiwygWidget::addNewMask()
{
    if (!maskFactory())
        return;
    NewMaskDialog dialog(this, true, QString(), m_collection, true);
    dialog.setWindowTitle(senderActionText());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString templatePath = dialog.maskTemplate();
    QFile file(templatePath);
    MaskLayoutData mask;
    if (!file.open(QIODevice::ReadOnly) ||
        !mask.fromXml(QString::fromUtf8(file.readAll()), QStringLiteral("mask"), nullptr)) {
        DialogSeam::information(nullptr, QString(), QStringLiteral("can't read ") + templatePath);
        return;
    }
    // A template is a file like any other: its codes must name columns.
    const QString refusal = unusableCodeError(mask);
    if (!refusal.isEmpty()) {
        DialogSeam::information(this, QString(), refusal);
        return;
    }
    createMask(mask, DBFactory::normalizeSqlName(dialog.maskName()), dialog.maskName());
}

void MaskLayoutWysiwygWidget::removeMask()
{
    const QString name = m_ui->cb_mask->currentData().toString();
    MaskLayoutFactory *masks = maskFactory();
    if (name.isEmpty() || !masks)
        return;
    if (DialogSeam::question(this, QString(), tr("Do want to remove current mask ?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The factory refuses a name that can't name a table: nothing outside the collection goes.
    if (!masks->removeMask(m_collection->dbFactory(), name)) {
        DialogSeam::information(this, QString(), tr("The mask \"%1\" can't be removed.").arg(name));
        return;
    }
    // The mask shown is gone with its unsaved changes: no question about them, and nothing
    // that a later save could write back.
    if (name == m_workingMask->name()) {
        clearPages();
        m_ui->listFields->clear();
        m_undoStack.clear();
        m_workingMask = std::make_unique<MaskLayoutData>();
        m_currentMaskName.clear();
        setModified(false);
    }
    masks->reload();
    m_everModified = true;
    refreshMaskList();
    loadMask(m_ui->cb_mask->currentData().toString());
    updateMaskActions();
    updateStateFieldUpDown();
}

void MaskLayoutWysiwygWidget::onGeneralProperties()
{
    if (m_workingMask->name().isEmpty())
        return;
    MaskGeneralPropertiesDialog dialog(this, m_collection, m_workingMask.get(), this);
    QString title;
    if (const auto *widget = qobject_cast<const QWidget *>(sender()))
        title = widget->toolTip();
    else if (const auto *action = qobject_cast<const QAction *>(sender()))
        title = action->toolTip();
    dialog.setWindowTitle(title);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // A category sorting accepted in its own dialog is in the mask already, whatever became of
    // this one: the mask is changed.
    if (!accepted) {
        if (dialog.categorySortingChanged())
            setModified(true);
        return;
    }
    m_context.theme.copyFrom(&m_workingMask->theme());
    updateAllPagesSize();
    updateBgScene();
    // The items paint with the theme.
    for (int i = 0; i < pageCount(); ++i) {
        if (MaskLayoutWysiwygView *view = pageView(i))
            view->maskScene()->update();
    }
    setModified(true);
    refreshMaskList();
}
