#include "searchresultproxymodel.h"
#include "searchwidgetmodel.h"

#include <QtTest>

// The web import's results as its list sorts them by a clicked column.
class TestSearchResultProxyModel : public QObject
{
    Q_OBJECT
private slots:
    void sortedByColumn_data();
    void sortedByColumn();
};

void TestSearchResultProxyModel::sortedByColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("titles");
    // Accented letters with theirs, in the C locale of the tests too; dates as dates.
    QTest::newRow("titles") << int(SearchWidgetModel::TitleColumn) << QStringList{"Ça ira", "Éric", "Zorro"};
    QTest::newRow("dates") << int(SearchWidgetModel::DateColumn) << QStringList{"Zorro", "Ça ira", "Éric"};
}

void TestSearchResultProxyModel::sortedByColumn()
{
    QFETCH(int, column);
    QFETCH(QStringList, titles);
    const auto result = [](const QString &title, const QDate &date) {
        return AbstractSearchResult(
            QStringLiteral("Book"),
            {{QStringLiteral("#Title"), title}, {QStringLiteral("#BackendType"), 0}, {QStringLiteral("#Date"), date}});
    };
    SearchWidgetModel results;
    results.setResults({result(QStringLiteral("Zorro"), QDate(1919, 8, 9)),
                        result(QStringLiteral("Éric"), QDate(2001, 1, 1)),
                        result(QStringLiteral("Ça ira"), QDate(1999, 12, 31))},
                       {QUrl(), QUrl(), QUrl()});
    SearchResultProxyModel sorted;
    sorted.setSourceModel(&results);
    sorted.sort(column, Qt::AscendingOrder);
    QStringList shown;
    for (int row = 0; row < sorted.rowCount(); ++row)
        shown << sorted.index(row, SearchWidgetModel::TitleColumn).data().toString();
    QCOMPARE(shown, titles);
}

QTEST_MAIN(TestSearchResultProxyModel)
#include "tst_searchresultproxymodel.moc"
