/*
 * Drives the spell-checking edit through the application clipboard, the route its formatted text
 * takes from one edit to another. Bold copied by one edit must reach a second one, while bold HTML
 * put there by other means must come in as its bare text, with hasBoldText judging the pasted
 * document. The clipboard is global state, so a paste sees whatever was copied or set last, and
 * the order of the steps matters. The spelling language is checked apart from that, as a property
 * of the edit's document.
 */
#include "qtspellcheckingtextedit.h"

#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace
{

// Looks at the fragments and not at whole blocks, since a single bold word makes a run of its own
// inside a line.
bool hasBoldText(QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() > QFont::Normal)
                return true;
    return false;
}

} // namespace

class TestQtSpellCheckingTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void boldTravelsBetweenTheProgramsEdits();
    void foreignTextArrivesPlain_data();
    void foreignTextArrivesPlain();
    void spellLanguageLivesOnTheDocument();
};

void TestQtSpellCheckingTextEdit::boldTravelsBetweenTheProgramsEdits()
{
    QtSpellCheckingTextEdit source;
    source.setHtml(QStringLiteral("plain <b>bold words</b> again"));
    source.selectAll();
    source.copy();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied->formats().contains(QtSpellCheckingTextEdit::privateHtmlFormat()));
    QVERIFY(copied->hasText());

    QtSpellCheckingTextEdit target;
    target.paste();
    QCOMPARE(target.toPlainText(), QStringLiteral("plain bold words again"));
    QVERIFY(hasBoldText(target.document()));
}

void TestQtSpellCheckingTextEdit::foreignTextArrivesPlain_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("html of another program") << ""
                                             << "from a browser"
                                             << "from a browser";
    QTest::newRow("private format in other letters") << "SODRIVANTELO/HTML"
                                                     << "spelled otherwise"
                                                     << "spelled otherwise";
    QTest::newRow("html without text") << ""
                                       << ""
                                       << "";
}

void TestQtSpellCheckingTextEdit::foreignTextArrivesPlain()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    auto *data = new QMimeData;
    // A row without text still gets a letter in the HTML, so a paste that fell back to the HTML
    // would show up as an x.
    data->setHtml(QStringLiteral("<b>%1</b> <img src=\"file:///etc/hosts\">").arg(text.isEmpty() ? "x" : text));
    if (!text.isEmpty())
        data->setText(text);
    if (!format.isEmpty())
        data->setData(format, QStringLiteral("<b>%1</b>").arg(text).toUtf8());
    // The clipboard takes ownership here, so data must not be deleted or used afterwards.
    QGuiApplication::clipboard()->setMimeData(data);

    QtSpellCheckingTextEdit target;
    target.paste();
    QTEST(target.toPlainText(), "expected");
    QVERIFY(!hasBoldText(target.document()));
}

void TestQtSpellCheckingTextEdit::spellLanguageLivesOnTheDocument()
{
    QtSpellCheckingTextEdit edit(QStringLiteral("some text"), nullptr);
    QCOMPARE(edit.spellLanguage(), QString());
    QCOMPARE(edit.document()->property("spellLanguage"), QVariant(QString()));
    edit.setSpellLanguage(QStringLiteral("fr"));
    // Read from the document itself, so a language kept just in the edit would fail.
    QCOMPARE(edit.document()->property("spellLanguage").toString(), QStringLiteral("fr"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("some text"));
}

QTEST_MAIN(TestQtSpellCheckingTextEdit)
#include "tst_qtspellcheckingtextedit.moc"
