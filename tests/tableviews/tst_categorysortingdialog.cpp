#include "categorysortingdialog.h"
#include "fakeactionfilter.h"
#include "masklayoutdata.h"
#include "modaldriver.h"
#include "testcontroller.h"
#include "testsupport.h"
#include "viewtestcollection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

class TestCategorySortingDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fillingTheFormatCombo_data();
    void fillingTheFormatCombo();
    void opening_data();
    void opening();
    void choosingAndAccepting_data();
    void choosingAndAccepting();
    void webImportHidesTheOrder();
    void notCheckable();
    void rejectedLeavesTheCallersRecord();
    void maskCategorySorting_data();
    void maskCategorySorting();

private:
    QComboBox *box(CategorySortingDialog &dialog, int index)
    {
        return dialog.findChild<QComboBox *>(QStringLiteral("cb_categorized_field_%1").arg(index));
    }
    // Picks the field in the box as a user does (empty: the empty item).
    void choose(CategorySortingDialog &dialog, int index, const QString &field)
    {
        QComboBox *combo = box(dialog, index);
        const int found = field.isEmpty() ? 0 : combo->findData(field);
        QVERIFY2(found >= 0, qPrintable(field));
        combo->setCurrentIndex(found);
        emit combo->activated(found);
    }
    bool datePartVisible(CategorySortingDialog &dialog)
    {
        return !dialog.findChild<QWidget *>(QStringLiteral("widget_param_grouped_view_field"))->isHidden();
    }

    ViewTestCollection *m_collection = nullptr;
    TestController *m_proxy = nullptr;
    FakeActionFilter *m_element = nullptr;
};

void TestCategorySortingDialog::init()
{
    m_collection = new ViewTestCollection;
    QVERIFY(m_collection->isReady());
    m_proxy = new TestController;
    m_proxy->factory = m_collection->factory();
    m_proxy->masks = &m_collection->masks;
    m_element = new FakeActionFilter("books");
    m_proxy->request.elements() = {m_element};
}

void TestCategorySortingDialog::cleanup()
{
    delete m_element;
    delete m_proxy;
    delete m_collection;
    m_element = nullptr;
    m_proxy = nullptr;
    m_collection = nullptr;
}

void TestCategorySortingDialog::fillingTheFormatCombo_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("current");
    QTest::newRow("default is per month") << 0 << 0;
    QTest::newRow("per month") << 2 << 0;
    QTest::newRow("per year") << 3 << 1;
    QTest::newRow("per day") << 1 << 2;
    QTest::newRow("unknown") << 7 << -1;
}

void TestCategorySortingDialog::fillingTheFormatCombo()
{
    QFETCH(int, format);
    QFETCH(int, current);
    QComboBox combo;
    combo.addItem("old");
    QSignalSpy changes(&combo, SIGNAL(currentIndexChanged(int)));
    CategorySortingDialog::fillGroupingFormatCombo(&combo, format);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), QString("Format date per month"));
    QCOMPARE(combo.itemData(0).toInt(), 2);
    QCOMPARE(combo.itemData(1).toInt(), 3);
    QCOMPARE(combo.itemData(2).toInt(), 1);
    QCOMPARE(combo.currentIndex(), current);
    QCOMPARE(changes.count(), 0);
}

void TestCategorySortingDialog::opening_data()
{
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("datePart");
    QTest::addColumn<int>("formatIndex");
    QTest::newRow("date first, default format")
        << QStringList{"released", "title"} << 0 << QStringList{"released", "title", ""} << true << 0;
    QTest::newRow("date first per year") << QStringList{"released"} << 3 << QStringList{"released", "", ""} << true
                                         << 1;
    QTest::newRow("text first") << QStringList{"author", "released"} << 0 << QStringList{"author", "released", ""}
                                << false << -1;
    QTest::newRow("creation date") << QStringList{"reserved_date_creation"} << 1
                                   << QStringList{"reserved_date_creation", "", ""} << true << 2;
    QTest::newRow("unknown name") << QStringList{"nothing", "title"} << 0 << QStringList{"", "title", ""} << false
                                  << -1;
}

void TestCategorySortingDialog::opening()
{
    QFETCH(QStringList, categories);
    QFETCH(int, format);
    QFETCH(QStringList, shown);
    QFETCH(bool, datePart);
    QFETCH(int, formatIndex);
    CategorySortingData sorting;
    sorting.setCategories(categories);
    sorting.grouping_format = format;
    CategorySortingDialog dialog(nullptr, m_proxy, sorting, {"books"}, true, true);
    QCOMPARE(dialog.windowTitle(), QString("Category sorting"));
    for (int i = 0; i < 3; ++i) {
        QComboBox *combo = box(dialog, i);
        QCOMPARE(combo->itemData(0).toInt(), -1);
        QCOMPARE(combo->itemText(0), QString());
        QCOMPARE(combo->currentIndex() == 0 ? QString() : combo->currentData().toString(), shown.at(i));
    }
    // Fields by label, then the last modification and the creation dates.
    QComboBox *first = box(dialog, 0);
    QCOMPARE(first->itemData(first->count() - 1).toString(), QString("reserved_date_creation"));
    QCOMPARE(first->itemData(first->count() - 2).toString(), QString("reserved_date_last_modification"));
    QCOMPARE(first->itemData(1).toString(), QString("author"));
    QCOMPARE(datePartVisible(dialog), datePart);
    if (datePart) {
        auto *formats = dialog.findChild<QComboBox *>("cb_grouped_field_format_date");
        QCOMPARE(formats->currentIndex(), formatIndex);
    }
    QVERIFY(dialog.findChild<QLabel *>("label_used_with_grouped_view")->isHidden());
    if (datePart && formatIndex == 0) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(QDir::temp().filePath("tarvisk-category-sorting.png"));
    }
}

void TestCategorySortingDialog::choosingAndAccepting_data()
{
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<int>("initialFormat");
    // The field chosen in each box, in this order ("" the empty item, "=" left alone).
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("datePart");
    QTest::addColumn<int>("formatWhileOpen");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("storedFormat");

    QTest::newRow("text field first") << QStringList{"released"} << 3 << QStringList{"title", "=", "="} << false << 2
                                      << QStringList{"title"} << 0;
    QTest::newRow("date in the second box")
        << QStringList{"title"} << 0 << QStringList{"", "released", "="} << true << 0 << QStringList{"released"} << 2;
    QTest::newRow("date kept per year") << QStringList{"released"} << 3 << QStringList{"released", "author", "="}
                                        << true << 3 << QStringList{"released", "author"} << 3;
    QTest::newRow("all empty") << QStringList{"released", "title", "author"} << 1 << QStringList{"", "", ""} << false
                               << 2 << QStringList{} << 0;
    QTest::newRow("same field twice") << QStringList{} << 0 << QStringList{"author", "title", "author"} << false << 2
                                      << QStringList{"author", "title"} << 0;
    QTest::newRow("unknown dropped") << QStringList{"nothing", "author"} << 0 << QStringList{"=", "=", "="} << false
                                     << 0 << QStringList{"author"} << 0;
}

void TestCategorySortingDialog::choosingAndAccepting()
{
    QFETCH(QStringList, initial);
    QFETCH(int, initialFormat);
    QFETCH(QStringList, choices);
    QFETCH(bool, datePart);
    QFETCH(int, formatWhileOpen);
    QFETCH(QStringList, stored);
    QFETCH(int, storedFormat);

    CategorySortingData sorting;
    sorting.setCategories(initial);
    sorting.grouping_format = initialFormat;
    CategorySortingDialog dialog(nullptr, m_proxy, sorting, {"books"}, true, true);
    for (int i = 0; i < 3; ++i) {
        if (choices.at(i) != "=")
            choose(dialog, i, choices.at(i));
    }
    QCOMPARE(datePartVisible(dialog), datePart);
    QCOMPARE(dialog.categorySortingData().grouping_format, formatWhileOpen);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.categorySortingData().categories(), stored);
    QCOMPARE(dialog.categorySortingData().grouping_format, storedFormat);
}

void TestCategorySortingDialog::webImportHidesTheOrder()
{
    FakeActionFilter webImport("$web_import");
    m_proxy->request.elements() = {&webImport};
    CategorySortingData sorting;
    sorting.ascendant = false;
    sorting.setCategories({"title"});
    CategorySortingDialog dialog(nullptr, m_proxy, sorting, {"books"}, true, true);
    auto *order = dialog.findChild<QCheckBox *>("cb_ascendant_order");
    QVERIFY(order->isHidden());
    dialog.categorySortingData().ascendant = true;
    dialog.accept();
    QCOMPARE(dialog.categorySortingData().ascendant, false);
    m_proxy->request.elements() = {m_element};
}

void TestCategorySortingDialog::notCheckable()
{
    CategorySortingData sorting;
    CategorySortingDialog plain(nullptr, m_proxy, sorting, {"books", "films"}, false, false);
    auto *group = plain.findChild<QGroupBox *>("groupBox");
    QVERIFY(!group->isCheckable());
    QVERIFY(group->title().isEmpty());
    QVERIFY(plain.isCustomSortingEnabled());
    // Two tables share the title and the year only.
    QComboBox *first = box(plain, 0);
    QVERIFY(first->findData("title") > 0);
    QCOMPARE(first->findData("author"), -1);

    CategorySortingDialog off(nullptr, m_proxy, sorting, {"books"}, true, false);
    QVERIFY(!off.isCustomSortingEnabled());
    off.findChild<QGroupBox *>("groupBox")->setChecked(true);
    QVERIFY(off.isCustomSortingEnabled());
    off.setUsedInGroupedViewVisible(true);
    QVERIFY(!off.findChild<QLabel *>("label_used_with_grouped_view")->isHidden());
}

void TestCategorySortingDialog::rejectedLeavesTheCallersRecord()
{
    CategorySortingData sorting;
    sorting.setCategories({"title"});
    CategorySortingDialog dialog(nullptr, m_proxy, sorting, {"books"}, true, true);
    choose(dialog, 0, "author");
    dialog.reject();
    QCOMPARE(sorting.categories(), QStringList{"title"});
    QCOMPARE(dialog.categorySortingData().categories(), QStringList{"title"});
}

void TestCategorySortingDialog::maskCategorySorting_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

// The mask's own default sorting, over its own table: written back only when accepted.
void TestCategorySortingDialog::maskCategorySorting()
{
    QFETCH(bool, accept);
    QVERIFY(!CategorySortingDialog::editMaskCategorySorting(nullptr, m_proxy, nullptr));
    MaskLayoutData *mask = m_collection->masks.mask("books");
    QVERIFY(mask);
    mask->defaultCategorySorting().setCategories({"title"});
    ModalDriver driver;
    driver.queue([&](QWidget *widget) {
        auto *dialog = qobject_cast<CategorySortingDialog *>(widget);
        QVERIFY(dialog);
        auto *group = dialog->findChild<QGroupBox *>("groupBox");
        QVERIFY(!group->isCheckable() && group->title().isEmpty());
        // The books' own fields are offered, not only those tables share.
        QVERIFY(box(*dialog, 0)->findData("author") > 0);
        choose(*dialog, 0, "author");
        TestSupport::grabForReview(dialog, QStringLiteral("category-sorting-mask"));
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    QCOMPARE(CategorySortingDialog::editMaskCategorySorting(nullptr, m_proxy, mask), accept);
    QCOMPARE(mask->defaultCategorySorting().categories(), accept ? QStringList{"author"} : QStringList{"title"});
}

QTEST_MAIN(TestCategorySortingDialog)
#include "tst_categorysortingdialog.moc"
