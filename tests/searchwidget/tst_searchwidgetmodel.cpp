#include "searchwidgetmodel.h"

#include <QSignalSpy>
#include <QtTest>

// The results as the web import's views and the drivers' filters read them: each of the
// drivers' roles by its own number (the filters name 42 and 43), nothing for the numbers
// between or for Qt 5's user roles, the columns' texts, and a picture reaching every row that
// shows its address and no other.
class TestSearchWidgetModel : public QObject
{
    Q_OBJECT
private slots:
    void roles_data();
    void roles();
    void columns();
    void pictures();
};

namespace
{
AbstractSearchResult album(const QString &title, const QString &serie)
{
    return AbstractSearchResult(QStringLiteral("Book"),
                                {{QStringLiteral("#Title"), title},
                                 {QStringLiteral("#BackendType"), 0},
                                 {QStringLiteral("#Id"), QStringLiteral("A-12345")},
                                 {QStringLiteral("#Group"), QStringLiteral("Albums")},
                                 {QStringLiteral("#PixmapURL"), QStringLiteral("http://127.0.0.1/c.jpg")},
                                 {QStringLiteral("#From"), QStringLiteral("Hergé")},
                                 {QStringLiteral("#Date"), QDate(1954, 1, 1)},
                                 {QStringLiteral("#MoreInfosURL"), QStringLiteral("http://127.0.0.1/album")},
                                 {QStringLiteral("#Serie"), serie},
                                 {QStringLiteral("#Edition"), QStringLiteral("Casterman")},
                                 {QStringLiteral("#Other"), QStringLiteral("not a role")}});
}
} // namespace

void TestSearchWidgetModel::roles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("0") << 0 << QVariant(QStringLiteral("On a marché sur la Lune"));
    QTest::newRow("32") << 32 << QVariant(0);
    QTest::newRow("33") << 33 << QVariant();
    QTest::newRow("34") << 34 << QVariant(QStringLiteral("A-12345"));
    QTest::newRow("35") << 35 << QVariant(QStringLiteral("Albums"));
    QTest::newRow("36") << 36 << QVariant(QStringLiteral("http://127.0.0.1/c.jpg"));
    QTest::newRow("37") << 37 << QVariant();
    QTest::newRow("38") << 38 << QVariant(QStringLiteral("On a marché sur la Lune"));
    QTest::newRow("39") << 39 << QVariant(QStringLiteral("Hergé"));
    QTest::newRow("40") << 40 << QVariant(QDate(1954, 1, 1));
    QTest::newRow("41") << 41 << QVariant(QStringLiteral("http://127.0.0.1/album"));
    QTest::newRow("42") << 42 << QVariant(QStringLiteral("Les Aventures de Tintin"));
    QTest::newRow("43") << 43 << QVariant(QStringLiteral("Casterman"));
    QTest::newRow("user role") << int(Qt::UserRole) << QVariant();
    QTest::newRow("user role + 10") << int(Qt::UserRole) + 10 << QVariant();
}

void TestSearchWidgetModel::roles()
{
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    SearchWidgetModel model;
    model.setResults({album(QStringLiteral("On a marché sur la Lune"), QStringLiteral("Les Aventures de Tintin"))},
                     {QUrl()});
    QCOMPARE(model.rowCount(), 1);
    // The filters and the views read the first column.
    QCOMPARE(model.index(0, SearchWidgetModel::TitleColumn).data(role), expected);
}

void TestSearchWidgetModel::columns()
{
    SearchWidgetModel model;
    model.setSourceNames({{0, QStringLiteral("BDGest")}});
    AbstractSearchResult undated = album(QStringLiteral("Tintin au Tibet"), QString());
    undated.data().insert(QStringLiteral("#Date"), QDate());
    model.setResults({album(QStringLiteral("On a marché sur la Lune"), QString()), undated}, {QUrl(), QUrl()});
    QCOMPARE(model.index(0, SearchWidgetModel::TitleColumn).data().toString(),
             QStringLiteral("On a marché sur la Lune"));
    QCOMPARE(model.index(0, SearchWidgetModel::FromColumn).data().toString(), QStringLiteral("Hergé"));
    QCOMPARE(model.index(0, SearchWidgetModel::DateColumn).data().toString(),
             QLocale().toString(QDate(1954, 1, 1), QLocale::ShortFormat));
    // A date the service did not know shows as none.
    QCOMPARE(model.index(1, SearchWidgetModel::DateColumn).data().toString(), QString());
    QCOMPARE(model.index(1, SearchWidgetModel::SourceColumn).data().toString(), QStringLiteral("BDGest"));
}

void TestSearchWidgetModel::pictures()
{
    SearchWidgetModel model;
    const QUrl shared(QStringLiteral("http://127.0.0.1/shared.jpg"));
    const QUrl other(QStringLiteral("http://127.0.0.1/other.jpg"));
    model.setResults({album(QStringLiteral("A"), QString()), album(QStringLiteral("B"), QString()),
                      album(QStringLiteral("C"), QString())},
                     {shared, other, shared});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QImage cover(300, 450, QImage::Format_RGB32);
    cover.fill(Qt::darkRed);
    // A picture of an address no row shows is dropped.
    model.setPicture(QUrl(QStringLiteral("http://127.0.0.1/stray.jpg")), cover);
    QVERIFY(changed.isEmpty());
    model.setPicture(shared, cover);
    QList<int> rows;
    for (const QList<QVariant> &arguments : qAsConst(changed))
        rows << arguments.first().toModelIndex().row();
    QCOMPARE(rows, (QList<int>{0, 2}));
    for (int row : {0, 2}) {
        const QPixmap thumbnail = model.index(row, 0).data(SearchWidgetModel::PictureRole).value<QPixmap>();
        QVERIFY(!thumbnail.isNull());
        QVERIFY(qMax(thumbnail.width(), thumbnail.height()) <= SearchWidgetModel::ThumbnailSize);
        QCOMPARE(model.picture(row).size(), cover.size());
        QCOMPARE(model.index(row, 0).data(SearchWidgetModel::PictureUrlRole).toUrl(), shared);
    }
    QVERIFY(model.index(1, 0).data(SearchWidgetModel::PictureRole).value<QPixmap>().isNull());
    // A new search forgets the pictures of the last one.
    model.setResults({album(QStringLiteral("A"), QString())}, {shared});
    QVERIFY(model.picture(0).isNull());
}

QTEST_MAIN(TestSearchWidgetModel)
#include "tst_searchwidgetmodel.moc"
