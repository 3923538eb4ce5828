// Completion on a real collection: the pop-up, its keys, and its worker thread on a
// connection of its own.
#include "cardhost.h"
#include "completerthread.h"
#include "completerwidget.h"
#include "testcollection.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

class TestCompleterWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lookUps_data();
    void lookUps();
    void keys();
    void mouseAccepts();
    void unknownSourcesRunNoQuery();
    void newestTextWins();
    void guiWriteDuringLongLookUp();
    void editDeletedDuringLookUp();

private:
    void fillMany(int rows);

    TestCollection m_collection;
    std::unique_ptr<TestController> m_proxy;
};

void TestCompleterWidget::initTestCase()
{
    m_collection.setTable(QStringLiteral("books"), {"author:text", "tags:text"});
    m_collection.setTable(QStringLiteral("films"), {"director:text"});
    // Names the collection's file may hold: a dot and a double quote are parts of the name.
    m_collection.setTable(QStringLiteral("odd"), {"dotted.name:text", "quoted\":text"});
    QVERIFY(m_collection.openAndSync());
    m_proxy = std::make_unique<TestController>(m_collection.factory());
    const QStringList authors{"O'Brien", "Obrist", "100%", "100 years", "a_b", "axb", "Verne", "Jules Verne", "Vernon"};
    QSqlQuery insert(m_collection.factory()->database());
    for (const QString &author : authors) {
        insert.prepare(QStringLiteral("INSERT INTO books (author, tags) VALUES (?, ?)"));
        insert.addBindValue(author);
        insert.addBindValue(author == "Verne" ? QStringLiteral("red; green;blue") : QStringLiteral("a&#59b"));
        QVERIFY(insert.exec());
    }
    QVERIFY(insert.exec(QStringLiteral("INSERT INTO films (director) VALUES ('Verhoeven'), ('Jules Verne')")));
    QVERIFY(insert.exec(
        QStringLiteral("INSERT INTO odd (\"dotted.name\", \"quoted\"\"\") VALUES ('Verlaine', 'Verlaine')")));
}

void TestCompleterWidget::lookUps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<bool>("multiValued");
    QTest::addColumn<QStringList>("entries");

    const QStringList authors{"books/author"};
    QTest::newRow("quote") << "O'B" << authors << false << QStringList{"O'Brien"};
    QTest::newRow("percent matches itself") << "100%" << authors << false << QStringList{"100%"};
    QTest::newRow("underscore matches itself") << "a_b" << authors << false << QStringList{"a_b"};
    QTest::newRow("one letter is a prefix") << "v" << authors << false << QStringList{"Verne", "Vernon"};
    QTest::newRow("two letters anywhere") << "ve" << authors << false << QStringList{"Verne", "Jules Verne", "Vernon"};
    QTest::newRow("two sources, duplicates once")
        << "verne" << QStringList{"books/author", "films/director"} << false << QStringList{"Verne", "Jules Verne"};
    QTest::newRow("multi-values split") << "re" << QStringList{"books/tags"} << true << QStringList{"red", "green"};
    QTest::newRow("escaped separator offered as stored")
        << "a&" << QStringList{"books/tags"} << true << QStringList{"a&#59b"};
    QTest::newRow("names in other letter cases")
        << "verh" << QStringList{"FILMS/Director"} << false << QStringList{"Verhoeven"};
    QTest::newRow("column name with a dot")
        << "verl" << QStringList{"odd/dotted.name"} << false << QStringList{"Verlaine"};
    QTest::newRow("column name ending in a quote")
        << "verl" << QStringList{"odd/quoted\""} << false << QStringList{"Verlaine"};
}

void TestCompleterWidget::lookUps()
{
    QFETCH(QString, text);
    QFETCH(QStringList, sources);
    QFETCH(bool, multiValued);
    QFETCH(QStringList, entries);
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *popup = new CompleterWidget(m_proxy.get(), edit, sources, multiValued);
    window.show();
    edit->setFocus();
    QTest::keyClicks(edit, text);
    // The database's order is kept; which one it is is not the point here.
    std::sort(entries.begin(), entries.end());
    const auto sorted = [popup] {
        QStringList results = popup->results();
        std::sort(results.begin(), results.end());
        return results;
    };
    QTRY_COMPARE_WITH_TIMEOUT(sorted(), entries, 10000);
}

void TestCompleterWidget::keys()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *popup = new CompleterWidget(m_proxy.get(), edit, {"books/author"}, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ver"));
    QTRY_VERIFY(popup->isVisible());
    const QStringList results = popup->results();
    QCOMPARE(QSet<QString>(results.begin(), results.end()), QSet<QString>({"Verne", "Jules Verne", "Vernon"}));
    QCOMPARE(popup->pos(), edit->mapToGlobal(QPoint(0, edit->height() + 3)));
    QVERIFY(popup->width() >= 120 && popup->width() <= 250);
    QCOMPARE(popup->height(), 3 * 25);
    TestSupport::grabForReview(popup, QStringLiteral("completer-popup"));
    // Return with nothing highlighted reaches the edit.
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(returned.count(), 1);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(popup->current(), results.at(0));
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(popup->current(), results.at(0));
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(popup->current(), results.at(2));
    QTest::keyClick(edit, Qt::Key_Up);
    TestSupport::grabForReview(popup, QStringLiteral("completer-popup-current"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), results.at(1));
    QVERIFY(!popup->isVisible());
    QCOMPARE(returned.count(), 1);
    // Lost focus hides the pop-up within the watchdog's turn.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTRY_VERIFY(popup->isVisible());
    auto *other = new QLineEdit(&window);
    other->show();
    other->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 2000);
}

void TestCompleterWidget::mouseAccepts()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *popup = new CompleterWidget(m_proxy.get(), edit, {"books/author"}, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("br"));
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->results().size(), 2);
    QTest::mouseMove(popup, QPoint(20, 25 + 10));
    QCOMPARE(popup->current(), popup->results().at(1));
    const QString second = popup->current();
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, QPoint(20, 25 + 10));
    QCOMPARE(edit->text(), second);
    QVERIFY(!popup->isVisible());
}

// A source the collection's definitions don't hold is never put into SQL.
void TestCompleterWidget::unknownSourcesRunNoQuery()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    const QStringList sources{"nothere/author", "books/nothere", "books", "books/author/x",
                              "books/author\" FROM sqlite_master --"};
    auto *popup = new CompleterWidget(m_proxy.get(), edit, sources, false);
    QVERIFY(popup->validSources().isEmpty());
    window.show();
    QTest::keyClicks(edit, QStringLiteral("ver"));
    QTest::qWait(50);
    QVERIFY(!popup->thread()->isRunning());
    QVERIFY(popup->results().isEmpty());
    QVERIFY(!popup->isVisible());
}

void TestCompleterWidget::newestTextWins()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *popup = new CompleterWidget(m_proxy.get(), edit, {"books/author"}, false);
    window.show();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("100"));
    QTest::keyClicks(edit, QStringLiteral(" "));
    QTest::keyClicks(edit, QStringLiteral("y"));
    QTRY_COMPARE(popup->results(), QStringList{"100 years"});
    QTest::qWait(100);
    QCOMPARE(popup->results(), QStringList{"100 years"});
}

void TestCompleterWidget::fillMany(int rows)
{
    QSqlQuery query(m_collection.factory()->database());
    QVERIFY(
        query.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO films (director) SELECT 'director number ' || i || ' of many' FROM n")
                       .arg(rows)));
}

// The look-up reads on its own connection: a write of the GUI thread meanwhile lands.
void TestCompleterWidget::guiWriteDuringLongLookUp()
{
    fillMany(100000);
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *popup = new CompleterWidget(m_proxy.get(), edit, {"films/director"}, false);
    window.show();
    edit->setFocus();
    QSignalSpy finished(popup->thread(), &CompleterThread::completionsFinished);
    QTest::keyClicks(edit, QStringLiteral("zz"));
    QString error;
    QVERIFY2(
        m_collection.factory()->executeQuery(QStringLiteral("INSERT INTO films (director) VALUES ('zz top')"), &error),
        qPrintable(error));
    // The look-up may have ended while the write waited for it; a loaded machine scans slowly.
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 120000);
    QCOMPARE(m_collection.scalar(QStringLiteral("SELECT count(*) FROM films WHERE director = 'zz top'")).toInt(), 1);
}

void TestCompleterWidget::editDeletedDuringLookUp()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    QPointer<CompleterWidget> popup = new CompleterWidget(m_proxy.get(), edit, {"films/director"}, false);
    window.show();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("of m"));
    delete edit;
    QVERIFY(!popup);
    QTest::qWait(50);
}

QTEST_MAIN(TestCompleterWidget)
#include "tst_completerwidget.moc"
