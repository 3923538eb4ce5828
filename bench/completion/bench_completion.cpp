// Completion over a collection of 100,000 records in two tables (sources books/author and
// films/director): for a one- and a two-letter text, a common and a rare substring, the time
// from the keystroke to the first candidates on screen, beside the same SELECTs run directly
// through the SQLite C API and through QSqlQuery on the program's driver; then the longest
// gap between two turns of the GUI thread's event loop while ten keys are typed 50 ms apart.
// Medians of the rounds are reported.
#include "benchcollection.h"
#include "benchdatabase.h"
#include "benchtiming.h"
#include "completerthread.h"
#include "completerwidget.h"
#include "dbfactory.h"
#include "testcontroller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

constexpr int Records = 100000;
constexpr int Rounds = 7;
const QStringList Sources{"books/author", "films/director"};

QString statement(const QString &table, const QString &column)
{
    return QStringLiteral("SELECT DISTINCT \"%2\" FROM \"%1\" WHERE \"%2\" LIKE ? ESCAPE '\\' LIMIT 10")
        .arg(table, column);
}

QList<CompleterThread::Source> sources()
{
    return {{"books", "author"}, {"films", "director"}};
}

// The same statements on a connection of SQLite's own (its built-in LIKE), kept open.
double cApiMs(sqlite3 *db, const QString &text, int *rows)
{
    const QByteArray pattern = CompleterThread::likePattern(text, text.size() < 2).toUtf8();
    QElapsedTimer timer;
    timer.start();
    *rows = 0;
    for (const auto &source : sources()) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, statement(source.first, source.second).toUtf8().constData(), -1, &s, nullptr);
        sqlite3_bind_text(s, 1, pattern.constData(), pattern.size(), SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW)
            ++*rows;
        sqlite3_finalize(s);
    }
    return timer.nsecsElapsed() / 1e6;
}

double qtMs(const QString &text, int *rows)
{
    QSqlDatabase db = QSqlDatabase::database(DBNames::connectionName);
    QElapsedTimer timer;
    timer.start();
    const QStringList found = CompleterThread::queryCompletions(db, text, sources(), 10, 2, false);
    *rows = found.size();
    return timer.nsecsElapsed() / 1e6;
}

// From the keystroke that completes the text to the pop-up showing its entries.
double keystrokeMs(QLineEdit *edit, CompleterWidget *popup, const QString &text, int *rows)
{
    edit->setText(text.left(text.size() - 1));
    QApplication::processEvents();
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto connection = QObject::connect(popup->thread(), &CompleterThread::completionsFinished, &loop,
                                             [&] { QTimer::singleShot(0, &loop, &QEventLoop::quit); });
    QElapsedTimer timer;
    timer.start();
    QTest::keyClicks(edit, text.right(1));
    deadline.start(10000);
    loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    *rows = popup->results().size();
    return ms;
}

// Ten keys 50 ms apart; the event loop's turns are watched by a timer that fires at once.
double longestStallMs(QLineEdit *edit, const QString &keys)
{
    edit->clear();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    int typed = 0;
    QTimer typing;
    typing.setInterval(50);
    QEventLoop loop;
    QObject::connect(&typing, &QTimer::timeout, [&] {
        if (typed == keys.size()) {
            typing.stop();
            QTimer::singleShot(300, &loop, &QEventLoop::quit);
            return;
        }
        QTest::keyClicks(edit, keys.mid(typed++, 1));
    });
    turns.start();
    typing.start();
    loop.exec();
    return longest / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchDatabase database;
    BenchCollection collection;
    QString error;
    if (!database.open(collection, Records, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    DBFactory &factory = database.factory();
    QUndoStack undo;
    TestController proxy(&factory, &undo);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(factory.databasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *popup = new CompleterWidget(&proxy, edit, Sources, false);
    window.show();
    edit->setFocus();

    struct Case {
        const char *name;
        QString text;
    };
    const Case cases[] = {{"one letter (prefix)", "M"},
                          {"two letters", "ar"},
                          {"common substring", "Martin"},
                          {"rare substring", "Ivan Haddad"}};
    std::printf("Completion over %d records, sources books/author and films/director, median of %d rounds\n", Records,
                Rounds);
    std::printf("%-22s %-13s %8s %14s %12s %12s %10s\n", "case", "text", "entries", "keystroke ms", "C API ms",
                "QSqlQuery ms", "ratio");
    for (const Case &c : cases) {
        std::vector<double> widget, direct, qt;
        int entries = 0, rawRows = 0, qtRows = 0;
        for (int round = 0; round < Rounds; ++round) {
            widget.push_back(keystrokeMs(edit, popup, c.text, &entries));
            direct.push_back(cApiMs(raw, c.text, &rawRows));
            qt.push_back(qtMs(c.text, &qtRows));
        }
        const double w = median(widget), r = median(direct), q = median(qt);
        std::printf("%-22s %-13s %8d %14.2f %12.2f %12.2f %9.2fx\n", c.name, qPrintable(c.text), entries, w, r, q,
                    r > 0 ? w / r : 0.0);
    }
    std::vector<double> stalls;
    for (int round = 0; round < 3; ++round)
        stalls.push_back(longestStallMs(edit, QStringLiteral("Martin Dub")));
    std::printf("longest GUI-thread stall over ten keys 50 ms apart: %.2f ms (median of 3)\n", median(stalls));
    std::printf("targets: first candidates under 50 ms, no stall over 16 ms\n");
    delete edit;
    sqlite3_close(raw);
    factory.closeDatabase();
    return 0;
}
