#include "dialoganswerer.h"
#include "phrasebook.h"
#include "phrasebookbox.h"
#include "phrasemodel.h"
#include "testsupport.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// The phrase model's order and notifications, and the phrase book editor driven by real input:
// the list re-sorted at each keystroke with the edited phrase kept current, new and removed
// phrases, the editors' state and focus, and saving, failed saves included.
class TestPhraseBookBox : public QObject
{
    Q_OBJECT
private slots:
    void modelSort_data();
    void modelSort();
    void modelNotifications();
    void openedSorted();
    void resortPerKeystroke_data();
    void resortPerKeystroke();
    void equalPhrasesAfterEdit();
    void emptyBookKeepsCreationOrder();
    void simplifiedText();
    void editorsWithoutCurrent();
    void focusOnMove();
    void saveLeavesOutNewAndEmpty();
    void failedSave();

private:
    QTemporaryDir m_dir;
};

Q_DECLARE_METATYPE(QList<Phrase>)

namespace
{

struct Editor {
    explicit Editor(const PhraseBook &book, const QString &fileName = QString()) : box(fileName, book)
    {
        box.show();
        list = box.findChild<QTreeView *>(QStringLiteral("phraseList"));
        source = box.findChild<QLineEdit *>(QStringLiteral("sourceLed"));
        target = box.findChild<QLineEdit *>(QStringLiteral("targetLed"));
        definition = box.findChild<QLineEdit *>(QStringLiteral("definitionLed"));
        newButton = box.findChild<QPushButton *>(QStringLiteral("newBut"));
        removeButton = box.findChild<QPushButton *>(QStringLiteral("removeBut"));
        saveButton = box.findChild<QPushButton *>(QStringLiteral("saveBut"));
        model = qobject_cast<PhraseModel *>(list->model());
    }

    // The sources as the list shows them, top to bottom.
    QStringList shown() const
    {
        QStringList sources;
        for (int row = 0; row < model->rowCount(); ++row)
            sources.append(model->index(row, 0).data().toString());
        return sources;
    }
    QString currentSource() const
    {
        return list->currentIndex().sibling(list->currentIndex().row(), 0).data().toString();
    }

    void select(int row)
    {
        const QRect rect = list->visualRect(model->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    PhraseBookBox box;
    QTreeView *list;
    QLineEdit *source;
    QLineEdit *target;
    QLineEdit *definition;
    QPushButton *newButton;
    QPushButton *removeButton;
    QPushButton *saveButton;
    PhraseModel *model;
};

PhraseBook bookOf(const QList<Phrase> &phrases)
{
    PhraseBook book;
    book.setPhrases(phrases);
    return book;
}

QStringList sourcesOf(const QList<Phrase> &phrases)
{
    QStringList sources;
    for (const Phrase &phrase : phrases)
        sources.append(phrase.source);
    return sources;
}

} // namespace

void TestPhraseBookBox::modelSort_data()
{
    QTest::addColumn<QList<Phrase>>("phrases");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("sources");
    const QList<Phrase> phrases{Phrase("b", "&z", "2"), Phrase("&c", "y", "3", 7), Phrase("a", "x", "1")};
    QTest::newRow("source without ampersands")
        << phrases << 0 << int(Qt::AscendingOrder) << QStringList{"a", "b", "&c"};
    QTest::newRow("source descending") << phrases << 0 << int(Qt::DescendingOrder) << QStringList{"&c", "b", "a"};
    QTest::newRow("target without ampersands")
        << phrases << 1 << int(Qt::AscendingOrder) << QStringList{"a", "&c", "b"};
    QTest::newRow("definition, numbered first")
        << phrases << 2 << int(Qt::AscendingOrder) << QStringList{"&c", "a", "b"};
    QTest::newRow("definition descending") << phrases << 2 << int(Qt::DescendingOrder) << QStringList{"b", "a", "&c"};
    // Accented letters with theirs, in the C locale of the tests too.
    QTest::newRow("accented sources") << QList<Phrase>{Phrase("d", "x", "1"), Phrase("Über", "y", "2"),
                                                       Phrase("Ça", "z", "3")}
                                      << 0 << int(Qt::AscendingOrder) << QStringList{"Ça", "d", "Über"};
}

void TestPhraseBookBox::modelSort()
{
    QFETCH(QList<Phrase>, phrases);
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, sources);
    PhraseModel model;
    for (const Phrase &phrase : phrases)
        model.appendPhrase(phrase);
    QSignalSpy changed(&model, &PhraseModel::dataChanged);
    QSignalSpy layout(&model, &PhraseModel::layoutChanged);
    model.sort(column, Qt::SortOrder(order));
    QCOMPARE(sourcesOf(model.phrases()), sources);
    // Every cell reported, no index moved.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(2, 2));
    QCOMPARE(layout.size(), 0);
    Qt::SortOrder recordedOrder = Qt::AscendingOrder;
    int recordedColumn = -1;
    QVERIFY(model.currentSort(&recordedOrder, &recordedColumn));
    QCOMPARE(recordedColumn, column);
    QCOMPARE(int(recordedOrder), order);
}

void TestPhraseBookBox::modelNotifications()
{
    PhraseModel model;
    Qt::SortOrder order;
    int column;
    model.sort(0, Qt::AscendingOrder);
    QVERIFY(!model.currentSort(&order, &column));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Source phrase"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Translation"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Definition"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());

    model.appendPhrase(Phrase("a", "b", "c"));
    QSignalSpy removed(&model, &PhraseModel::rowsRemoved);
    QSignalSpy reset(&model, &PhraseModel::modelReset);
    model.removePhraseAt(QModelIndex());
    model.removePhraseAt(model.index(1, 0));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(removed.size(), 0);
    QVERIFY(!model.index(0, 3).data().isValid());
    QVERIFY(!model.index(0, 0).data(Qt::EditRole).isValid());
    QCOMPARE(model.indexOfPhrase(Phrase("a", "b", "c", 5)), model.index(0, 0));
    QVERIFY(!model.indexOfPhrase(Phrase("a", "b", "d")).isValid());
    model.clearPhrases();
    model.clearPhrases();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 0);
}

void TestPhraseBookBox::openedSorted()
{
    Editor editor(bookOf({Phrase("Save", "Enregistrer", QString()), Phrase("&Open", "Ouvrir", QString()),
                          Phrase("Close", "Fermer", QString())}));
    QCOMPARE(editor.shown(), (QStringList{"Close", "&Open", "Save"}));
    QCOMPARE(editor.box.windowTitle(), QStringLiteral("Edit Phrase Book"));
    QVERIFY(!editor.box.isModal());
    editor.select(1);
    TestSupport::grabForReview(&editor.box, QStringLiteral("phrasebookbox"));
}

void TestPhraseBookBox::resortPerKeystroke_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("afterFirstKey");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("source") << QStringLiteral("sourceLed") << QStringLiteral("Zap") << QStringList{"Save", "Z"}
                            << QStringList{"Save", "Zap"};
    // A sort by source leaves the order alone while the translation changes.
    QTest::newRow("translation") << QStringLiteral("targetLed") << QStringLiteral("zz") << QStringList{"Apply", "Save"}
                                 << QStringList{"Apply", "Save"};
}

void TestPhraseBookBox::resortPerKeystroke()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, afterFirstKey);
    QFETCH(QStringList, shown);
    Editor editor(bookOf({Phrase("Save", "Enregistrer", QString()), Phrase("Apply", "Appliquer", QString())}));
    QVERIFY(QTest::qWaitForWindowActive(&editor.box));
    editor.select(0);
    QCOMPARE(editor.currentSource(), QStringLiteral("Apply"));
    QLineEdit *edit = editor.box.findChild<QLineEdit *>(field);
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, typed.left(1));
    QCOMPARE(editor.shown(), afterFirstKey);
    QTest::keyClicks(edit, typed.mid(1));
    QCOMPARE(editor.shown(), shown);
    // The edited phrase stays current; the line edit keeps its text, cursor and focus.
    const Phrase current = editor.model->phraseAt(editor.list->currentIndex());
    QCOMPARE(field == QLatin1String("sourceLed") ? current.source : current.target, typed);
    QCOMPARE(edit->text(), typed);
    QCOMPARE(edit->cursorPosition(), typed.size());
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestPhraseBookBox::equalPhrasesAfterEdit()
{
    Editor editor(bookOf({Phrase("Same", "x", QString()), Phrase("Samf", "x", QString())}));
    QVERIFY(QTest::qWaitForWindowActive(&editor.box));
    editor.select(1);
    QCOMPARE(editor.currentSource(), QStringLiteral("Samf"));
    editor.source->setFocus();
    QTest::keyClick(editor.source, Qt::Key_Backspace);
    QTest::keyClicks(editor.source, QStringLiteral("e"));
    // Both now equal: the first of them in the new order is current.
    QCOMPARE(editor.list->currentIndex().row(), 0);
    QCOMPARE(editor.shown(), (QStringList{"Same", "Same"}));
}

void TestPhraseBookBox::emptyBookKeepsCreationOrder()
{
    Editor editor{PhraseBook()};
    QVERIFY(QTest::qWaitForWindowActive(&editor.box));
    for (const QString &name : {QStringLiteral("zeta"), QStringLiteral("alpha")}) {
        QTest::mouseClick(editor.newButton, Qt::LeftButton);
        // The new phrase's placeholder is selected in the source field, so typing replaces it.
        QCOMPARE(QApplication::focusWidget(), editor.source);
        QCOMPARE(editor.source->selectedText(), QStringLiteral("(New Phrase)"));
        QTest::keyClicks(editor.source, name);
    }
    QCOMPARE(editor.shown(), (QStringList{"zeta", "alpha"}));
    QCOMPARE(editor.currentSource(), QStringLiteral("alpha"));
}

void TestPhraseBookBox::simplifiedText()
{
    Editor editor(bookOf({Phrase("a  b\n c", " x   y ", " def  ")}));
    QVERIFY(QTest::qWaitForWindowActive(&editor.box));
    editor.select(0);
    QCOMPARE(editor.shown(), QStringList{"a b c"});
    QCOMPARE(editor.source->text(), QStringLiteral("a b c"));
    QCOMPARE(editor.target->text(), QStringLiteral("x y"));
    QCOMPARE(editor.definition->text(), QStringLiteral(" def  "));
    // Editing the definition stores only the definition anew.
    editor.definition->setFocus();
    QTest::keyClicks(editor.definition, QStringLiteral("!"));
    const Phrase phrase = editor.model->phrases().first();
    QCOMPARE(phrase.source, QStringLiteral("a  b\n c"));
    QCOMPARE(phrase.target, QStringLiteral(" x   y "));
    QCOMPARE(phrase.definition, QStringLiteral(" def  !"));
}

void TestPhraseBookBox::editorsWithoutCurrent()
{
    Editor editor(bookOf({Phrase("One", "Un", QString())}));
    QVERIFY(QTest::qWaitForWindowActive(&editor.box));
    for (QWidget *widget :
         std::initializer_list<QWidget *>{editor.source, editor.target, editor.definition, editor.removeButton})
        QVERIFY(!widget->isEnabled());
    QVERIFY(editor.source->text().isEmpty());
    editor.select(0);
    QVERIFY(editor.removeButton->isEnabled());
    QCOMPARE(editor.source->text(), QStringLiteral("One"));
    QTest::mouseClick(editor.removeButton, Qt::LeftButton);
    QCOMPARE(editor.model->rowCount(), 0);
    QVERIFY(!editor.removeButton->isEnabled());
    QVERIFY(!editor.source->isEnabled());
    QVERIFY(editor.source->text().isEmpty());
}

void TestPhraseBookBox::focusOnMove()
{
    Editor editor(bookOf({Phrase("(New Phrase)", "a", QString()), Phrase("Open", "Ouvrir", QString())}));
    QVERIFY(QTest::qWaitForWindowActive(&editor.box));
    editor.select(1);
    QCOMPARE(QApplication::focusWidget(), editor.target);
    QCOMPARE(editor.target->selectedText(), QStringLiteral("Ouvrir"));
    editor.select(0);
    QCOMPARE(QApplication::focusWidget(), editor.source);
    QCOMPARE(editor.source->selectedText(), QStringLiteral("(New Phrase)"));
}

void TestPhraseBookBox::saveLeavesOutNewAndEmpty()
{
    const QString name = m_dir.filePath(QStringLiteral("saved.qph"));
    Editor editor(bookOf({Phrase("Keep", "Garder", "d"), Phrase("Drop", "Lacher", "gone")}), name);
    QVERIFY(QTest::qWaitForWindowActive(&editor.box));
    editor.select(0);
    QCOMPARE(editor.currentSource(), QStringLiteral("Drop"));
    editor.source->setFocus();
    editor.source->selectAll();
    QTest::keyClick(editor.source, Qt::Key_Delete);
    QTest::mouseClick(editor.newButton, Qt::LeftButton);
    QTest::mouseClick(editor.newButton, Qt::LeftButton);
    DialogAnswerer answerer;
    QTest::mouseClick(editor.saveButton, Qt::LeftButton);
    QVERIFY(answerer.messages().isEmpty());
    PhraseBook read;
    QVERIFY(read.load(name));
    QCOMPARE(read.phrases(), QList<Phrase>{Phrase("Keep", "Garder", "d")});
    QCOMPARE(editor.model->rowCount(), 4);
}

void TestPhraseBookBox::failedSave()
{
    const QString folder = m_dir.filePath(QStringLiteral("later"));
    const QString name = folder + QStringLiteral("/book.qph");
    Editor editor(bookOf({Phrase("Keep", "Garder", QString())}), name);
    DialogAnswerer answerer;
    QTest::mouseClick(editor.saveButton, Qt::LeftButton);
    QCOMPARE(answerer.messageTexts(), QStringList{QStringLiteral("Cannot save phrase book '%1'.").arg(name)});
    QCOMPARE(editor.model->rowCount(), 1);
    QVERIFY(editor.box.isVisible());

    answerer.clear();
    QVERIFY(QDir().mkpath(folder));
    QTest::mouseClick(editor.saveButton, Qt::LeftButton);
    QVERIFY(answerer.messages().isEmpty());
    PhraseBook read;
    QVERIFY(read.load(name));
    QCOMPARE(read.phrases().size(), 1);
}

QTEST_MAIN(TestPhraseBookBox)
#include "tst_phrasebookbox.moc"
