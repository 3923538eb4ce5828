// The text field's sheet: its layout for each kind of text field, the predefined values typed
// one per line and stored as options and labels, and the interview, offered only in the
// development tree, over the collection's saved filters.
#include "fieldsheet_string.h"
#include "gui_actionfilter.h"
#include "gui_collection.h"
#include "maskdesignertesthost.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "tarviskutils.h"
#include "testcontroller.h"
#include "wysiwygcomponent.h"
#include "wysiwygpropertypanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QProcess>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using namespace MaskDesignerTestItems;

namespace
{

// A page with a text field whose sheet is shown, and a decoration beside it to select in turn.
struct TextPage {
    // The prepare function changes the item before it is loaded, so its changes are part of the
    // starting state and not edits on the undo stack. An empty function is skipped, as calling it
    // would throw.
    explicit TextPage(const std::function<void(MaskLayoutFieldStringData &)> &prepare = {})
    {
        auto item = make<MaskLayoutFieldStringData>("colour", QRect(20, 20, 200, 60), "Colour");
        if (prepare)
            prepare(*item);
        component = host.load(*item);
        other = host.load(*ofKind("deco", QRect(300, 20, 100, 100), QString()));
        host.select(component);
        sheet = qobject_cast<InspectorField_string *>(host.view()->inspector()->sheetByName("InspectorField_string"));
        QTest::mouseClick(sheet->button(), Qt::LeftButton);
    }

    // Reads the item through the component on each call, so tests see the stored data and not the
    // local item the constructor loaded from.
    MaskLayoutFieldStringData *item() const { return qobject_cast<MaskLayoutFieldStringData *>(itemOf(component)); }
    Ui_inspect_field_stringClass &form() const { return sheet->form(); }
    QTextEdit *values() const { return sheet->form().edit_predefined_values; }
    // Selects the decoration, then the text field again: a new binding of the sheet.
    void reselect()
    {
        host.select(other);
        host.select(component);
    }

    MaskDesignerTestHost host;
    WysiwygComponent *component = nullptr;
    WysiwygComponent *other = nullptr;
    InspectorField_string *sheet = nullptr;
};

// Picks the row holding that data through the popup, as a user would. Setting the index from code
// would not emit the combo's activated signal. The data must be present in the combo.
void choose(QComboBox *combo, const QVariant &data)
{
    const int row = combo->findData(data);
    QVERIFY(row >= 0);
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    // The popup may open with a delay, and the row's rectangle is of use only once the list is
    // laid out on screen.
    QTRY_VERIFY(list->isVisible());
    // Cut to the viewport so that the centre of a partly hidden row is still a point that can be
    // clicked.
    const QRect rect = list->visualRect(combo->model()->index(row, 0)).intersected(list->viewport()->rect());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // Waits for the popup to close, so that callers check the result after the choice has been
    // handled.
    QTRY_VERIFY(!list->isVisible());
}

// Types the text, Return at each line break.
void type(QWidget *editor, const QString &text)
{
    // A trailing line break gives an empty last piece: "A\n" becomes "A" and "", typed as A,
    // Return and no further key.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, lines.at(i));
    }
}

// Passed directly as a page's prepare function, or called first inside a longer one.
void predefined(MaskLayoutFieldStringData &item)
{
    item.setFieldType(MaskLayoutFieldStringData::Predefined);
}

// A layout whose saved filters stand in a panel, in its folder and in the tool bar panel.
const char *layoutXml = R"(<layout>
    <central_panel class="GUI_splitter">
        <gui_id val="split"/>
        <panels>
            <OBJECT class="GUI_actionGraphicsView">
                <gui_id val="panel"/>
                <actions>
                    <OBJECT class="GUI_actionFilter"><gui_id val="all"/>
                        <label class="GuiLocalizedSring"><loc_string val="en@All"/></label></OBJECT>
                    <OBJECT class="GUI_activeItemContainer"><gui_id val="folder"/>
                        <items>
                            <OBJECT class="GUI_actionFilter"><gui_id val="unread"/>
                                <label class="GuiLocalizedSring"><loc_string val="en@Unread"/></label></OBJECT>
                        </items>
                    </OBJECT>
                </actions>
            </OBJECT>
        </panels>
    </central_panel>
    <toolbar_panel class="GUI_actionPanel">
        <gui_id val="toolbar"/>
        <actions>
            <OBJECT class="GUI_actionFilter"><gui_id val="lent"/>
                <label class="GuiLocalizedSring"><loc_string val="en@Lent"/></label></OBJECT>
        </actions>
    </toolbar_panel>
</layout>)";

} // namespace

class TestInspectorTextField : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutPerKind_data();
    void layoutPerKind();
    void typedValues_data();
    void typedValues();
    void otherLanguagesKeepTheirLabels();
    void repeatedOptionShowsOnce();
    void labelsOfTheDefaultLanguage();
    void keyChangingNoValueIsNoStep();
    void interviewFilters();
    void outsideTheDevelopmentTree();
};

void TestInspectorTextField::initTestCase()
{
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
}

// Each row starts from a kind other than the one it chooses, so the choice is a real change. The
// kinds are the combo's data: 0 normal, 1 multivalued, 2 predefined values, 3 free text.
void TestInspectorTextField::layoutPerKind_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("completion");
    QTest::addColumn<bool>("interview");

    // The tests run from the development tree: the interview is offered there.
    QTest::newRow("predefined values") << 0 << 2 << "page_predefined_values" << false << false;
    QTest::newRow("free text") << 0 << 3 << "page_none" << false << false;
    QTest::newRow("normal text") << 2 << 0 << "page_none" << true << true;
    QTest::newRow("multivalued") << 3 << 1 << "page_none" << true << true;
}

void TestInspectorTextField::layoutPerKind()
{
    QFETCH(int, from);
    QFETCH(int, kind);
    QFETCH(QString, page);
    QFETCH(bool, completion);
    QFETCH(bool, interview);

    // The rows that expect an interview hold only in the development tree, so a run from elsewhere
    // stops here with a clear cause.
    QVERIFY(isDevelopmentTree());
    TextPage text([from](MaskLayoutFieldStringData &item) { item.setFieldType(from); });
    choose(text.form().cb_type_string_field, kind);

    QCOMPARE(text.item()->fieldType(), kind);
    QCOMPARE(text.form().stackedWidget->currentWidget()->objectName(), page);
    QCOMPARE(text.form().cb_auto_completion->isEnabled(), completion);
    // Asked relative to the sheet, so a control hidden by an ancestor below the sheet also counts
    // as hidden.
    QCOMPARE(text.form().cb_interview->isVisibleTo(text.sheet), interview);
    if (!interview)
        return;
    // The interview's page shows while the interview is on.
    text.form().cb_interview->click();
    QVERIFY(text.item()->hasInterview());
    QCOMPARE(text.form().stackedWidget->currentWidget(), text.form().page_interview);
    // The second click turns the interview off again, and the stack must return to the empty page.
    text.form().cb_interview->click();
    QCOMPARE(text.form().stackedWidget->currentWidget(), text.form().page_none);
}

void TestInspectorTextField::typedValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("labels");

    // The second Red is dropped and the first one's label, Rouge, is kept. The final Return leaves
    // an empty fourth line that adds no option.
    QTest::newRow("four lines") << "Red|Rouge\nBlue\nRed|Other\n" << QStringList{"Red", "Blue"} << "Red|Rouge\nBlue";
    // A line with a label but no value is stored under the option "null", and the label survives.
    QTest::newRow("no value before the bar") << "|Nothing" << QStringList{"null"} << "null|Nothing";
    QTest::newRow("blank lines between") << "A\n\n  \nB|Bee\n" << QStringList{"A", "B"} << "A\nB|Bee";
    // A label that repeats its value is not stored, so "Red|Red" becomes "Red". Spaces around a
    // label go and inner runs shrink to one: "  Deep   blue " becomes "Deep blue".
    QTest::newRow("label equal to the value")
        << "Red|Red\nBlue|  Deep   blue " << QStringList{"Red", "Blue"} << "Red\nBlue|Deep blue";
    // Only the first bar separates value from label; later ones belong to the label, here "S|M".
    QTest::newRow("bar inside the label") << "Size|S|M" << QStringList{"Size"} << "Size|S|M";
}

void TestInspectorTextField::typedValues()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, options);
    QFETCH(QString, labels);

    TextPage text(predefined);
    QCOMPARE(text.form().stackedWidget->currentWidget(), text.form().page_predefined_values);
    type(text.values(), typed);

    QCOMPARE(text.item()->predefinedOptions(), options);
    QCOMPARE(text.item()->predefinedLabels().text("en"), labels);
    // Every key was stored, as one undo step.
    QCOMPARE(text.host.undoStack.count(), 1);
    // The editor is filled again from the stored data, so it now shows the cleaned lines: what was
    // typed as "A", two blank lines and "B|Bee" comes back as two lines.
    text.reselect();
    QCOMPARE(text.values()->toPlainText(), labels);
    // The single undo takes back the whole typing and returns to the empty list the page started
    // with.
    text.host.scene()->undo();
    QVERIFY(text.item()->predefinedOptions().isEmpty());
}

void TestInspectorTextField::otherLanguagesKeepTheirLabels()
{
    TextPage text([](MaskLayoutFieldStringData &item) {
        predefined(item);
        item.setPredefinedOptions({"Red"});
        item.predefinedLabels().setText(QStringLiteral("fr"), QStringLiteral("Red|Rouge"));
        item.predefinedLabels().setText(QStringLiteral("en"), QStringLiteral("Red|Scarlet"));
    });
    QCOMPARE(text.values()->toPlainText(), QStringLiteral("Red|Scarlet"));
    // Typing must continue after "Scarlet"; at the start of the text it would alter the first line
    // instead.
    text.values()->moveCursor(QTextCursor::End);
    type(text.values(), "\nBlue");

    QCOMPARE(text.item()->predefinedOptions(), (QStringList{"Red", "Blue"}));
    QCOMPARE(text.item()->predefinedLabels().text("en"), QStringLiteral("Red|Scarlet\nBlue"));
    // Editing in English leaves the French labels as they were: Blue is a new option but gets no
    // French line.
    QCOMPARE(text.item()->predefinedLabels().text("fr"), QStringLiteral("Red|Rouge"));
}

void TestInspectorTextField::repeatedOptionShowsOnce()
{
    TextPage text([](MaskLayoutFieldStringData &item) {
        predefined(item);
        // The options give the order and the labels are matched to them by value: A has no label
        // line and shows alone, B shows as "B|Bee", and the second A is left out of the text but
        // stays in the data.
        item.setPredefinedOptions({"A", "B", "A"});
        item.predefinedLabels().setText(QStringLiteral("B|Bee"));
    });
    QCOMPARE(text.values()->toPlainText(), QStringLiteral("A\nB|Bee"));
    // Showing the values is no edit.
    QCOMPARE(text.item()->predefinedOptions(), (QStringList{"A", "B", "A"}));
    QCOMPARE(text.host.undoStack.count(), 0);
}

void TestInspectorTextField::labelsOfTheDefaultLanguage()
{
    GuiLocalizationSettings settings;
    settings.setDefaultLanguage(QStringLiteral("fr"));
    // The static pointer refers to a local object, so it is cleared before that object ends. The
    // inner block destroys the page while the settings are still in place.
    GuiLocalizedSring::localizationSettings = &settings;
    {
        TextPage text([](MaskLayoutFieldStringData &item) {
            predefined(item);
            item.setPredefinedOptions({"Red"});
            item.predefinedLabels().setText(QStringLiteral("fr"), QStringLiteral("Red|Rouge"));
        });
        // The item has no English labels, so the sheet falls back to those of the default
        // language, French.
        QCOMPARE(text.values()->toPlainText(), QStringLiteral("Red|Rouge"));
    }
    GuiLocalizedSring::localizationSettings = nullptr;
}

void TestInspectorTextField::keyChangingNoValueIsNoStep()
{
    TextPage text([](MaskLayoutFieldStringData &item) {
        predefined(item);
        item.setPredefinedOptions({"Red"});
        item.predefinedLabels().setText(QStringLiteral("Red"));
    });
    text.values()->moveCursor(QTextCursor::End);
    // A new line holding one space yields no option, so options and labels stay equal to the
    // stored ones and no undo step is made.
    type(text.values(), "\n ");
    QCOMPARE(text.host.undoStack.count(), 0);
    // The line now reads " Blue". Its leading space is dropped, and the four keys together make
    // one step.
    type(text.values(), "Blue");
    QCOMPARE(text.item()->predefinedOptions(), (QStringList{"Red", "Blue"}));
    QCOMPARE(text.host.undoStack.count(), 1);
}

void TestInspectorTextField::interviewFilters()
{
    TestController controller;
    GUI_collection layout;
    QVERIFY(layout.fromXml(QString::fromUtf8(layoutXml), QStringLiteral("layout"), nullptr));
    // The controller and layout are declared before the host, so they outlive it. The host gets
    // the controller before the item is loaded and selected, so the collection is known when the
    // sheet is filled.
    controller.collectionLayout = &layout;
    MaskDesignerTestHost host;
    host.openCollection = &controller;
    auto item = make<MaskLayoutFieldStringData>("colour", QRect(20, 20, 200, 60), "Colour");
    item->setInterview(true);
    // Names the filter inside the folder, so the test also covers finding the current choice among
    // nested filters.
    item->interviewSettings().setFilterId(QStringLiteral("unread"));
    WysiwygComponent *component = host.load(*item);
    host.select(component);
    auto *sheet = qobject_cast<InspectorField_string *>(host.view()->inspector()->sheetByName("InspectorField_string"));
    QComboBox *filters = sheet->form().cb_interview_filter;

    QStringList texts, ids;
    for (int i = 0; i < filters->count(); ++i) {
        texts << filters->itemText(i);
        ids << filters->itemData(i).toString();
        // Filters without a picture of their own show the default one.
        QVERIFY(!filters->itemIcon(i).isNull());
    }
    // The expected order is that of the layout: the panel's own filter, the one in its folder,
    // then the tool bar's. The folder itself is not listed.
    QCOMPARE(texts, (QStringList{"All", "Unread", "Lent"}));
    QCOMPARE(ids, (QStringList{"all", "unread", "lent"}));
    // Index 1 is "unread", the id stored in the item before loading.
    QCOMPARE(filters->currentIndex(), 1);
    QCOMPARE(sheet->form().stackedWidget->currentWidget(), sheet->form().page_interview);

    // The combo's data is the filter id, and choosing a row must write that id to the item.
    choose(filters, QStringLiteral("lent"));
    QCOMPARE(qobject_cast<MaskLayoutFieldStringData *>(itemOf(component))->interviewSettings().filterId(),
             QStringLiteral("lent"));
}

void TestInspectorTextField::outsideTheDevelopmentTree()
{
    // One function plays two parts: in the development tree it starts a copy of the program and
    // judges its output, while the copy, run from a temporary folder, finds the condition false
    // and makes the checks below.
    if (isDevelopmentTree()) {
        // The same test run by a copy of this program outside its build folder.
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess process;
        // Joins error output to standard output, so that one read collects what the copy printed
        // for the search and for the failure message.
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The argument names this test function, so the copy runs it without the other tests.
        process.start(copy, {QStringLiteral("outsideTheDevelopmentTree")});
        // Waits up to two minutes; a copy that does not start or does not end in time fails here.
        QVERIFY(process.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(process.readAll());
        // Its output tells, whatever the leak checker's verdict on the copy's platform plug-ins.
        QVERIFY2(output.contains("PASS   : TestInspectorTextField::outsideTheDevelopmentTree") &&
                     !output.contains("FAIL!"),
                 qPrintable(output));
        // The checks below expect hidden controls and would fail in the development tree.
        return;
    }
    // The interview controls never show, whatever the item holds.
    TextPage text([](MaskLayoutFieldStringData &item) {
        // The item holds an interview and a filter on purpose: with an empty item the controls
        // might be hidden for want of data and the test would prove little.
        item.setInterview(true);
        item.interviewSettings().setFilterId(QStringLiteral("unread"));
    });
    // Confirms that the sheet itself is shown, so the hidden controls that follow are not merely
    // part of a hidden sheet.
    QVERIFY(text.sheet->isVisible());
    QVERIFY(!text.form().cb_interview->isVisibleTo(text.sheet));
    QVERIFY(!text.form().page_interview->isVisibleTo(text.sheet));
    QCOMPARE(text.form().stackedWidget->currentWidget(), text.form().page_none);
    QCOMPARE(text.form().cb_interview_filter->count(), 0);
    // Hiding the controls must not change the data: the interview set before loading is still on.
    QVERIFY(text.item()->hasInterview());
}

QTEST_MAIN(TestInspectorTextField)
#include "tst_textfieldsheet.moc"
