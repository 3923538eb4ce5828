#include "messagerelay.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

// The relay of an import's log lines to the window: a batch per turn in the order told, from
// any thread, lines told again counted, and the end told once the last line is out.
class TestMessageRelay : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aBatchPerTurn();
    void linesFromAnotherThread();
    void repeatsCounted_data();
    void repeatsCounted();
    void deliveredAfterTheLastLine_data();
    void deliveredAfterTheLastLine();

private:
    std::unique_ptr<MessageRelay> m_relay;
    // What the relay handed over, in order; "<delivered>" where it told the end.
    QStringList m_said;
};

void TestMessageRelay::init()
{
    m_relay = std::make_unique<MessageRelay>();
    m_said.clear();
    connect(m_relay.get(), &MessageRelay::message, this, [this](const QString &line) { m_said << line; });
    connect(m_relay.get(), &MessageRelay::delivered, this, [this] { m_said << QStringLiteral("<delivered>"); });
}

void TestMessageRelay::cleanup()
{
    m_relay.reset();
}

void TestMessageRelay::aBatchPerTurn()
{
    QStringList told;
    for (int i = 0; i < 1000; ++i) {
        told << QStringLiteral("line %1").arg(i);
        m_relay->tell(told.last());
    }
    QVERIFY(m_said.isEmpty());
    // The relay's first turn alone: a batch, the first lines.
    QCoreApplication::sendPostedEvents(m_relay.get(), QEvent::MetaCall);
    QCOMPARE(m_said, told.mid(0, MessageRelay::Batch));
    QTRY_COMPARE_WITH_TIMEOUT(m_said.size(), told.size(), 30000);
    QCOMPARE(m_said, told);
}

// As an import's run tells them, while the window takes those told before.
void TestMessageRelay::linesFromAnotherThread()
{
    QStringList told;
    for (int i = 0; i < 20000; ++i)
        told << QStringLiteral("item %1 has no title").arg(i);
    std::unique_ptr<QThread> run(QThread::create([this, &told] {
        for (const QString &line : qAsConst(told))
            m_relay->tell(line);
    }));
    QSignalSpy ended(run.get(), &QThread::finished);
    connect(run.get(), &QThread::finished, m_relay.get(), &MessageRelay::close);
    run->start();
    QVERIFY(ended.wait(30000));
    QTRY_VERIFY_WITH_TIMEOUT(m_said.contains(QStringLiteral("<delivered>")), 30000);
    QCOMPARE(m_said, told + QStringList{"<delivered>"});
}

void TestMessageRelay::repeatsCounted_data()
{
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QStringList>("said");
    // "|" stands for flushRepeats.
    QTest::newRow("once more") << QStringList{"a", "a", "b"} << QStringList{"a", "a (1 more times)", "b"};
    QTest::newRow("many more") << QStringList{"a", "a", "a", "a", "b"} << QStringList{"a", "a (3 more times)", "b"};
    QTest::newRow("not at once") << QStringList{"a", "b", "a"} << QStringList{"a", "b", "a"};
    QTest::newRow("counted at the end") << QStringList{"a", "a", "a", "|"} << QStringList{"a", "a (2 more times)"};
    QTest::newRow("after the end, told again")
        << QStringList{"a", "|", "a", "a", "|"} << QStringList{"a", "a", "a (1 more times)"};
}

void TestMessageRelay::repeatsCounted()
{
    QFETCH(QStringList, told);
    QFETCH(QStringList, said);
    for (const QString &line : qAsConst(told)) {
        if (line == QLatin1String("|"))
            m_relay->flushRepeats();
        else
            m_relay->tell(line);
    }
    m_relay->close();
    QTRY_VERIFY_WITH_TIMEOUT(m_said.contains(QStringLiteral("<delivered>")), 30000);
    QCOMPARE(m_said, said + QStringList{"<delivered>"});
}

void TestMessageRelay::deliveredAfterTheLastLine_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("waiting");
    QTest::newRow("no line") << 0 << 0;
    QTest::newRow("every line out before the end") << 3 << 0;
    QTest::newRow("a few lines waiting") << 0 << 3;
    QTest::newRow("batches waiting") << 2 << 3 * MessageRelay::Batch + 1;
}

// The end comes at once when no line waits, else right after the last one, once; lines told
// before it come without it. A relay that told its end does the same for the next run.
void TestMessageRelay::deliveredAfterTheLastLine()
{
    QFETCH(int, before);
    QFETCH(int, waiting);
    for (int run = 0; run < 2; ++run) {
        m_said.clear();
        QStringList told;
        for (int i = 0; i < before + waiting; ++i) {
            if (i == before)
                QTRY_COMPARE_WITH_TIMEOUT(m_said, told, 30000);
            told << QStringLiteral("run %1 line %2").arg(run).arg(i);
            m_relay->tell(told.last());
        }
        if (waiting == 0) {
            QTRY_COMPARE_WITH_TIMEOUT(m_said, told, 30000);
            m_relay->close();
            QCOMPARE(m_said, told + QStringList{"<delivered>"});
            continue;
        }
        m_relay->close();
        QTRY_VERIFY_WITH_TIMEOUT(m_said.contains(QStringLiteral("<delivered>")), 30000);
        QCOMPARE(m_said, told + QStringList{"<delivered>"});
    }
}

QTEST_MAIN(TestMessageRelay)
#include "tst_messagerelay.moc"
