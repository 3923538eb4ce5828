// The field list's undo commands: what each of their runs asks of the designer window, and
// long runs of removals, undos and redos on a shared stack with pages.
#include "addmaskfieldcommand.h"
#include "maskdesignertesthost.h"
#include "maskitemdump.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklistfielditem.h"
#include "removemaskfieldcommand.h"
#include "wysiwygcomponent.h"

#include <QLoggingCategory>
#include <QtTest>

using namespace MaskDesignerTestItems;

class TestMaskFieldCommands : public QObject
{
    Q_OBJECT

private slots:
    // Each removal's debug line is expected below; the program leaves it off.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tarvisk.diagnostics=true")); }
    void runs_data();
    void runs();
    void removalCycles();
};

void TestMaskFieldCommands::runs_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<bool>>("listed");

    const QStringList added{"add title", "undoRedoFinished"};
    const QStringList removed{"remove title", "undoRedoFinished"};
    // One line per step: the push (its first redo), the undo, the redo.
    QTest::newRow("add") << true << false << added + removed + added << QList<bool>{true, false, true};
    QTest::newRow("remove") << false << false << removed + added + removed << QList<bool>{false, true, false};
    QTest::newRow("remove of a placed field")
        << false << true << removed + added + removed << QList<bool>{false, true, false};
}

void TestMaskFieldCommands::runs()
{
    QFETCH(bool, add);
    QFETCH(bool, placed);
    QFETCH(QStringList, calls);
    QFETCH(QList<bool>, listed);

    MaskDesignerTestHost host;
    auto field = make<MaskLayoutFieldStringData>("title", QRect(20, 20, 150, 50), "Title");
    const QString dump = MaskItemDump::dump(*field);
    if (!add)
        host.addFieldToList(dump, -1);
    if (placed)
        host.load(*field);
    host.calls.clear();
    QSignalSpy left(host.scene(), &MaskLayoutWysiwygScene::fieldRemovedFromWysiwygArea);
    if (placed)
        QTest::ignoreMessage(QtDebugMsg, "removeComponent \"title\"");

    if (add)
        host.undoStack.push(new AddMaskFieldCommand(&host, QStringLiteral("title"), dump));
    else
        host.undoStack.push(new RemoveMaskFieldCommand(&host, QStringLiteral("title"), dump));
    QCOMPARE(bool(host.entry(QStringLiteral("title"))), listed.at(0));
    host.undoStack.undo();
    QCOMPARE(bool(host.entry(QStringLiteral("title"))), listed.at(1));
    host.undoStack.redo();
    QCOMPARE(bool(host.entry(QStringLiteral("title"))), listed.at(2));
    QCOMPARE(host.calls, calls);
    // The entry comes back from the recorded dump.
    if (listed.at(1))
        QVERIFY(!host.entry(QStringLiteral("title")) || host.entry(QStringLiteral("title"))->xmlData() == dump);
    QCOMPARE(left.count(), placed ? 1 : 0);
    MaskDesignerTestHost::finishEvents();
}

void TestMaskFieldCommands::removalCycles()
{
    // The window's removal of listed fields: the placed component through the framework, then
    // the entry, in one macro. Undone and redone over and over, with pages and entries alive
    // and gone, nothing is used after it was freed and nothing is left behind (the sanitizers
    // of the test build watch).
    MaskDesignerTestHost host(2);
    QStringList keys;
    for (int i = 0; i < 4; ++i) {
        auto field = make<MaskLayoutFieldStringData>(QStringLiteral("field%1").arg(i), QRect(20, 20 + 60 * i, 150, 50));
        keys << field->identifier();
        host.undoStack.push(new AddMaskFieldCommand(&host, keys.last(), MaskItemDump::dump(*field)));
        if (i % 2 == 0)
            host.add(*field, i / 2);
    }
    // Each removal writes its trace line.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    host.undoStack.beginMacro(QString());
    for (const QString &key : qAsConst(keys)) {
        int page = -1;
        if (WysiwygComponent *component = host.findComponent(key, &page))
            host.scene(page)->removeComponents({component->id()});
        const QString dump = host.entry(key)->xmlData();
        host.undoStack.push(new RemoveMaskFieldCommand(&host, key, dump));
    }
    host.undoStack.endMacro();
    QVERIFY(host.entryKeys().isEmpty());
    for (int round = 0; round < 10; ++round) {
        host.undoStack.undo();
        QStringList back = host.entryKeys();
        back.sort();
        QCOMPARE(back, keys);
        QVERIFY(host.findComponent(keys.at(0)) && host.findComponent(keys.at(2)));
        host.undoStack.redo();
        QVERIFY(host.entryKeys().isEmpty());
        QVERIFY(!host.findComponent(keys.at(0)) && !host.findComponent(keys.at(2)));
        MaskDesignerTestHost::finishEvents();
    }
    // Back to the start and forward again, then the window closes with the history alive.
    while (host.undoStack.canUndo())
        host.undoStack.undo();
    QVERIFY(host.entryKeys().isEmpty());
    while (host.undoStack.canRedo())
        host.undoStack.redo();
    qInstallMessageHandler(previous);
    QVERIFY(host.entryKeys().isEmpty());
}

QTEST_MAIN(TestMaskFieldCommands)
#include "tst_maskfieldcommands.moc"
