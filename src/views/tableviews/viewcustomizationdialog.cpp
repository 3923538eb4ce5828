#include "viewcustomizationdialog.h"

#include "applicationsettings.h"
#include "bweventfilter.h"
#include "collectionwidget.h"
#include "dbrequestinfo.h"
#include "dbsearchcontext.h"
#include "dialogseam.h"
#include "generalutil.h"
#include "gui_actionfilterinterface.h"
#include "sqlmodel.h"
#include "systemutil.h"
#include "ui_viewcustomizationdialog.h"
#include "viewcontrollerinterface.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewdisplayfactory.h"
#include "viewpanel.h"
#include "viewstatemasks.h"

#include <QButtonGroup>
#include <QHideEvent>
#include <QIcon>
#include <QPainter>
#include <QTimer>

namespace
{

// The view-type list's entries, in list order, with their pictures.
const struct {
    int type;
    const char *icon;
} viewTypeEntries[] = {{ViewDisplayData::Table, ":/customization/views/view_table.png"},
                       {ViewDisplayData::Thumbnails, ":/customization/views/view_grid.png"},
                       {ViewDisplayData::CoverFlow, ":/customization/views/view_coverflow.png"}};

} // namespace

ViewCustomizationDialog::ViewCustomizationDialog(QWidget *parent, ViewControllerInterface *guiProxy,
                                                 const DBRequestInfo *shownColumns)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_form(new Ui_ViewCustomizationDialog)
    , m_guiProxy(guiProxy)
{
    m_form->setupUi(this);
    m_form->ttbTop->setWindow(this);
    m_form->vlInfos->setAlignment(m_form->lFiltersIcon, Qt::AlignCenter);

    connect(m_form->tbbBottom->addButton(tr("Cancel")), &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_form->tbbBottom->addButton(tr("Ok")), &QAbstractButton::clicked, this, &ViewCustomizationDialog::accept);

    m_arrowTimer = new QTimer(this);
    m_arrowTimer->setInterval(5);
    m_arrowTimer->setSingleShot(true);
    connect(m_arrowTimer, &QTimer::timeout, this, &ViewCustomizationDialog::updateViewArrow);

    const DBSearchContext *request = m_guiProxy ? m_guiProxy->currentSearchContext() : nullptr;
    QString title = tr("Customize main view");
    if (request && joinGuiIds(request->elements()) == QLatin1String("$web_import")) {
        title += QStringLiteral(" ( ") +
                 QCoreApplication::translate("GUI_actionFilter", "Latest items added on collection") +
                 QStringLiteral(" )");
    }
    setWindowTitle(title);
    DBTableFactory *tables = m_guiProxy ? m_guiProxy->tableFactory() : nullptr;
    if (request && tables)
        m_tables = request->tables(tables);
    ViewDisplayFactory *factory = m_guiProxy ? m_guiProxy->viewDisplayFactory() : nullptr;
    if (request && factory)
        m_savedState = factory->viewSplitterDisplayDataForRequest(*request);
    if (m_savedState)
        m_workingState.copyFrom(m_savedState);
    foldInColumnOrder(shownColumns);
    m_form->wFrameBottom->setDisplayData(m_guiProxy, &m_workingState, &m_tables);
    m_currentView = -1;

    BwEventFilter::instance()->registerWheelEvents(m_form->cb_nb_views);
    for (int n = 1; n <= 3; ++n)
        m_form->cb_nb_views->addItem(QString::number(n), n);
    connect(m_form->cb_is_categorized_view, &QCheckBox::toggled, this,
            &ViewCustomizationDialog::onToogleCategorization);
    connect(m_form->cb_nb_views, QOverload<int>::of(&QComboBox::activated), this,
            &ViewCustomizationDialog::onChangeNbViews);

    m_viewButtons = new QButtonGroup(this);
    m_viewButtons->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        auto *button = findChild<StylizedButton *>(QStringLiteral("bt_view_%1").arg(i));
        if (!button)
            continue;
        button->loadTheme(QStringLiteral(":/customization/views/button-theme-view"));
        button->setReadableTextColors(viewButtonTextColors());
        button->setTextMargin(30);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        button->setFont(font);
        button->setAdjustToContents(true);
        button->setText(tr("View n %1").arg(i + 1));
        m_viewButtons->addButton(button);
        connect(button, &QAbstractButton::toggled, this, &ViewCustomizationDialog::onToogleViewButton);
    }

    const int count = m_workingState.viewDisplayDataSets().size();
    m_form->cb_nb_views->setCurrentIndex(count - 1);
    updateViewButtons(count);
    showView(0);
    showRequestElements();
    m_arrowTimer->start();

    GeneralUtil::restoreWindowGeometry(this, ApplicationSettings::instance()->profile()->geo_view_layout_editor,
                                       QRect(), -1);
}

// Meant for a dark button face; the theme's pictures decide where they would not read.
QMap<StylizedButton::States, QColor> ViewCustomizationDialog::viewButtonTextColors()
{
    return {{StylizedButton::Normal, Qt::white},
            {StylizedButton::Hovered, Qt::white},
            {StylizedButton::Pressed, Qt::black},
            {StylizedButton::Focused, Qt::white},
            {StylizedButton::Disabled, QColor(135, 135, 135)}};
}

ViewCustomizationDialog::~ViewCustomizationDialog()
{
    delete m_form;
}

bool ViewCustomizationDialog::customizeCurrentView(ViewControllerInterface *guiProxy, ViewPanel *panel)
{
    if (!guiProxy || !panel)
        return false;
    guiProxy->closeWebImportAndCard();
    panel->saveViewsState();
    bool accepted = false;
    {
        ViewCustomizationDialog dialog(panel, guiProxy, &panel->context()->model->requestInfo());
        // The views point into the saved state that "Ok" replaces: they go before it does.
        dialog.m_beforeSaving = [panel] {
            if (CollectionWidget *views = panel->collectionWidget())
                views->clear();
        };
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted)
        guiProxy->sendViewRequest(true, QString());
    return accepted;
}

void ViewCustomizationDialog::showRequestElements()
{
    const DBSearchContext *request = m_guiProxy ? m_guiProxy->currentSearchContext() : nullptr;
    QList<GUI_actionFilterInterface *> elements;
    if (request)
        elements = request->elements();
    const QStringList labels = request ? request->elementLabels() : QStringList();
    const QString tip = labels.join(QLatin1Char('\n'));

    const QSize side = m_form->lFiltersIcon->size();
    const QColor background(0x3e, 0x3d, 0x40);
    OpenCollectionInterface *collection = m_guiProxy ? m_guiProxy->openCollection() : nullptr;
    QPixmap picture;
    if (elements.size() == 1) {
        picture = elements.first()->panelIcon(collection, background, QRect(QPoint(), side)).pixmap(side);
    } else if (elements.size() > 1) {
        // Several elements: their pictures overlap from the top left towards the bottom right.
        picture = QPixmap(side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        const int shown = qMin(3, int(elements.size()));
        const int step = 12;
        const QSize each(side.width() - step * (shown - 1), side.height() - step * (shown - 1));
        for (int i = 0; i < shown; ++i) {
            const QPixmap one = elements.at(i)->panelIcon(collection, background, QRect(QPoint(), each)).pixmap(each);
            painter.drawPixmap(i * step, i * step, one);
        }
    }
    m_form->lFiltersIcon->setPixmap(picture);
    m_form->lFiltersIcon->setToolTip(tip);

    const int indent = qMax(0, m_form->lFilters->indent());
    const QMargins margins = m_form->vlInfos->contentsMargins();
    const int width = m_form->wFrameTop3->maximumWidth() - 2 * margins.left() - 2 * indent;
    const QString first = labels.value(0);
    m_form->lFilters->setText(QFontMetrics(m_form->lFilters->font()).elidedText(first, Qt::ElideRight, width));
    m_form->lFilters->setToolTip(tip);
    m_form->lFilters->setVisible(labels.size() == 1);
}

void ViewCustomizationDialog::showNormalOrShowMaximized()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void ViewCustomizationDialog::hideEvent(QHideEvent *event)
{
    // The title bar's rectangle leaves out the shadow margin it adds around the dialog.
    ApplicationSettings::instance()->profile()->geo_view_layout_editor = m_form->ttbTop->windowGeometryToSave();
    QDialog::hideEvent(event);
}

void ViewCustomizationDialog::onToogleViewButton(bool checked)
{
    if (checked) {
        const QString name = sender() ? sender()->objectName() : QString();
        if (!name.isEmpty())
            showView(name.right(1).toInt());
    }
    m_arrowTimer->start();
}

void ViewCustomizationDialog::onChangeNbViews(int index)
{
    const int count = m_form->cb_nb_views->itemData(index).toInt();
    m_workingState.setViewDisplayDataSetCount(count);
    updateViewButtons(count);
    if (m_currentView >= count)
        showView(0);
    m_arrowTimer->start();
}

void ViewCustomizationDialog::showView(int index)
{
    storeCurrentView();
    m_currentView = index;
    const QList<ViewDisplayDataSet *> sets = m_workingState.viewDisplayDataSets();
    if (index < 0 || index >= sets.size())
        return;
    ViewDisplayDataSet *set = sets.at(index);
    const bool grouped = set->isGrouped();
    m_form->list_type_view->clear();
    for (const auto &entry : viewTypeEntries) {
        auto *item = new QListWidgetItem(m_form->list_type_view);
        item->setData(Qt::UserRole, entry.type);
        item->setData(Qt::DisplayRole, ViewDisplayData::typeName(entry.type));
        item->setData(Qt::DecorationRole, QPixmap::fromImage(SystemUtil::readImage(QLatin1String(entry.icon))));
        item->setData(Qt::CheckStateRole, set->hasViewOfType(entry.type) ? Qt::Checked : Qt::Unchecked);
    }
    fitTypeList();
    m_form->cb_is_categorized_view->setChecked(grouped);
    onToogleCategorization(grouped);
    if (auto *button = findChild<StylizedButton *>(QStringLiteral("bt_view_%1").arg(index)))
        button->setChecked(true);
}

// Long type names (some languages) wrap at their spaces: the list is as wide as the widest
// entry with its longest word, so that no name is cut at the dialog's width.
void ViewCustomizationDialog::fitTypeList()
{
    QListWidget *list = m_form->list_type_view;
    const QFontMetrics metrics(list->font());
    int widest = 0, longestWord = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QString name = list->item(i)->text();
        widest = qMax(widest, metrics.horizontalAdvance(name));
        for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longestWord = qMax(longestWord, metrics.horizontalAdvance(word));
    }
    const int whole = list->sizeHintForColumn(0);
    const int chrome = 2 * list->frameWidth() + 2 * list->spacing();
    // At most the width the whole names ask, at least what their longest words ask.
    list->setMinimumWidth(qMin(list->maximumWidth(), whole - (widest - longestWord) + chrome));
}

void ViewCustomizationDialog::storeCurrentView()
{
    const QList<ViewDisplayDataSet *> sets = m_workingState.viewDisplayDataSets();
    if (m_currentView < 0 || m_currentView >= sets.size())
        return;
    ViewDisplayDataSet *set = sets.at(m_currentView);
    const bool grouped = m_form->cb_is_categorized_view->isChecked();
    set->setGrouped(grouped);
    QList<int> types;
    for (int i = 0; i < m_form->list_type_view->count(); ++i) {
        QListWidgetItem *item = m_form->list_type_view->item(i);
        if (item->checkState() == Qt::Checked)
            types << item->data(Qt::UserRole).toInt();
    }
    if (types.isEmpty())
        types = {ViewDisplayData::CoverFlow, ViewDisplayData::Thumbnails, ViewDisplayData::Table};
    if (grouped)
        types.removeAll(ViewDisplayData::Table);
    for (int type : qAsConst(types))
        set->viewDisplayData(type, true);
    for (ViewDisplayData *view : set->viewDisplayDatas()) {
        if (!types.contains(view->typeView()))
            set->removeViewDisplayData(view->typeView());
    }
}

void ViewCustomizationDialog::onToogleCategorization(bool grouped)
{
    if (m_currentView < 0 || m_currentView >= m_workingState.viewDisplayDataSets().size())
        return;
    for (int i = 0; i < m_form->list_type_view->count(); ++i) {
        QListWidgetItem *item = m_form->list_type_view->item(i);
        if (item->data(Qt::UserRole).toInt() != ViewDisplayData::Table)
            continue;
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        if (!grouped)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
    }
    storeCurrentView();
}

void ViewCustomizationDialog::updateViewButtons(int count)
{
    const QList<QAbstractButton *> buttons{m_form->bt_view_0, m_form->bt_view_1, m_form->bt_view_2};
    for (int i = 0; i < buttons.size(); ++i)
        buttons.at(i)->setVisible(i < count);
    const int spacing = count == 2 ? 9 : (count == 3 ? 6 : 3);
    m_form->vlFramePreview->setSpacing(spacing);
    m_form->vlFramePreview->setContentsMargins(24, spacing, 8, spacing);
    m_arrowTimer->start();
}

void ViewCustomizationDialog::updateViewArrow()
{
    QAbstractButton *button = m_viewButtons->checkedButton();
    if (!button)
        return;
    const QPoint global = button->parentWidget()->mapToGlobal(button->geometry().topLeft());
    const QPoint local = m_form->wArrow->mapFromGlobal(global);
    m_form->lArrow->move(0, local.y());
    m_form->lArrow->resize(m_form->wArrow->width(), button->height());
}

void ViewCustomizationDialog::foldInColumnOrder(const DBRequestInfo *shownColumns)
{
    QList<ViewDisplayData *> tableViews;
    for (ViewDisplayDataSet *set : m_workingState.viewDisplayDataSets())
        tableViews << set->viewDisplayDatasOfType(ViewDisplayData::Table);
    if (tableViews.isEmpty() || !shownColumns)
        return;
    const QList<int> order = tableViews.first()->order_table_view_columns;
    const int n = order.size();
    const DBRequestInfo &info = *shownColumns;
    if (info.columnCount() != n)
        return;

    const TableViewColumnDefinition &definition = m_workingState.def_columns_table_view;
    QStringList folded;
    QList<int> taken;
    for (int k : order) {
        int p = -1;
        for (const QString &table : qAsConst(m_tables)) {
            const QStringList codes = definition.columnsForTable(table);
            const QString name = info.columnNameOf(table, k);
            if (!name.isEmpty() && codes.contains(name))
                p = codes.indexOf(name);
        }
        if (p >= 0 && p < definition.columns.size()) {
            folded << definition.columns.at(p);
            taken << p;
        }
    }
    if (folded.isEmpty())
        return;
    // Columns the table does not show (empty ones, fields of removed mask items) stay, behind.
    for (int p = 0; p < definition.columns.size(); ++p) {
        if (!taken.contains(p))
            folded << definition.columns.at(p);
    }
    m_workingState.def_columns_table_view.columns = folded;
    QList<int> identity;
    for (int i = 0; i < n; ++i)
        identity << i;
    for (ViewDisplayData *view : qAsConst(tableViews))
        view->order_table_view_columns = identity;
}

void ViewCustomizationDialog::accept()
{
    if (!m_form->wFrameBottom->commit(true))
        return;
    storeCurrentView();

    bool anyGrouped = false;
    bool tableKept = false;
    const QList<ViewDisplayDataSet *> sets = m_workingState.viewDisplayDataSets();
    for (int i = sets.size() - 1; i >= 0; --i) {
        ViewDisplayDataSet *set = sets.at(i);
        if (set->isGrouped())
            anyGrouped = true;
        if (set->viewDisplayDatas().isEmpty())
            set->viewDisplayData(ViewDisplayData::Thumbnails, true);
        if (set->hasViewOfType(ViewDisplayData::Table)) {
            if (tableKept) {
                set->removeViewDisplayData(ViewDisplayData::Table);
                if (set->viewDisplayDatas().isEmpty())
                    set->viewDisplayData(ViewDisplayData::Thumbnails, true);
            }
            tableKept = true;
        }
        set->sortViews();
    }

    if (anyGrouped && ViewStateMasks::categoryColumnsForTable(&m_workingState, m_guiProxy, nullptr).isEmpty()) {
        DialogSeam::warning(this, QString(), tr("You have to set sorting categories in order to have grouped view"));
        return;
    }
    // The copy makes new view sets, which know no shown view: each pane keeps the type it
    // shows when it still offers it.
    QList<int> shownTypes;
    if (m_savedState) {
        for (ViewDisplayDataSet *set : m_savedState->viewDisplayDataSets()) {
            const QList<ViewDisplayData *> views = set->viewDisplayDatas();
            const int shown = set->currentViewIndex();
            shownTypes << (shown >= 0 && shown < views.size() ? views.at(shown)->typeView() : -1);
        }
    }
    if (m_beforeSaving)
        m_beforeSaving();
    if (m_savedState) {
        m_savedState->copyFrom(&m_workingState);
        const QList<ViewDisplayDataSet *> sets = m_savedState->viewDisplayDataSets();
        for (int i = 0; i < sets.size() && i < shownTypes.size(); ++i) {
            if (shownTypes.at(i) >= 0 && sets.at(i)->hasViewOfType(shownTypes.at(i)))
                sets.at(i)->setCurrentViewIndex(sets.at(i)->indexOfViewOfType(shownTypes.at(i)));
        }
    }
    QDialog::accept();
}
