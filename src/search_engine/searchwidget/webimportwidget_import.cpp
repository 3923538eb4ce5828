// The web import window's list of items to import and the import itself.
#include "webimportwidget.h"

#include "guiproxy.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "searchresultproxymodel.h"
#include "searchwidgetmodel.h"
#include "stylizedbutton.h"
#include "webimporter.h"
#include "webpictureloader.h"

#include <QComboBox>
#include <QTimer>

namespace
{
// Role under which column 0 of an import item keeps its whole result, so that the item outlives
// the result list it was picked from. It must differ from PictureUrlRole, which is stored on the
// same column.
constexpr int resultRole = Qt::UserRole + 1;
} // namespace

// The view's selection is in rows of the sorted and filtered proxy; the rows returned are those of
// m_model. Sorting them makes the items enter the import list in the model's order, not in that of
// the clicks: rows 7 then 2 come back as 2, 7.
QList<int> WebImportWidget::chosenResultRows() const
{
    QList<int> rows;
    const QModelIndexList chosen = tvResults->selectionModel()->selectedRows(SearchWidgetModel::TitleColumn);
    for (const QModelIndex &index : chosen) {
        const int row = m_proxyModel->mapToSource(index).row();
        if (row >= 0 && !rows.contains(row))
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void WebImportWidget::add_clicked()
{
    const QList<int> rows = chosenResultRows();
    QStringList refused;
    for (int row : rows) {
        const AbstractSearchResult &result = m_model->result(row);
        // False means only that no mask can hold the result; one already in the list returns true
        // and is not reported.
        if (!addToImportList(result, m_model->pictureUrl(row)))
            refused << SearchWidgetModel::roleValue(result, SearchWidgetModel::TitleRole).toString();
    }
    if (!refused.isEmpty())
        showError(tr("No mask of this collection can hold %1.").arg(refused.join(QStringLiteral(", "))));
    updateButtons();
}

QString WebImportWidget::defaultTarget(const QStringList &masks, const AbstractSearchResult &result) const
{
    if (masks.contains(m_preferedTable))
        return m_preferedTable;
    // The mask of the result's own kind, else of the category searched, else the first.
    MaskLayoutFactory *factory = m_proxy ? m_proxy->maskFactory() : nullptr;
    // The wanted kind is the outer loop, so its order outranks that of the masks: a last mask of
    // the result's own kind wins over a first mask that merely fits the category searched. An
    // empty kind matches nothing.
    for (const QString &wanted : {result.thematic(), currentThematic(), m_preferedThematic}) {
        for (const QString &name : masks) {
            const MaskLayoutData *mask = factory ? factory->mask(name) : nullptr;
            if (mask && !wanted.isEmpty() && mask->thematic().compare(wanted, Qt::CaseInsensitive) == 0)
                return name;
        }
    }
    return masks.value(0);
}

// Also called by finishListing() when a code's look-up gives exactly one result. Returns false,
// adding nothing, when no mask fits.
bool WebImportWidget::addToImportList(const AbstractSearchResult &result, const QUrl &pictureUrl)
{
    const QStringList masks = targetMasks(result);
    if (masks.isEmpty())
        return false;
    // A result already waiting is not listed twice.
    for (int i = 0; i < twImport->topLevelItemCount(); ++i)
        if (twImport->topLevelItem(i)->data(0, resultRole).value<AbstractSearchResult>() == result)
            return true;
    // The driver is the one that found the result, not the one now chosen in the combo, which may
    // have changed since.
    const int type = result.variantTreeValue(QStringLiteral("#BackendType")).toInt();
    const AbstractSearchDriver *driver = m_engine->driver(type);
    auto *item = new QTreeWidgetItem(twImport);
    item->setText(0, SearchWidgetModel::roleValue(result, SearchWidgetModel::TitleRole).toString());
    item->setText(1, driver ? driver->name() : QString());
    item->setData(0, resultRole, QVariant::fromValue(result));
    item->setData(0, SearchWidgetModel::PictureUrlRole, pictureUrl);
    // A picture still on its way is not in the cache: pictures_loaded() sets the icon later,
    // finding the item by the address stored above.
    const QImage picture = m_pictures->cached(pictureUrl);
    if (!picture.isNull())
        item->setIcon(0,
                      QIcon(QPixmap::fromImage(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
    auto *combo = new QComboBox(twImport);
    MaskLayoutFactory *factory = m_proxy ? m_proxy->maskFactory() : nullptr;
    for (const QString &name : masks) {
        const MaskLayoutData *mask = factory ? factory->mask(name) : nullptr;
        // The title is what the user reads; the mask's name goes in as data, which findData()
        // below and import_clicked() rely on.
        combo->addItem(mask ? mask->title(true) : name, name);
    }
    // findData() gives -1 for a name that is not in the combo; qMax turns that into the first
    // mask.
    combo->setCurrentIndex(qMax(0, combo->findData(defaultTarget(masks, result))));
    twImport->setItemWidget(item, 2, combo);
    updateButtons();
    return true;
}

void WebImportWidget::remove_clicked()
{
    const QList<QTreeWidgetItem *> chosen = twImport->selectedItems();
    // Deleting an item takes it out of the tree; the loop runs over a separate list of pointers,
    // which that does not change.
    for (QTreeWidgetItem *item : chosen)
        delete item;
    updateButtons();
}

// Builds one entry per item from what addToImportList() stored on it, with the table now chosen in
// its combo. The items stay in the list while the import runs and are cleared by
// importer_finished() only on success.
void WebImportWidget::import_clicked()
{
    if (m_engine->isBusy() || m_importer->isRunning() || m_ending)
        return;
    QList<WebImporter::Entry> entries;
    for (int i = 0; i < twImport->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = twImport->topLevelItem(i);
        WebImporter::Entry entry;
        entry.result = item->data(0, resultRole).value<AbstractSearchResult>();
        entry.driver = m_engine->driver(entry.result.variantTreeValue(QStringLiteral("#BackendType")).toInt());
        if (auto *combo = qobject_cast<QComboBox *>(twImport->itemWidget(item, 2)))
            entry.table = combo->currentData().toString();
        entry.pictureUrl = item->data(0, SearchWidgetModel::PictureUrlRole).toUrl();
        // An entry needs both the driver that found it and a table to go into; one lacking either
        // is left out.
        if (entry.driver && !entry.table.isEmpty())
            entries.append(entry);
    }
    if (m_importer->start(entries)) {
        lStatus->setText(tr("Importing..."));
        updateButtons();
    }
}

void WebImportWidget::importer_finished(bool imported, const QStringList &tables)
{
    updateButtons();
    // The list is left as it was, so that the user can try again.
    if (!imported) {
        lStatus->setText(m_ending ? QString() : tr("Nothing was imported."));
        return;
    }
    // Stored before importFinished() is emitted, as its receivers read importedTables() to learn
    // where records were written.
    m_importedTables = tables;
    twImport->clear();
    lStatus->setText(tr("The items were imported."));
    // Needed again after the first call: the list is empty now, which disables the import button.
    updateButtons();
    emit importFinished();
    // Codes that arrived during the import were held back by processCodes().
    QTimer::singleShot(0, this, &WebImportWidget::processCodes);
}
