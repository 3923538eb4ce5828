/*
 * Drives the topic dialog with mouse events and checks the titles it lists, the result it closes
 * with and the link it gives. Each slot builds its own dialog from the same three links, so no
 * selection passes from one to another. Most child widgets are found by object name, which ties
 * these tests to the names used in the dialog.
 */
#include "uitopicchooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestUITopicChooser : public QObject
{
    Q_OBJECT
private slots:
    void titlesInMapOrder();
    void choice_data();
    void choice();
    void clearedSelectionGivesTheCurrentTopic();
};

namespace
{
// QMap sorts its keys by character code, so b, A, a are listed as A, a, b. Rows 0, 1 and 2
// therefore lead to upper.html, a.html and b.html.
const QMap<QString, QUrl> links{{QStringLiteral("b"), QUrl(QStringLiteral("qthelp://m/doc/b.html"))},
                                {QStringLiteral("A"), QUrl(QStringLiteral("qthelp://m/doc/upper.html"))},
                                {QStringLiteral("a"), QUrl(QStringLiteral("qthelp://m/doc/a.html"))}};
}

void TestUITopicChooser::titlesInMapOrder()
{
    // The keyword holds markup on purpose, to show that it is escaped before it goes into the
    // label.
    UITopicChooser chooser(links, QStringLiteral("<i>key</i>"));
    auto *list = chooser.findChild<QListWidget *>(QStringLiteral("lwTopics"));
    QStringList titles;
    for (int row = 0; row < list->count(); ++row)
        titles << list->item(row)->text();
    QCOMPARE(titles, (QStringList{"A", "a", "b"}));
    // The first row is current from the start, so a topic can be displayed without selecting one.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(chooser.windowTitle(), QStringLiteral("Choose Topic"));
    // The keyword is shown as text, in bold.
    QCOMPARE(chooser.findChild<QLabel *>(QStringLiteral("lInformations"))->text(),
             QStringLiteral("Choose a topic for <b>&lt;i&gt;key&lt;/i&gt;</b>:"));
}

void TestUITopicChooser::choice_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("link");
    // The casts match the int column, as Qt Test requires each value to have the exact type of its
    // column.
    QTest::newRow("display untouched") << "display" << int(QDialog::Accepted) << "qthelp://m/doc/upper.html";
    QTest::newRow("double click on the second") << "double click" << int(QDialog::Accepted) << "qthelp://m/doc/a.html";
    // The link stays empty because choice() compares it only for an accepted dialog.
    QTest::newRow("close") << "close" << int(QDialog::Rejected) << "";
}

void TestUITopicChooser::choice()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(QString, link);
    UITopicChooser chooser(links, QStringLiteral("key"));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    auto *list = chooser.findChild<QListWidget *>(QStringLiteral("lwTopics"));
    if (how == QLatin1String("display")) {
        QTest::mouseClick(chooser.findChild<QPushButton *>(QStringLiteral("pbDisplay")), Qt::LeftButton);
    } else if (how == QLatin1String("double click")) {
        // The item's rectangle is given in viewport coordinates, so the clicks are sent to the
        // viewport and not to the list.
        const QPoint second = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    } else {
        QTest::mouseClick(chooser.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close), Qt::LeftButton);
    }
    // A new dialog already has the result 0, the same as Rejected, so only its being hidden proves
    // that the close button worked.
    QVERIFY(chooser.isHidden());
    QCOMPARE(chooser.result(), result);
    if (result == QDialog::Accepted)
        QCOMPARE(chooser.link(), QUrl(link));
}

void TestUITopicChooser::clearedSelectionGivesTheCurrentTopic()
{
    UITopicChooser chooser(links, QStringLiteral("key"));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    auto *list = chooser.findChild<QListWidget *>(QStringLiteral("lwTopics"));
    const QPoint third = list->visualItemRect(list->item(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, third);
    // The click with Control removes the selection but leaves the third row current, so link()
    // must follow the current row and give b.html.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, third);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(chooser.link(), QUrl(QStringLiteral("qthelp://m/doc/b.html")));
}

QTEST_MAIN(TestUITopicChooser)
#include "tst_uitopicchooser.moc"
