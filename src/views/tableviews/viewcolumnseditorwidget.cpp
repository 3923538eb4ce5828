#include "viewcolumnseditorwidget.h"

#include "bweventfilter.h"
#include "categorysortingdialog.h"
#include "dbfactory.h"
#include "dbtablefactory.h"
#include "dbtablefielddata.h"
#include "dialogseam.h"
#include "tarviskutils.h"
#include "ui_viewcolumnseditorwidget.h"
#include "viewcontrollerinterface.h"
#include "viewsplitterdisplaydata.h"
#include "viewstatemasks.h"

#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace
{

// An entry whose alternatives all leave the field empty ("books/|films/").
bool namesNoField(const QString &entry)
{
    for (const QString &alternative : entry.split(QLatin1Char('|'))) {
        const int slash = alternative.indexOf(QLatin1Char('/'));
        if (slash >= 0 && slash + 1 < alternative.size())
            return false;
        if (slash < 0 && !alternative.isEmpty())
            return false;
    }
    return true;
}

} // namespace

ViewColumnsEditorWidget::ViewColumnsEditorWidget(QWidget *parent)
    : QWidget(parent), m_form(new Ui::ViewColumnsEditorWidget)
{
    m_form->setupUi(this);
    m_form->bt_category_sorting->loadTheme(QStringLiteral(":/customization/views/button-theme-category"));
    m_form->definition_table_view->verticalHeader()->hide();
    const int margin = TarviskUtils::roundedFrameMargin();
    m_form->vlFrameList->setContentsMargins(0, 0, 0, margin);
    m_form->vlFrameList->setSpacing(margin);
    m_form->wFrameList->installEventFilter(this);
    BwEventFilter::instance()->registerWheelEvents(m_form->cb_nb_columns);
    for (int n = 1; n <= 29; ++n)
        m_form->cb_nb_columns->addItem(QString::number(n), n);

    connect(m_form->bt_category_sorting, &QAbstractButton::clicked, this, &ViewColumnsEditorWidget::onCategorySorting);
    connect(m_form->cb_nb_columns, QOverload<int>::of(&QComboBox::activated), this,
            &ViewColumnsEditorWidget::onChangeNbColumns);
    connect(m_form->definition_table_view->verticalScrollBar(), &QScrollBar::valueChanged, m_form->wFrameList,
            QOverload<>::of(&QWidget::update));
}

ViewColumnsEditorWidget::~ViewColumnsEditorWidget()
{
    delete m_form;
}

void ViewColumnsEditorWidget::setDisplayData(ViewControllerInterface *guiProxy, ViewSplitterDisplayData *data,
                                             QStringList *tables)
{
    m_guiProxy = guiProxy;
    m_displayData = data;
    m_tables = tables;
    const int found =
        data ? m_form->cb_nb_columns->findData(data->def_columns_table_view.columnCount, Qt::UserRole, Qt::MatchExactly)
             : -1;
    m_form->definition_table_view->setup(guiProxy, data);
    if (found >= 0)
        m_form->cb_nb_columns->setCurrentIndex(found);
    updateCategorySortingLabel();
}

void ViewColumnsEditorWidget::setTitleVisible(bool visible)
{
    m_form->lLists->setVisible(visible);
}

QVBoxLayout *ViewColumnsEditorWidget::mainLayout() const
{
    return m_form->vlFrameList;
}

QHBoxLayout *ViewColumnsEditorWidget::bottomLayout() const
{
    return m_form->hlCategorySorting;
}

int ViewColumnsEditorWidget::nbColumns() const
{
    return m_form->cb_nb_columns->currentData().toInt();
}

void ViewColumnsEditorWidget::retranslateUi()
{
    m_form->retranslateUi(this);
    // The form's text is the bare caption; the summary of the categories goes back after it.
    updateCategorySortingLabel();
}

void ViewColumnsEditorWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

bool ViewColumnsEditorWidget::commit(bool warn)
{
    if (!m_displayData)
        return false;
    const int n = nbColumns();
    TableViewColumnDefinition &definition = m_displayData->def_columns_table_view;
    definition.columns = m_form->definition_table_view->columns();
    definition.columnCount = n;
    const int stored = definition.columns.size();
    if (m_tables) {
        for (const QString &table : qAsConst(*m_tables)) {
            for (int i = stored; i < n; ++i)
                definition.columns << table + QLatin1Char('/');
        }
    }
    while (definition.columns.size() > n)
        definition.columns.removeLast();

    // Columns left without a field are not the same field twice.
    QStringList named;
    for (const QString &entry : m_form->definition_table_view->columns()) {
        if (!namesNoField(entry))
            named << entry;
    }
    const int distinct = QSet<QString>(named.begin(), named.end()).size();
    if (distinct == named.size())
        return true;
    if (warn) {
        DialogSeam::warning(window(), QString(), tr("You must not define the same field in multiple columns"));
    }
    return false;
}

void ViewColumnsEditorWidget::onChangeNbColumns(int index)
{
    Q_UNUSED(index)
    commit(false);
    m_form->definition_table_view->setup(m_guiProxy, m_displayData);
}

void ViewColumnsEditorWidget::onCategorySorting()
{
    if (!m_displayData || !m_tables)
        return;
    const bool checkable = m_tables->size() == 1;
    const bool checked = m_displayData->maskUsedForDefaultCategoriesFields().isEmpty();
    CategorySortingDialog dialog(window(), m_guiProxy, *m_displayData->categorySortingData(), *m_tables, checkable,
                                 checked);
    dialog.setUsedInGroupedViewVisible(m_displayData->hasGroupedSet());
    if (dialog.exec() != QDialog::Accepted)
        return;

    m_displayData->setMaskUsedForDefaultCategoriesFields(QString());
    CategorySortingData sorting;
    sorting.ascendant = false;
    if (dialog.isCustomSortingEnabled()) {
        const CategorySortingData &chosen = dialog.categorySortingData();
        sorting.setCategories(chosen.categories());
        sorting.ascendant = chosen.ascendant;
        sorting.grouping_format = chosen.grouping_format;
        m_displayData->setCategorySortingData(sorting);
        m_displayData->setMaskUsedForDefaultCategoriesFields(QString());
    } else {
        m_displayData->setCategorySortingData(sorting);
        if (m_tables->size() == 1)
            m_displayData->setMaskUsedForDefaultCategoriesFields(m_tables->first());
    }
    m_form->definition_table_view->updateHeaders(m_displayData);
    updateCategorySortingLabel();
}

void ViewColumnsEditorWidget::updateCategorySortingLabel()
{
    if (!m_tables || m_tables->isEmpty() || !m_displayData)
        return;
    QStringList codes = ViewStateMasks::categoryColumnsForTable(m_displayData, m_guiProxy, nullptr);
    codes.removeAll(QString());
    codes.removeAll(QStringLiteral("-1"));
    QStringList names;
    DBFactory *factory = m_guiProxy ? m_guiProxy->dbFactory() : nullptr;
    const DBTableFactory *tables = factory ? factory->tableFactory() : nullptr;
    for (const QString &code : qAsConst(codes)) {
        DBTableFieldData field;
        if (tables && tables->findField(m_tables->first(), code, &field))
            names << field.displayName();
    }
    const QString summary = names.isEmpty()
                                ? tr("No sorting categories")
                                : QStringLiteral("( ") + names.join(QStringLiteral(", ")) + QStringLiteral(" )");
    m_form->label_category_sorting->setText(tr("Category sorting") + QStringLiteral(" : ") + summary);
}

bool ViewColumnsEditorWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    if (watched == m_form->wFrameList)
        paintFrameList();
    event->accept();
    return true;
}

void ViewColumnsEditorWidget::paintFrameList()
{
    QVBoxLayout *layout = m_form->vlFrameList;
    const QMargins margins = layout->contentsMargins();
    QHeaderView *header = m_form->definition_table_view->verticalHeader();
    QPainter painter(m_form->wFrameList);
    painter.setRenderHint(QPainter::Antialiasing);

    int width = 0;
    if (QAbstractItemModel *model = header->model()) {
        for (int i = 0; i < header->count(); ++i) {
            const QString text = model->headerData(i, header->orientation(), Qt::DisplayRole).toString();
            width = qMax(width, painter.fontMetrics().horizontalAdvance(text) + 10);
        }
    }
    if (margins.left() != width) {
        layout->setContentsMargins(width, margins.top(), margins.right(), margins.bottom());
        m_form->wFrameList->update();
        return;
    }

    const int margin = TarviskUtils::roundedFrameMargin();
    const QRect table = m_form->definition_table_view->geometry();
    const QRect top = m_form->definition_table_view->horizontalHeader()->geometry();
    const QRect names(0, table.top() + top.bottom(), width, (table.height() - top.height()) + margin - 1);
    paintTableNames(&painter, names);
    TarviskUtils::drawRoundedFrameAround(&painter, m_form->definition_table_view, Qt::NoPen,
                                         QBrush(QColor(255, 255, 255, 255)), margin);
}

void ViewColumnsEditorWidget::paintTableNames(QPainter *painter, const QRect &rect)
{
    const int margin = TarviskUtils::roundedFrameMargin();
    painter->save();
    QLinearGradient gradient(rect.left(), rect.top(), rect.left(), rect.bottom());
    gradient.setColorAt(0, QColor(QStringLiteral("#ffffff")));
    gradient.setColorAt(1, QColor(QStringLiteral("#c6c7c9")));
    painter->setBrush(gradient);
    painter->setPen(Qt::NoPen);
    painter->drawRoundedRect(QRect(rect.left(), rect.top(), rect.width() + 2 * margin, rect.height()), margin, margin,
                             Qt::AbsoluteSize);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect.left(), rect.top(), rect.width(), rect.height() - margin), margin, margin);
    painter->setClipPath(clip);

    QHeaderView *header = m_form->definition_table_view->verticalHeader();
    const int first = header->logicalIndexAt(0);
    if (first >= 0) {
        int top = qMax(0, header->sectionViewportPosition(first));
        for (int i = first; i < header->count(); ++i) {
            const int size = header->sectionSize(i);
            paintTableNameSection(painter, QRect(rect.left(), rect.top() + top, rect.width(), size), i);
            top += size;
        }
    }
    painter->restore();
}

void ViewColumnsEditorWidget::paintTableNameSection(QPainter *painter, const QRect &rect, int section)
{
    QHeaderView *header = m_form->definition_table_view->verticalHeader();
    if (header->isSectionHidden(section))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QColor(202, 202, 202));
    painter->setBrush(Qt::NoBrush);
    painter->drawLine(rect.left() + 1, rect.bottom() + 1, rect.right() - 5, rect.bottom() + 1);
    painter->restore();

    if (section < header->count()) {
        QAbstractItemModel *model = header->model();
        const QString text =
            model ? model->headerData(section, header->orientation(), Qt::DisplayRole).toString() : QString();
        painter->save();
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        painter->drawText(QRect(QPoint(rect.left() + 3, rect.top()), QPoint(rect.right(), rect.bottom())),
                          Qt::AlignCenter, text);
        painter->restore();
    }
}
