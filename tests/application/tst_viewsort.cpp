#include "actionitem.h"
#include "applicationsettings.h"
#include "gui_actionitem.h"
#include "guiproxy.h"
#include "mainwindow.h"
#include "templatecollection.h"
#include "testsupport.h"
#include "viewrequestcounts.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

#include <algorithm>

// The order a click on a column's header gives the rows, as the main window keeps it while the
// user goes about the panel.
class TestViewSort : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keptComingBack_data();
    void keptComingBack();

private:
    std::unique_ptr<TestSupport::TempHome> m_home;
};

namespace
{

ActionItem *panelItem(MainWindow &window, const QString &id)
{
    for (ActionItem *item : window.findChildren<ActionItem *>())
        if (item->actionElement() && item->actionElement()->guiId() == id)
            return item;
    return nullptr;
}

void click(ActionItem *item)
{
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, item->rect().center());
}

QTableView *shownTable(MainWindow &window, int rows)
{
    for (QTableView *view : window.findChildren<QTableView *>())
        if (view->isVisible() && view->model() && view->model()->rowCount() == rows)
            return view;
    return nullptr;
}

int columnTitled(QAbstractItemModel *model, const QString &title)
{
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == title)
            return column;
    return -1;
}

QStringList columnTexts(QTableView *view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

} // namespace

void TestViewSort::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    QApplication::setQuitOnLastWindowClosed(false);
    ApplicationSettings::instance()->load();
}

void TestViewSort::keptComingBack_data()
{
    QTest::addColumn<QString>("through");
    QTest::newRow("from the statistics") << QStringLiteral("statistics");
    QTest::newRow("the same item again") << QStringLiteral("all_records");
}

// A collection opened for the first time, whose table has just got its default columns: the
// rows sorted by title, another panel item or the same one, back to the records: still sorted,
// the indicator shown, and no second query of the same rows.
void TestViewSort::keptComingBack()
{
    QFETCH(QString, through);
    const QString name = QStringLiteral("Library_") + through;
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), name, 12).isEmpty());
    MainWindow window;
    window.resize(1024, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openCollection(name, true));
    QTableView *table = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((table = shownTable(window, 12)), 20000);
    const int title = columnTitled(table->model(), QStringLiteral("Title"));
    QVERIFY(title >= 0);
    QStringList ascending = columnTexts(table, title);
    std::sort(ascending.begin(), ascending.end());
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // Twice: the second click gives the order the records were not written in.
    QHeaderView *header = table->horizontalHeader();
    const QPoint onTitle(header->sectionViewportPosition(title) + header->sectionSize(title) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
    QTRY_VERIFY_WITH_TIMEOUT(columnTexts(table, title) == ascending || columnTexts(table, title) == descending, 10000);
    const QStringList sorted = columnTexts(table, title) == ascending ? descending : ascending;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(table, title), sorted, 10000);
    const Qt::SortOrder order = header->sortIndicatorOrder();
    const int requests = sentViewRequestCount(window.controller());

    ActionItem *other = panelItem(window, through);
    ActionItem *allRecords = panelItem(window, QStringLiteral("all_records"));
    QVERIFY(other && allRecords);
    click(other);
    if (other != allRecords) {
        QTRY_VERIFY(!table->isVisible());
        click(allRecords);
    }
    QTRY_VERIFY(table->isVisible());
    QCOMPARE(columnTexts(table, title), sorted);
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), title);
    QCOMPARE(header->sortIndicatorOrder(), order);
    QCOMPARE(sentViewRequestCount(window.controller()), requests);
}

QTEST_MAIN(TestViewSort)
#include "tst_viewsort.moc"
