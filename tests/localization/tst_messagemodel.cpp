#include "messagemodel.h"
#include "testsupport.h"
#include "translationcatalog.h"
#include "translator.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

// The editable model of one translation file: its item-model structure, counts and icons, the
// language a file gives, edits and the modified flag, sorting, search, statistics, and saving.
class TestMessageModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void structure();
    void display();
    void icons_data();
    void icons();
    void languageOfFile_data();
    void languageOfFile();
    void edits();
    void lookups();
    void sorting_data();
    void sorting();
    void find_data();
    void find();
    void countWords_data();
    void countWords();
    void saveAndWalk();
    void failedSave();
    void loadRunsNoEvents();

private:
    QString write(const QString &name, const QByteArray &content);
    QTemporaryDir m_dir;
    QString m_sample;
};

namespace
{
const QByteArray sampleContent =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TS version=\"2.1\" language=\"fr\">\n"
    "<context><name>Alpha</name>"
    "<message><source>Open</source><translation>Ouvrir</translation></message>"
    "<message><source>Open</source><comment>verb</comment><translation type=\"unfinished\">Ouvre</translation>"
    "</message>"
    "<message><source>Close</source><translation type=\"unfinished\"></translation></message>"
    "<message><source>Gone</source><translation type=\"obsolete\">Parti</translation></message>"
    "</context>\n"
    "<context><name>Only a comment</name><comment>first</comment></context>\n"
    "<context><name>Beta</name>"
    "<message><source>Save   as</source><translation>Enregistrer   sous</translation></message>"
    "<message><source>Old</source><translation type=\"vanished\">Vieux</translation></message>"
    "</context>\n"
    "<context><name>Gamma</name>"
    "<message numerus=\"yes\"><source>%n files</source><translation><numerusform>un</numerusform>"
    "<numerusform>des</numerusform></translation></message>"
    "<message><source>Print</source><translation type=\"unfinished\">Imprimer</translation></message>"
    "</context>\n</TS>\n";

QImage imageOf(const QVariant &value)
{
    return value.value<QPixmap>().toImage();
}
} // namespace

QString TestMessageModel::write(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void TestMessageModel::init()
{
    m_sample = write(QStringLiteral("sample.ts"), sampleContent);
    QVERIFY(!m_sample.isEmpty());
}

void TestMessageModel::structure()
{
    MessageModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(model.load(m_sample));
    QCOMPARE(model.rowCount(), 4);
    const QModelIndex alpha = model.index(0, 0);
    QCOMPARE(model.rowCount(alpha), 4);
    // A message has no children, and no column but the first has any.
    QCOMPARE(model.rowCount(model.index(0, 0, alpha)), 0);
    QCOMPARE(model.rowCount(model.index(0, 1)), 0);
    QVERIFY(!model.index(0, 3).isValid());
    QVERIFY(!model.index(9, 0, alpha).isValid());
    QCOMPARE(model.parent(model.index(2, 1, alpha)), alpha);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Done"));
    QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Error"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QCOMPARE(model.messageCount(), 8);
    QCOMPARE(model.finishedCount(), 3);
    QCOMPARE(model.openMessageCount(), 6);
    QVERIFY(!model.isModified());
    model.sort(1, Qt::DescendingOrder);
    model.sort(0, Qt::AscendingOrder);
}

void TestMessageModel::display()
{
    MessageModel model;
    QVERIFY(model.load(m_sample));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Alpha"));
    QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("1/3"));
    // A context with only a comment.
    QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("0/0"));
    QCOMPARE(model.contextAt(1)->comment(), QStringLiteral("first"));
    const QModelIndex beta = model.index(2, 0);
    QCOMPARE(model.data(model.index(0, 1, beta)).toString(), QStringLiteral("Save as"));
    QCOMPARE(model.data(model.index(0, 2, beta)).toString(), QStringLiteral("Enregistrer sous"));
    QVERIFY(!model.data(model.index(0, 0, beta)).isValid());
    model.messageAt(2, 0)->setMarked(true);
    QCOMPARE(model.data(model.index(0, 0, beta)).toString(), QStringLiteral("(*)"));

    QTreeView view;
    view.setModel(&model);
    view.expandAll();
    view.resizeColumnToContents(1);
    view.resize(520, 380);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    TestSupport::grabForReview(&view, QStringLiteral("messagemodel"));
}

void TestMessageModel::icons_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("danger");
    QTest::addColumn<QString>("icon");
    QTest::newRow("unfinished context") << 0 << -1 << false << "off";
    QTest::newRow("comment only: obsolete") << 1 << -1 << false << "obsolete";
    QTest::newRow("finished beside obsolete") << 2 << -1 << false << "on";
    QTest::newRow("finished") << 0 << 0 << false << "on";
    QTest::newRow("finished, doubtful") << 0 << 0 << true << "warning";
    QTest::newRow("unfinished") << 0 << 1 << false << "off";
    QTest::newRow("unfinished, doubtful") << 0 << 1 << true << "danger";
    QTest::newRow("untranslated, even doubtful") << 0 << 2 << true << "empty";
    QTest::newRow("obsolete") << 0 << 3 << false << "obsolete";
}

void TestMessageModel::icons()
{
    QFETCH(int, context);
    QFETCH(int, message);
    QFETCH(bool, danger);
    QFETCH(QString, icon);
    MessageModel model;
    QVERIFY(model.load(m_sample));
    QModelIndex index = model.index(context, 0);
    if (message >= 0) {
        model.messageAt(context, message)->setDanger(danger);
        QCOMPARE(model.contextAt(context)->dangerCount(), danger ? 1 : 0);
        index = model.index(message, 0, index);
    }
    const QImage expected(QStringLiteral(":/icons/s_check_%1.png").arg(icon));
    QVERIFY(!expected.isNull());
    QCOMPARE(imageOf(model.data(index, Qt::DecorationRole)),
             expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestMessageModel::languageOfFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("country");
    // Only the file's name counts, not the folders'.
    QTest::newRow("underscore in a folder") << "my_files/app_de.ts" << int(QLocale::German) << int(QLocale::AnyCountry);
    QTest::newRow("language and country") << "tr/tarvisk_pt_br.ts" << int(QLocale::Portuguese) << int(QLocale::Brazil);
    QTest::newRow("second base name") << "tr/tarvisk_dependencies_fr.ts" << int(QLocale::French)
                                      << int(QLocale::AnyCountry);
}

void TestMessageModel::languageOfFile()
{
    QFETCH(QString, path);
    QFETCH(int, language);
    QFETCH(int, country);
    const QString file = write(path, "<TS version=\"2.1\"><context><name>C</name><message><source>a</source>"
                                     "<translation>b</translation></message></context></TS>");
    MessageModel model;
    QSignalSpy modified(&model, &MessageModel::modifiedChanged);
    QVERIFY(model.load(file));
    QCOMPARE(int(model.language()), language);
    QCOMPARE(int(model.country()), country);
    QVERIFY(!model.isModified());
    QCOMPARE(model.fileName(), file);
}

void TestMessageModel::edits()
{
    MessageModel model;
    QVERIFY(model.load(m_sample));
    QSignalSpy modified(&model, &MessageModel::modifiedChanged);
    MessageEntry *obsolete = model.messageAt(0, 3);
    obsolete->setFinished(true);
    QCOMPARE(obsolete->record().type(), CatalogMessage::Obsolete);
    QVERIFY(!model.isModified());
    MessageEntry *open = model.messageAt(0, 0);
    open->setTranslation(QStringLiteral("Ouvrir"));
    QVERIFY(!model.isModified());
    QVERIFY(modified.isEmpty());

    MessageEntry *plural = model.messageAt(3, 0);
    QCOMPARE(plural->record().translations().size(), 2);
    plural->setTranslation(QStringLiteral("plusieurs"));
    QCOMPARE(plural->record().translations(), QStringList{"plusieurs"});
    QVERIFY(model.isModified());
    QCOMPARE(modified.takeFirst().first().toBool(), true);

    MessageEntry *unfinished = model.messageAt(0, 1);
    unfinished->setFinished(true);
    QCOMPARE(model.contextAt(0)->finishedCount(), 2);
    QCOMPARE(model.finishedCount(), 4);
    unfinished->setFinished(false);
    QCOMPARE(model.finishedCount(), 3);
    // Set already: no second signal.
    QVERIFY(modified.isEmpty());

    QSignalSpy language(&model, &MessageModel::languageChanged);
    model.setLanguage(QLocale::French);
    QVERIFY(language.isEmpty());
    model.setLanguage(QLocale::Czech);
    QCOMPARE(language.size(), 1);
}

void TestMessageModel::lookups()
{
    MessageModel model;
    QVERIFY(model.load(m_sample));
    // Comments are not compared: the first "Open" answers.
    QCOMPARE(model.findMessage(QStringLiteral("Alpha"), QStringLiteral("Open")), model.messageAt(0, 0));
    QVERIFY(!model.findMessage(QStringLiteral("Nowhere"), QStringLiteral("Open")));
    QVERIFY(!model.messageAt(7, 0));
    QVERIFY(!model.contextOf(QModelIndex()));
    QVERIFY(model.isFinished(model.messageIndex(0, 0, 1)));
    ModelTranslator *translator = model.modelTranslator();
    QCOMPARE(translator, model.modelTranslator());
    QCOMPARE(translator->translate("Alpha", "Open", "verb"), QStringLiteral("Ouvre"));
    QCOMPARE(translator->translate("Alpha", "Open"), QStringLiteral("Ouvrir"));
    QVERIFY(translator->translate("Alpha", "Missing").isNull());
    QVERIFY(!translator->isEmpty());
    ContextEntry *created = model.createContext(QStringLiteral("New"), QStringLiteral("one"), QString());
    created->appendComment(QStringLiteral("two"));
    QCOMPARE(created->comment(), QStringLiteral("one\n\ntwo"));
    QCOMPARE(model.normalizedTranslations(*model.messageAt(3, 0)), (QStringList{"un", "des"}));
}

void TestMessageModel::sorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("names");
    // Alpha 1/3 (33 %), comment only (100 %), Beta 1/1 (100 %), Gamma 1/2 (50 %), Delta 0/2, Epsilon 0/1.
    QTest::newRow("done, ascending") << 0 << int(Qt::AscendingOrder)
                                     << QStringList{"Delta", "Epsilon", "Alpha", "Gamma", "Beta", "Only a comment"};
    QTest::newRow("done, descending") << 0 << int(Qt::DescendingOrder)
                                      << QStringList{"Beta", "Only a comment", "Gamma", "Alpha", "Epsilon", "Delta"};
    QTest::newRow("names, descending") << 1 << int(Qt::DescendingOrder)
                                       << QStringList{"Only a comment", "Gamma", "Epsilon", "Delta", "Beta", "Alpha"};
    QTest::newRow("finished, ascending") << 2 << int(Qt::AscendingOrder)
                                         << QStringList{"Delta", "Epsilon", "Only a comment", "Alpha", "Beta", "Gamma"};
}

void TestMessageModel::sorting()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, names);
    MessageModel model;
    QVERIFY(model.load(m_sample));
    for (const char *name : {"Delta", "Epsilon"}) {
        ContextEntry *context = model.createContext(QLatin1String(name));
        const int count = QByteArray(name) == "Delta" ? 2 : 1;
        for (int i = 0; i < count; ++i)
            model.appendMessage(CatalogMessage(name, QByteArray::number(i), "", "", QString(), -1, {}, false,
                                               CatalogMessage::Unfinished, false),
                                QString::number(i), QString(), QString(), context);
    }
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.sort(column, Qt::SortOrder(order));
    QVERIFY(!reset.isEmpty());
    QStringList sorted;
    for (ContextEntry *context : model.contexts())
        sorted << context->name();
    QCOMPARE(sorted, names);

    // Messages: by state, then texts without accelerators.
    ContextEntry *alpha = model.findContext(QStringLiteral("Alpha"));
    alpha->sortMessages(1, Qt::AscendingOrder);
    QStringList sources;
    for (MessageEntry *message : alpha->messages())
        sources << message->sourceText();
    QCOMPARE(sources, (QStringList{"Close", "Gone", "Open", "Open"}));
}

void TestMessageModel::find_data()
{
    QTest::addColumn<int>("startContext");
    QTest::addColumn<int>("startMessage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("substring");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("found");
    QTest::newRow("source, whole, any case") << 0 << 0 << "print" << 1 << false << false << 3;
    QTest::newRow("case counts") << 0 << 0 << "print" << 1 << false << true << -1;
    QTest::newRow("translation, part") << 0 << 0 << "sous" << 2 << true << true << 2;
    QTest::newRow("comment") << 2 << 0 << "verb" << 4 << false << true << 0;
    // Past the starting message, then round again from the last context to the first.
    QTest::newRow("wraps") << 3 << 1 << "Open" << 1 << false << true << 0;
    QTest::newRow("the start context before its start") << 0 << 3 << "Open" << 1 << false << true << 0;
}

void TestMessageModel::find()
{
    QFETCH(int, startContext);
    QFETCH(int, startMessage);
    QFETCH(QString, text);
    QFETCH(int, field);
    QFETCH(bool, substring);
    QFETCH(bool, caseSensitive);
    QFETCH(int, found);
    MessageModel model;
    QVERIFY(model.load(m_sample));
    int context = startContext;
    int message = startMessage;
    QCOMPARE(model.find(&context, &message, text, field, substring, caseSensitive), found >= 0);
    if (found < 0) {
        QCOMPARE(context, startContext);
        QCOMPARE(message, startMessage);
    } else {
        // The position moves on to the context after the match.
        QCOMPARE(context, (found + 1) % model.rowCount());
        QCOMPARE(message, 0);
    }
    MessageModel empty;
    QVERIFY(!empty.find(&context, &message, text, field, substring, caseSensitive));
}

void TestMessageModel::countWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("withSpaces");
    QTest::newRow("foo_bar, 42") << "foo_bar, 42" << 2 << 10 << 11;
    QTest::newRow("empty") << "" << 0 << 0 << 0;
    QTest::newRow("spaces only") << " \t\n" << 0 << 0 << 3;
    QTest::newRow("accents") << QStringLiteral("l'été") << 2 << 5 << 5;
}

void TestMessageModel::countWords()
{
    QFETCH(QString, text);
    QFETCH(int, words);
    QFETCH(int, characters);
    QFETCH(int, withSpaces);
    // The counters are added to.
    int w = 1;
    int c = 1;
    int s = 1;
    MessageModel::countWords(text, &w, &c, &s);
    QCOMPARE(w, words + 1);
    QCOMPARE(c, characters + 1);
    QCOMPARE(s, withSpaces + 1);
}

void TestMessageModel::saveAndWalk()
{
    MessageModel model;
    QVERIFY(model.load(m_sample));
    QSignalSpy stats(&model, &MessageModel::statsChanged);
    model.refreshStatistics();
    QCOMPARE(stats.size(), 1);
    // Finished: "Ouvrir", "Enregistrer   sous", "un": four words.
    QCOMPARE(stats.first().at(3).toInt(), 4);
    model.messageAt(0, 2)->setTranslation(QStringLiteral("Fermer"));
    model.messageAt(0, 2)->setFinished(true);
    const QString saved = m_dir.filePath(QStringLiteral("saved.ts"));
    QVERIFY(model.save(saved));
    QVERIFY(!model.isModified());
    QCOMPARE(model.fileName(), saved);

    MessageModel reread;
    QVERIFY(reread.load(saved));
    // The context holding only a comment does not stop the walk: Beta and Gamma come back.
    QCOMPARE(reread.rowCount(), 4);
    QCOMPARE(reread.findMessage(QStringLiteral("Gamma"), QStringLiteral("Print"))->translation(),
             QStringLiteral("Imprimer"));
    QCOMPARE(reread.findMessage(QStringLiteral("Alpha"), QStringLiteral("Close"))->translation(),
             QStringLiteral("Fermer"));
    QCOMPARE(reread.language(), QLocale::French);
    // The contexts' comments are written back.
    QCOMPARE(reread.findContext(QStringLiteral("Only a comment"))->comment(), QStringLiteral("first"));

    const QString compiled = m_dir.filePath(QStringLiteral("saved.qm"));
    QVERIFY(reread.release(compiled, false, false, Translator::ReleaseCompact));
    QTranslator loaded;
    QVERIFY(loaded.load(compiled));
    QCOMPARE(loaded.translate("Gamma", "Print"), QStringLiteral("Imprimer"));
}

void TestMessageModel::failedSave()
{
    MessageModel model;
    QVERIFY(model.load(m_sample));
    model.messageAt(0, 2)->setTranslation(QStringLiteral("Fermer"));
    const QString target = write(QStringLiteral("target.ts"), "old");
    {
        TestSupport::FileSizeLimit limit(64);
        QVERIFY(limit.isActive());
        QVERIFY(!model.save(target));
    }
    QVERIFY(model.isModified());
    QCOMPARE(model.fileName(), m_sample);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
}

void TestMessageModel::loadRunsNoEvents()
{
    MessageModel model;
    QVERIFY(model.load(m_sample));
    // A view's queued work must not run while the contexts are rebuilt.
    bool ran = false;
    QMetaObject::invokeMethod(
        &model, [&] { ran = true; }, Qt::QueuedConnection);
    QVERIFY(model.load(m_sample));
    QVERIFY(!ran);
    QTRY_VERIFY(ran);
}

QTEST_MAIN(TestMessageModel)
#include "tst_messagemodel.moc"
