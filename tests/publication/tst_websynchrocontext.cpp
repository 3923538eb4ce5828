/*
 * Checks how WebSynchroContext tracks the files of one generation and what it hands to the next. A
 * file registered under the current folder becomes a whole path with a signature and a touched
 * mark. Saving writes entries to a folder, and a second context that loads the same folder can
 * tell whether a signature is still the same. The tests set and read the context's own fields
 * directly, so the current folder has to be set before a file is registered. Tests that save share
 * one temporary directory and keep to their own subfolders in it.
 */
#include "websynchrocontext.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The bookkeeping of one generation: signatures carried from the previous one, touched files,
// the default signature, fresh tokens and the saved list.
class TestWebSynchroContext : public QObject
{
    Q_OBJECT
private slots:
    void registerInFolderLogsRelativePath();
    void emptySignatureIsTwoInNextGeneration_data();
    void emptySignatureIsTwoInNextGeneration();
    void unknownFileIsChangedButTouched();
    void untouchedFilesCompareWholePaths();
    void savedListIsAscendingAndTouchedOnly();
    void freshTokensDiffer();
    void stopped();

private:
    // Shared by the whole test object and deleted with its contents when that object goes, so a
    // test that saves needs a subfolder name no other test uses.
    QTemporaryDir m_dir;
};

void TestWebSynchroContext::registerInFolderLogsRelativePath()
{
    WebSynchroContext context;
    QSignalSpy logged(&context, &WebSynchroContext::logMessage);
    context.currentFolder = QStringLiteral("f1/");
    // The result is the plain join of folder and name, "f1/" + "listing.html", so the slash has to
    // be part of currentFolder.
    QCOMPARE(context.registerFile(QStringLiteral("listing.html"), QStringLiteral("s")),
             QStringLiteral("f1/listing.html"));
    QCOMPARE(logged.count(), 1);
    QCOMPARE(logged.at(0).at(0).toString(), QStringLiteral("f1/listing.html"));
    QVERIFY(context.touched.value(QStringLiteral("f1/listing.html")));
    // signatureOf() takes a name relative to the current folder, while hasSignature() takes the
    // whole path: "listing.html" is found by the first and not by the second.
    QCOMPARE(context.signatureOf(QStringLiteral("listing.html")), QStringLiteral("s"));
    QVERIFY(context.hasSignature(QStringLiteral("f1/listing.html")));
    QVERIFY(!context.hasSignature(QStringLiteral("listing.html")));
}

void TestWebSynchroContext::emptySignatureIsTwoInNextGeneration_data()
{
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("empty, then empty") << ""
                                       << "" << true;
    // An empty signature is stored as "2", so a file registered with "" and later asked about with
    // "2" counts as unchanged.
    QTest::newRow("empty, then 2") << ""
                                   << "2" << true;
    QTest::newRow("empty, then other") << ""
                                       << "x" << false;
    QTest::newRow("same") << "abc"
                          << "abc" << true;
    QTest::newRow("case differs") << "abc"
                                  << "ABC" << false;
}

void TestWebSynchroContext::emptySignatureIsTwoInNextGeneration()
{
    QFETCH(QString, registered);
    QFETCH(QString, asked);
    // The row's name is part of the path, as in "gen-same/", so no row can load what an earlier
    // row saved.
    const QString folder = m_dir.path() + QStringLiteral("/gen-") + QTest::currentDataTag() + QLatin1Char('/');
    {
        // The block ends the first context before the second one starts, leaving the saved folder
        // as the sole link between them.
        WebSynchroContext first;
        first.registerFile(QStringLiteral("index.html"), registered);
        QCOMPARE(first.storedSignature(QStringLiteral("index.html")),
                 WebSynchroContext::signatureOrDefault(registered));
        first.saveSynchronization(folder);
    }
    WebSynchroContext next;
    next.loadSynchronization(folder);
    QTEST(next.isUnchanged(QStringLiteral("index.html"), asked), "unchanged");
    // The touched mark is set whatever the answer was, also in the rows where the signature
    // differs.
    QVERIFY(next.touched.value(QStringLiteral("index.html")));
}

void TestWebSynchroContext::unknownFileIsChangedButTouched()
{
    WebSynchroContext context;
    QVERIFY(!context.isUnchanged(QStringLiteral("new.js"), QString()));
    QVERIFY(context.touched.value(QStringLiteral("new.js")));
    // Asking about an unknown file marks it as touched but must not invent a signature for it.
    QVERIFY(!context.hasSignature(QStringLiteral("new.js")));
}

void TestWebSynchroContext::untouchedFilesCompareWholePaths()
{
    WebSynchroContext context;
    context.markTouched(QStringLiteral("index.html"));
    const QStringList paths{"index.html",       "synchronization.xml",   "old.js", "f1/synchronization.xml",
                            "$publish_log.xml", "$signature_hosting.txt"};
    // "index.html" drops out because it is touched, and the root "synchronization.xml" and the two
    // "$" files because they are bookkeeping. The same name under "f1/" is an ordinary file and
    // stays in the result.
    QCOMPARE(context.untouchedFiles(paths), (QStringList{"old.js", "f1/synchronization.xml"}));
    QVERIFY(WebSynchroContext::isBookkeepingFile(QStringLiteral("$publish_log.xml")));
    QVERIFY(!WebSynchroContext::isBookkeepingFile(QStringLiteral("Synchronization.xml")));
}

void TestWebSynchroContext::savedListIsAscendingAndTouchedOnly()
{
    const QString folder = m_dir.path() + QStringLiteral("/save/");
    WebSynchroContext context;
    // An earlier generation's file that this one did not reach.
    context.signatures.insert(QStringLiteral("gone.html"), QStringLiteral("old"));
    context.registerFile(QStringLiteral("z.html"), QStringLiteral("1"));
    context.currentFolder = QStringLiteral("f1/");
    context.registerFile(QStringLiteral("b.html"), QStringLiteral("2"));
    // Back to the root, so the next two files are stored without the "f1/" prefix.
    context.currentFolder.clear();
    context.registerFile(QStringLiteral("B.html"), QStringLiteral("3"));
    context.registerFile(QStringLiteral("a.html"), QString());
    // Touched without a signature: not listed.
    context.markTouched(QStringLiteral("nosig.html"));
    context.saveSynchronization(folder);

    WebSynchroList saved;
    saved.loadFrom(folder, WebSynchroList::synchronizationFileName());
    QStringList keys;
    QStringList ids;
    for (const WebSynchroListItem &item : saved.items()) {
        keys << item.key;
        ids << item.id;
    }
    // The order is by character code, not alphabetical: "B" (0x42) comes before "a" (0x61).
    // "a.html" was registered with an empty signature and therefore carries the default "2".
    QCOMPARE(keys, (QStringList{"B.html", "a.html", "f1/b.html", "z.html"}));
    QCOMPARE(ids, (QStringList{"3", "2", "2", "1"}));
}

void TestWebSynchroContext::freshTokensDiffer()
{
    QSet<QString> tokens;
    for (int generation = 0; generation < 50; ++generation) {
        // A new context for each round, so the tokens have to differ between contexts and not just
        // within one.
        WebSynchroContext context;
        context.markChanged(QStringLiteral("index.html"));
        const QString token = context.signatureOf(QStringLiteral("index.html"));
        QVERIFY(!token.isEmpty());
        QVERIFY2(!tokens.contains(token), qPrintable(token));
        tokens.insert(token);
    }
}

void TestWebSynchroContext::stopped()
{
    WebSynchroContext context;
    QVERIFY(!context.isStopped());
    context.aborted = true;
    QVERIFY(context.isStopped());
    // Cleared first, so that the last check depends on the error message alone.
    context.aborted = false;
    context.errorMessage = QStringLiteral("failed");
    QVERIFY(context.isStopped());
}

QTEST_GUILESS_MAIN(TestWebSynchroContext)
#include "tst_websynchrocontext.moc"
