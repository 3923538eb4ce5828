#include "abstractwkwidget.h"
#include "applicationsettings.h"
#include "collectionwidget.h"
#include "dbrequestinfo.h"
#include "dbrequesttableinfo.h"
#include "dialoganswerer.h"
#include "fakeactionfilter.h"
#include "modaldriver.h"
#include "panelfixture.h"
#include "stylizedbutton.h"
#include "tableviewdefinitionwidget.h"
#include "tarvisktitlebar.h"
#include "testsupport.h"
#include "viewcolumnseditorwidget.h"
#include "viewcustomizationdialog.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewpanel.h"
#include "viewsplitterdisplaydata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

namespace
{

using Types = QList<int>;
const int Cover = ViewDisplayData::CoverFlow;
const int Grid = ViewDisplayData::Thumbnails;
const int Table = ViewDisplayData::Table;

Types typesOf(const ViewDisplayDataSet *set)
{
    Types types;
    for (const ViewDisplayData *view : set->viewDisplayDatas())
        types << view->typeView();
    return types;
}

QList<Types> typesOf(const ViewSplitterDisplayData *state)
{
    QList<Types> all;
    for (const ViewDisplayDataSet *set : state->viewDisplayDataSets())
        all << typesOf(set);
    return all;
}

} // namespace

class TestViewCustomizationDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnTheSavedViews();
    void numberOfViews();
    void viewWithoutTypes_data();
    void viewWithoutTypes();
    void groupingDropsTheTable();
    void normalisingAtOk_data();
    void normalisingAtOk();
    void shownViewsKept_data();
    void shownViewsKept();
    void groupingNeedsCategories();
    void cancelWritesNothing();
    void geometryIsKept();
    void title();
    void requestElements_data();
    void requestElements();
    void columnOrderFoldIn_data();
    void columnOrderFoldIn();
    void customizingThePanel_data();
    void customizingThePanel();
    void translatedNamesFit_data();
    void translatedNamesFit();
    void viewButtonsRead_data();
    void viewButtonsRead();
    void columnChoicesShowWhole_data();
    void columnChoicesShowWhole();

private:
    ViewSplitterDisplayData *saved(const QList<Types> &sets, const QList<int> &grouped = {})
    {
        return m_fixture->state(sets, grouped, ViewTestCollection::Creator, QStringLiteral("books"));
    }
    template <typename T> T *child(QWidget *dialog, const char *name)
    {
        return dialog->findChild<T *>(QLatin1String(name));
    }
    void chooseViews(ViewCustomizationDialog &dialog, int count)
    {
        auto *box = child<QComboBox>(&dialog, "cb_nb_views");
        box->setCurrentIndex(count - 1);
        emit box->activated(count - 1);
    }
    void showView(ViewCustomizationDialog &dialog, int index)
    {
        auto *button = dialog.findChild<QAbstractButton *>(QStringLiteral("bt_view_%1").arg(index));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void checkType(ViewCustomizationDialog &dialog, int type, bool checked)
    {
        auto *list = child<QListWidget>(&dialog, "list_type_view");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == type)
                list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    QAbstractButton *barButton(QWidget *dialog, const QString &text)
    {
        for (QAbstractButton *button : child<QWidget>(dialog, "tbbBottom")->findChildren<QAbstractButton *>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    PanelFixture *m_fixture = nullptr;
    FakeActionFilter *m_element = nullptr;
};

void TestViewCustomizationDialog::init()
{
    m_fixture = new PanelFixture;
    QVERIFY(m_fixture->isReady());
    m_element = new FakeActionFilter("books", "My books");
    m_element->filterData().setTables({"books"});
    m_fixture->proxy.request.elements() = {m_element};
    ApplicationSettings::instance()->profile()->geo_view_layout_editor = QRect();
}

void TestViewCustomizationDialog::cleanup()
{
    delete m_fixture;
    delete m_element;
    m_fixture = nullptr;
    m_element = nullptr;
}

void TestViewCustomizationDialog::opensOnTheSavedViews()
{
    saved({{Cover, Grid}, {Table}});
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(child<QComboBox>(&dialog, "cb_nb_views")->currentText(), QString("2"));
    QVERIFY(!child<QWidget>(&dialog, "bt_view_0")->isHidden());
    QVERIFY(!child<QWidget>(&dialog, "bt_view_1")->isHidden());
    QVERIFY(child<QWidget>(&dialog, "bt_view_2")->isHidden());
    auto *preview = child<QWidget>(&dialog, "wFramePreview");
    auto *layout = qobject_cast<QVBoxLayout *>(preview->layout());
    QCOMPARE(layout->spacing(), 9);
    QCOMPARE(layout->contentsMargins(), QMargins(24, 9, 8, 9));
    QCOMPARE(dialog.currentView(), 0);
    auto *first = child<QAbstractButton>(&dialog, "bt_view_0");
    QVERIFY(first->isChecked());
    QCOMPARE(first->text(), QString("View n 1"));
    auto *list = child<QListWidget>(&dialog, "list_type_view");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), Table);
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(list->item(1)->checkState(), Qt::Checked);
    QCOMPARE(list->item(2)->checkState(), Qt::Checked);

    // The arrow stands beside the checked button, and follows the next one.
    auto *arrow = child<QLabel>(&dialog, "lArrow");
    auto *arrowColumn = child<QWidget>(&dialog, "wArrow");
    auto besideOf = [&](QWidget *button) { return arrowColumn->mapFromGlobal(button->mapToGlobal(QPoint(0, 0))).y(); };
    QTRY_COMPARE(arrow->y(), besideOf(first));
    QCOMPARE(arrow->height(), first->height());
    auto *second = child<QAbstractButton>(&dialog, "bt_view_1");
    showView(dialog, 1);
    QCOMPARE(dialog.currentView(), 1);
    QTRY_COMPARE(arrow->y(), besideOf(second));
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    dialog.grab().save(QDir::temp().filePath("tarvisk-customize-views.png"));
}

void TestViewCustomizationDialog::numberOfViews()
{
    ViewSplitterDisplayData *state = saved({{Cover}, {Table}});
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    dialog.show();
    showView(dialog, 1);
    chooseViews(dialog, 1);
    QCOMPARE(typesOf(dialog.workingState()), (QList<Types>{{Cover}}));
    QCOMPARE(dialog.currentView(), 0);
    QVERIFY(child<QAbstractButton>(&dialog, "bt_view_0")->isChecked());
    QVERIFY(child<QWidget>(&dialog, "bt_view_1")->isHidden());

    chooseViews(dialog, 3);
    showView(dialog, 2);
    checkType(dialog, Table, true);
    showView(dialog, 1);
    chooseViews(dialog, 1);
    chooseViews(dialog, 3);
    // Views 2 and 3 come back empty: the earlier settings are gone.
    const QList<ViewDisplayDataSet *> sets = dialog.workingState()->viewDisplayDataSets();
    QCOMPARE(sets.size(), 3);
    QVERIFY(sets.at(1)->viewDisplayDatas().isEmpty());
    QVERIFY(sets.at(2)->viewDisplayDatas().isEmpty());
    QCOMPARE(child<QVBoxLayout>(&dialog, "vlFramePreview")->spacing(), 6);

    // Never shown, the new views hold only a thumbnail grid after "Ok".
    DialogAnswerer answers;
    QTest::mouseClick(barButton(&dialog, "Ok"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(typesOf(state), (QList<Types>{{Cover}, {Grid}, {Grid}}));
}

void TestViewCustomizationDialog::viewWithoutTypes_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<Types>("types");
    QTest::newRow("plain") << false << Types{Cover, Grid, Table};
    QTest::newRow("grouped") << true << Types{Cover, Grid};
}

void TestViewCustomizationDialog::viewWithoutTypes()
{
    QFETCH(bool, grouped);
    QFETCH(Types, types);
    saved({{Cover}, {}}, grouped ? QList<int>{1} : QList<int>{});
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    dialog.show();
    showView(dialog, 1);
    ViewDisplayDataSet *set = dialog.workingState()->viewDisplayDataSets().at(1);
    QCOMPARE(typesOf(set), types);
    auto *list = child<QListWidget>(&dialog, "list_type_view");
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->checkState(), Qt::Unchecked);
    showView(dialog, 0);
    QCOMPARE(typesOf(set), types);
}

void TestViewCustomizationDialog::groupingDropsTheTable()
{
    ViewSplitterDisplayData *state = saved({{Grid, Table}});
    state->viewDisplayDataSets().first()->viewDisplayData(Table)->order_table_view_columns = {1, 0};
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    dialog.show();
    auto *grouping = child<QCheckBox>(&dialog, "cb_is_categorized_view");
    auto *list = child<QListWidget>(&dialog, "list_type_view");
    QListWidgetItem *table = list->item(0);
    QTest::mouseClick(grouping, Qt::LeftButton);
    QVERIFY(grouping->isChecked());
    QVERIFY(!(table->flags() & Qt::ItemIsEnabled));
    QCOMPARE(table->checkState(), Qt::Checked);
    ViewDisplayDataSet *set = dialog.workingState()->viewDisplayDataSets().first();
    QCOMPARE(typesOf(set), (Types{Grid}));
    QVERIFY(set->isGrouped());

    QTest::mouseClick(grouping, Qt::LeftButton);
    QVERIFY(table->flags() & Qt::ItemIsEnabled);
    QCOMPARE(typesOf(set), (Types{Grid, Table}));
    // A new table view: the earlier column order is not restored.
    QVERIFY(set->viewDisplayData(Table)->order_table_view_columns.isEmpty());
}

void TestViewCustomizationDialog::normalisingAtOk_data()
{
    QTest::addColumn<QList<Types>>("sets");
    QTest::addColumn<QList<Types>>("after");
    QTest::newRow("two tables, the last keeps it")
        << QList<Types>{{Table}, {Table, Grid}} << QList<Types>{{Grid}, {Grid, Table}};
    QTest::newRow("table with others") << QList<Types>{{Table, Grid, Cover}, {Grid}, {Cover, Table}}
                                       << QList<Types>{{Cover, Grid}, {Grid}, {Cover, Table}};
    QTest::newRow("sorted") << QList<Types>{{Table, Cover, Grid}} << QList<Types>{{Cover, Grid, Table}};
}

void TestViewCustomizationDialog::normalisingAtOk()
{
    QFETCH(QList<Types>, sets);
    QFETCH(QList<Types>, after);
    ViewSplitterDisplayData *state = saved(sets);
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    dialog.show();
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(typesOf(state), after);
}

void TestViewCustomizationDialog::shownViewsKept_data()
{
    QTest::addColumn<QList<Types>>("sets");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("thumbnails sorted behind the cover flow")
        << QList<Types>{{Grid, Cover}, {Table}} << QList<int>{0, 0} << QList<int>{1, 0};
    QTest::newRow("none chosen") << QList<Types>{{Cover, Grid}} << QList<int>{-1} << QList<int>{-1};
    QTest::newRow("a table the last view takes")
        << QList<Types>{{Table, Grid}, {Table}} << QList<int>{0, 0} << QList<int>{-1, 0};
}

void TestViewCustomizationDialog::shownViewsKept()
{
    QFETCH(QList<Types>, sets);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, after);
    ViewSplitterDisplayData *state = saved(sets);
    for (int i = 0; i < shown.size(); ++i)
        state->viewDisplayDataSets().at(i)->setCurrentViewIndex(shown.at(i));
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    dialog.show();
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QList<int> current;
    for (const ViewDisplayDataSet *set : state->viewDisplayDataSets())
        current << set->currentViewIndex();
    QCOMPARE(current, after);
}

void TestViewCustomizationDialog::groupingNeedsCategories()
{
    ViewSplitterDisplayData *state = saved({{Grid}, {Cover}}, {1});
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    dialog.show();
    DialogAnswerer answers;
    QTest::mouseClick(barButton(&dialog, "Ok"), Qt::LeftButton);
    QCOMPARE(answers.messageTexts(), QStringList{"You have to set sorting categories in order to have grouped view"});
    QVERIFY(answers.messages().first().title.isEmpty());
    QVERIFY(dialog.isVisible());
    QVERIFY(state->viewDisplayDataSets().at(1)->isGrouped());

    showView(dialog, 1);
    QTest::mouseClick(child<QCheckBox>(&dialog, "cb_is_categorized_view"), Qt::LeftButton);
    answers.clear();
    QTest::mouseClick(barButton(&dialog, "Ok"), Qt::LeftButton);
    QVERIFY(answers.messages().isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!state->viewDisplayDataSets().at(1)->isGrouped());

    // With the mask's default categories (books group by author) the grouping passes.
    state->viewDisplayDataSets().at(1)->setGrouped(true);
    state->setMaskUsedForDefaultCategoriesFields("books");
    ViewCustomizationDialog second(&m_fixture->window, &m_fixture->proxy);
    second.accept();
    QCOMPARE(second.result(), int(QDialog::Accepted));
    QVERIFY(answers.messages().isEmpty());
}

void TestViewCustomizationDialog::cancelWritesNothing()
{
    ViewSplitterDisplayData *state = saved({{Grid, Table}});
    state->def_columns_table_view.columns = QStringList{"books/title"};
    state->def_columns_table_view.columnCount = 1;
    ModalDriver driver;
    driver.queue([&](QWidget *widget) {
        auto *dialog = qobject_cast<ViewCustomizationDialog *>(widget);
        chooseViews(*dialog, 3);
        QTest::mouseClick(child<QCheckBox>(dialog, "cb_is_categorized_view"), Qt::LeftButton);
        auto *count = child<QComboBox>(dialog, "cb_nb_columns");
        count->setCurrentIndex(4);
        emit count->activated(4);
        QTest::mouseClick(barButton(dialog, "Cancel"), Qt::LeftButton);
    });
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(driver.seen(), QStringList{"ViewCustomizationDialog"});
    QCOMPARE(typesOf(state), (QList<Types>{{Grid, Table}}));
    QVERIFY(!state->viewDisplayDataSets().first()->isGrouped());
    QCOMPARE(state->def_columns_table_view.columns, QStringList{"books/title"});
    QCOMPARE(state->def_columns_table_view.columnCount, 1);
}

void TestViewCustomizationDialog::geometryIsKept()
{
    saved({{Grid}});
    QRect kept;
    {
        ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.move(40, 30);
        dialog.resize(700, 520);
        dialog.reject();
        kept = ApplicationSettings::instance()->profile()->geo_view_layout_editor;
    }
    QVERIFY(!kept.isNull());
    ViewCustomizationDialog again(&m_fixture->window, &m_fixture->proxy);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(ApplicationSettings::instance()->profile()->geo_view_layout_editor, kept);
    again.reject();
    QCOMPARE(ApplicationSettings::instance()->profile()->geo_view_layout_editor, kept);
}

void TestViewCustomizationDialog::title()
{
    saved({{Grid}});
    {
        ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
        QCOMPARE(dialog.windowTitle(), QString("Customize main view"));
    }
    FakeActionFilter webImport("$web_import");
    m_fixture->proxy.request.elements() = {&webImport};
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    QCOMPARE(dialog.windowTitle(), QString("Customize main view ( Latest items added on collection )"));
    m_fixture->proxy.request.elements() = {m_element};
}

void TestViewCustomizationDialog::requestElements_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("labelShown");
    QTest::newRow("one") << QStringList{"A rather long label that cannot fit in the information frame"} << true << true;
    QTest::newRow("several") << QStringList{"Books", "Films", "Music"} << true << false;
    QTest::newRow("none") << QStringList{} << false << false;
}

void TestViewCustomizationDialog::requestElements()
{
    QFETCH(QStringList, labels);
    QFETCH(bool, icon);
    QFETCH(bool, labelShown);
    QList<FakeActionFilter *> elements;
    QList<GUI_actionFilterInterface *> request;
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < labels.size(); ++i) {
        elements << new FakeActionFilter(QStringLiteral("e%1").arg(i), labels.at(i), colours.at(i));
        elements.last()->filterData().setTables({"books"});
        request << elements.last();
    }
    m_fixture->proxy.request.elements() = request;
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    dialog.show();
    auto *picture = child<QLabel>(&dialog, "lFiltersIcon");
    auto *label = child<QLabel>(&dialog, "lFilters");
    QCOMPARE(!picture->pixmap().isNull(), icon);
    QCOMPARE(label->isVisible(), labelShown);
    QCOMPARE(picture->toolTip(), labels.join('\n'));
    QCOMPARE(label->toolTip(), labels.join('\n'));
    if (labelShown) {
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= 170);
    }
    if (labels.size() > 1)
        dialog.grab().save(QDir::temp().filePath("tarvisk-customize-elements.png"));
    m_fixture->proxy.request.elements() = {m_element};
    qDeleteAll(elements);
}

void TestViewCustomizationDialog::columnOrderFoldIn_data()
{
    QTest::addColumn<QStringList>("defaults");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QList<int>>("orderAfter");
    QTest::newRow("2, 0, 1") << QStringList{"books/title", "books/author", "books/year"} << QList<int>{2, 0, 1}
                             << QStringList{"books/year", "books/title", "books/author"} << QList<int>{0, 1, 2};
    // An empty column and one of a field the request lacks are kept behind the shown ones.
    QTest::newRow("unshown columns stay")
        << QStringList{"books/title", "books/", "books/author", "books/gone", "books/year"} << QList<int>{2, 0, 1}
        << QStringList{"books/year", "books/title", "books/author", "books/", "books/gone"} << QList<int>{0, 1, 2};
    QTest::newRow("length differs") << QStringList{"books/title", "books/author", "books/year"} << QList<int>{1, 0}
                                    << QStringList{"books/title", "books/author", "books/year"} << QList<int>{1, 0};
}

void TestViewCustomizationDialog::columnOrderFoldIn()
{
    QFETCH(QStringList, defaults);
    QFETCH(QList<int>, order);
    QFETCH(QStringList, columns);
    QFETCH(QList<int>, orderAfter);
    ViewSplitterDisplayData *state = saved({{Table}, {Grid}});
    state->def_columns_table_view.columns = defaults;
    state->def_columns_table_view.columnCount = defaults.size();
    state->viewDisplayDataSets().first()->viewDisplayData(Table)->order_table_view_columns = order;
    // The columns the panel's table shows.
    DBRequestInfo shown;
    shown.setTables({"books"});
    DBRequestTableInfo *books = shown.tableEntry("books", true);
    books->setColumns({"title", "author", "year"});
    books->rebuildMaps();
    shown.setColumnCount(3);
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy, &shown);
    ViewSplitterDisplayData *working = dialog.workingState();
    QCOMPARE(working->def_columns_table_view.columns, columns);
    QCOMPARE(working->viewDisplayDataSets().first()->viewDisplayData(Table)->order_table_view_columns, orderAfter);
    // The editor shows the folded columns.
    auto *grid = child<QTableWidget>(&dialog, "definition_table_view");
    auto *first = qobject_cast<QComboBox *>(grid->cellWidget(0, 0));
    QCOMPARE(first->currentData().toString(), columns.first().section('/', 1));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.grab().save(QDir::temp().filePath("tarvisk-customize-columns.png"));
    // Only "Ok" hands it to the saved state.
    QCOMPARE(state->def_columns_table_view.columns, defaults);
}

void TestViewCustomizationDialog::customizingThePanel_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("shown");
    QTest::newRow("accepted") << true << false;
    QTest::newRow("cancelled") << false << false;
    // Laid out on screen, the views left move while one goes: none may read the replaced state.
    QTest::newRow("accepted on a shown panel of two views") << true << true;
}

void TestViewCustomizationDialog::customizingThePanel()
{
    QFETCH(bool, accept);
    QFETCH(bool, shown);
    ViewSplitterDisplayData *state = shown ? saved({{Grid}, {Table}}) : saved({{Grid}});
    const int before = state->viewDisplayDataSets().size();
    m_fixture->build(state);
    if (shown) {
        m_fixture->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    }
    CollectionWidget *views = m_fixture->widget();
    QVERIFY(!views->findChildren<AbstractWKWidget *>().isEmpty());
    ModalDriver driver;
    driver.queue([&](QWidget *widget) {
        auto *dialog = qobject_cast<ViewCustomizationDialog *>(widget);
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget *>(m_fixture->panel()));
        chooseViews(*dialog, before + 1);
        QTest::mouseClick(barButton(dialog, accept ? "Ok" : "Cancel"), Qt::LeftButton);
    });
    QCOMPARE(ViewCustomizationDialog::customizeCurrentView(&m_fixture->proxy, m_fixture->panel()), accept);
    QVERIFY(m_fixture->proxy.calls.contains("closeWebImportAndCard"));
    QCOMPARE(m_fixture->proxy.calls.contains("view forced"), accept);
    QCOMPARE(state->viewDisplayDataSets().size(), accept ? before + 1 : before);
    QCOMPARE(views->findChildren<AbstractWKWidget *>().isEmpty(), accept);
}

void TestViewCustomizationDialog::translatedNamesFit_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("French") << "fr";
}

// With the program's own catalogue, as the application loads it from its data folder, the
// views frame shows whole names at the dialog's width.
void TestViewCustomizationDialog::translatedNamesFit()
{
    QFETCH(QString, language);
    QTranslator catalogue;
    QVERIFY(catalogue.load(ApplicationSettings::instance()->dataFolderPath() +
                           QStringLiteral("languages/tarvisk_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&catalogue);
    saved({{Cover, Grid}, {Table}, {Grid}});
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabForReview(&dialog, QStringLiteral("customize-views-") + language);
    // The dialog keeps its width, apart from the title bar's shadow around it.
    auto *titleBar = child<TarviskTitleBar>(&dialog, "ttbTop");
    QCOMPARE(dialog.width() - 2 * titleBar->shadowWidth(), 675);

    // Each name is whole on its entry: its words fit beside the check box and the picture, and
    // its lines (a long name wraps at its spaces) fit the entry's height.
    auto *list = child<QListWidget>(&dialog, "list_type_view");
    const QFontMetrics metrics(list->font());
    QStyleOptionViewItem option;
    option.initFrom(list);
    const int indicator = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, list);
    const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, list) + 1;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        const QString name = item->text();
        QCOMPARE(name, ViewDisplayData::typeName(item->data(Qt::UserRole).toInt()));
        QVERIFY2(!name.startsWith("view_type_"), qPrintable(name));
        const QRect entry = list->visualItemRect(item);
        const int picture = item->data(Qt::DecorationRole).value<QPixmap>().width();
        const int textWidth = entry.width() - indicator - picture - 6 * textMargin;
        for (const QString &word : name.split(' '))
            QVERIFY2(metrics.horizontalAdvance(word) <= textWidth, qPrintable(word));
        const QRect lines = metrics.boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, name);
        QVERIFY2(lines.height() <= entry.height(), qPrintable(name));
        QVERIFY(list->viewport()->rect().contains(entry));
    }
    for (int i = 0; i < 3; ++i) {
        auto *button = dialog.findChild<StylizedButton *>(QStringLiteral("bt_view_%1").arg(i));
        QVERIFY(!button->text().contains(" n "));
        QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 2 * button->textMargin() <=
                button->width());
    }
    for (const char *name : {"cb_is_categorized_view", "lViews", "cb_nb_views"}) {
        QWidget *widget = child<QWidget>(&dialog, name);
        QVERIFY2(widget->width() >= widget->sizeHint().width(), name);
    }
    QCoreApplication::removeTranslator(&catalogue);
}

void TestViewCustomizationDialog::viewButtonsRead_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("the views' light theme") << ":/customization/views/button-theme-view";
    QTest::newRow("a dark theme") << ":/mask/button";
}

// Checked or not, a view button's text stands out from its face, whatever the theme.
void TestViewCustomizationDialog::viewButtonsRead()
{
    QFETCH(QString, theme);
    saved({{Grid}, {Table}, {Cover}});
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    QList<StylizedButton *> buttons;
    for (int i = 0; i < 3; ++i) {
        auto *button = dialog.findChild<StylizedButton *>(QStringLiteral("bt_view_%1").arg(i));
        QVERIFY(button->loadTheme(theme));
        button->setReadableTextColors(ViewCustomizationDialog::viewButtonTextColors());
        buttons << button;
    }
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    showView(dialog, 1);
    TestSupport::grabForReview(&dialog, QStringLiteral("customize-buttons-") + QTest::currentDataTag());
    for (StylizedButton *button : buttons) {
        const QImage image = button->grab().toImage();
        const QColor face = image.pixelColor(button->textMargin() / 2, image.height() / 2);
        const QFontMetrics metrics(button->font());
        QRect text(0, 0, metrics.horizontalAdvance(button->text()), metrics.ascent());
        text.moveCenter(image.rect().center());
        double best = 1;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                best = qMax(best, StylizedButton::contrast(image.pixelColor(x, y), face));
        QVERIFY2(best >= 3, qPrintable(QStringLiteral("%1%2: contrast %3")
                                           .arg(button->objectName(), button->isChecked() ? " (checked)" : "")
                                           .arg(best)));
    }
}

void TestViewCustomizationDialog::columnChoicesShowWhole_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("fit");
    QTest::newRow("five") << 5 << true;
    // A template's five and a field added in the designer.
    QTest::newRow("six") << 6 << true;
    QTest::newRow("twelve") << 12 << false;
}

// Every column's choice of field shows whole beside the names of the tables: the columns share
// the grid's width while they fit, and the grid scrolls to the others past that.
void TestViewCustomizationDialog::columnChoicesShowWhole()
{
    QFETCH(int, columns);
    QFETCH(bool, fit);
    ViewSplitterDisplayData *state = saved({{Table}, {Grid}});
    QStringList definition{"books/title", "books/author", "books/year"};
    while (definition.size() < columns)
        definition << QStringLiteral("books/");
    state->def_columns_table_view.columns = definition;
    state->def_columns_table_view.columnCount = columns;
    ViewCustomizationDialog dialog(&m_fixture->window, &m_fixture->proxy);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *editor = dialog.findChild<ViewColumnsEditorWidget *>();
    auto *grid = child<QTableWidget>(&dialog, "definition_table_view");
    QVERIFY(editor && grid);
    QCOMPARE(grid->columnCount(), columns);
    // The names take their room on the editor's first paint; the grid moves over.
    QTRY_VERIFY(editor->mainLayout()->contentsMargins().left() > 0);
    QTRY_COMPARE(grid->x(), editor->mainLayout()->contentsMargins().left());
    const auto whole = [grid](int column) {
        QWidget *choice = grid->cellWidget(0, column);
        return choice && grid->viewport()->rect().contains(choice->geometry());
    };
    if (fit) {
        QTRY_VERIFY(whole(columns - 1));
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        for (int column = 0; column < columns; ++column) {
            QVERIFY2(whole(column), qPrintable(QString::number(column)));
            QVERIFY(grid->columnWidth(column) >= TableViewDefinitionWidget::minimumColumnWidth);
        }
    } else {
        for (int column = 0; column < columns; ++column) {
            grid->scrollTo(grid->model()->index(0, column));
            QTRY_VERIFY2(whole(column), qPrintable(QString::number(column)));
            QCOMPARE(grid->columnWidth(column), TableViewDefinitionWidget::minimumColumnWidth);
        }
    }
    TestSupport::grabForReview(&dialog, QStringLiteral("customize-columns-") + QTest::currentDataTag());
}

QTEST_MAIN(TestViewCustomizationDialog)
#include "tst_viewcustomizationdialog.moc"
