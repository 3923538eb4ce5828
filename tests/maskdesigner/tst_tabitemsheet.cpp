// The tab item's sheet: the current tab's title, type and field code; a click on another tab
// of the page brings that tab to the sheet.
#include "maskdesignertesthost.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "tabitemsheet.h"
#include "wysimoduletabitem.h"
#include "wysiwygcomponent.h"
#include "wysiwygpropertypanel.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace MaskDesignerTestItems;

namespace
{

// Both the item's place on the page and the origin of clickTab's positions. An item built with
// another rectangle would be clicked in the wrong spot.
const QRect tabArea(40, 40, 360, 160);

struct TabPage {
    // Loads the item, selects it, then looks its sheet up by name and clicks the sheet's button.
    // The item passed in ends with this parameter, so tests read the data back through item(),
    // which goes through the component.
    explicit TabPage(std::unique_ptr<MaskLayoutTabItemData> item)
    {
        component = host.load(*item);
        host.select(component);
        sheet =
            qobject_cast<InspectorTabItemGeneral *>(host.view()->inspector()->sheetByName("InspectorTabItemGeneral"));
        QTest::mouseClick(sheet->button(), Qt::LeftButton);
    }

    MaskLayoutTabItemData *item() const { return qobject_cast<MaskLayoutTabItemData *>(itemOf(component)); }
    Ui_inspect_tab_item_generalClass &form() const { return sheet->form(); }
    // Clicks the centre of a tab. tabRect is told which tab is current as well as which one is
    // wanted, and its result is relative to the item's corner: a centre of (100, 10) is clicked at
    // (140, 50) on the page.
    void clickTab(int index)
    {
        auto *module = qobject_cast<WysiModuleTabItem *>(component->module());
        host.click(tabArea.topLeft() + item()->tabRect(index, module->currentTab(), true, &host.context).center());
    }

    MaskDesignerTestHost host;
    WysiwygComponent *component = nullptr;
    InspectorTabItemGeneral *sheet = nullptr;
};

// A tab item of one tab of that type, label and code.
std::unique_ptr<MaskLayoutTabItemData> oneTab(const QString &type, const QString &label, const QString &code)
{
    auto item = make<MaskLayoutTabItemData>(QString(), tabArea);
    MaskLayoutTabSubItemData tab;
    tab.setTabType(type);
    tab.setFieldCode(code);
    // With no language given the text belongs to guiLanguage, so the tests read it back as "en".
    tab.tabLabel().setText(label);
    item->tabs().append(tab);
    item->setTabId(QStringLiteral("tabs"));
    return item;
}

} // namespace

class TestInspectorTabItemGeneral : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void currentTab_data();
    void currentTab();
    void titleOfTheCurrentLanguage();
    void clickedTabComesToTheSheet();
};

void TestInspectorTabItemGeneral::initTestCase()
{
    // Set before the first test because labels made without a language, and the title shown in the
    // sheet, depend on this static value.
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
}

// The code is expected to show only for a "#textfield" tab whose code is not empty. The gallery
// row carries a code to prove that the type alone can hide it.
void TestInspectorTabItemGeneral::currentTab_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<bool>("codeShown");

    QTest::newRow("text tab") << "#textfield"
                              << "notes"
                              << "tab_type_text" << true;
    QTest::newRow("text tab without code") << "#textfield"
                                           << ""
                                           << "tab_type_text" << false;
    QTest::newRow("gallery tab with a code") << "#gallery"
                                             << "pictures"
                                             << "tab_type_gallery" << false;
    QTest::newRow("files tab") << "#files"
                               << ""
                               << "tab_type_files" << false;
    QTest::newRow("tab of another type") << "#other"
                                         << ""
                                         << "" << false;
}

void TestInspectorTabItemGeneral::currentTab()
{
    QFETCH(QString, type);
    QFETCH(QString, code);
    QFETCH(QString, typeText);
    QFETCH(bool, codeShown);

    TabPage page(oneTab(type, "Notes", code));
    QCOMPARE(page.form().lineEdit->text(), QStringLiteral("Notes"));
    QVERIFY(page.form().lineEdit->isEnabled());
    // An empty key expects an empty label. Other keys are translated in the sheet's own context,
    // so the comparison holds with or without a translator installed.
    QCOMPARE(page.form().lType->text(),
             typeText.isEmpty() ? QString()
                                : QCoreApplication::translate("InspectorTabItemGeneral", qPrintable(typeText)));
    // isVisibleTo asks about the box relative to the sheet, so the result does not depend on
    // whether the window itself is on screen.
    QCOMPARE(page.form().groupBox_field_dbcode->isVisibleTo(page.sheet), codeShown);
    QCOMPARE(page.form().label_fieldcode->text(), codeShown ? code : QString());
    QCOMPARE(page.form().groupBox_field_dbcode->title(), QStringLiteral("Field DB code"));
}

void TestInspectorTabItemGeneral::titleOfTheCurrentLanguage()
{
    auto item = oneTab("#textfield", "Notes", "notes");
    item->tabs()[0].tabLabel().setText(QStringLiteral("fr"), QStringLiteral("Remarques"));
    TabPage page(std::move(item));
    // Puts the cursor at the end without selecting, so the key is added to "Notes" instead of
    // replacing it.
    page.form().lineEdit->end(false);
    QTest::keyClicks(page.form().lineEdit, "!");

    const GuiLocalizedSring &label = page.item()->tabs().at(0).tabLabel();
    QCOMPARE(label.text("en"), QStringLiteral("Notes!"));
    QCOMPARE(label.text("fr"), QStringLiteral("Remarques"));
    QCOMPARE(page.host.undoStack.count(), 1);
    // Undo must bring back the data and not just the sheet's text, hence the fresh look through
    // item().
    page.host.scene()->undo();
    QCOMPARE(page.item()->tabs().at(0).tabLabel().text("en"), QStringLiteral("Notes"));
}

void TestInspectorTabItemGeneral::clickedTabComesToTheSheet()
{
    TabPage page(tabs({"Notes", "Pictures"}, tabArea));
    QCOMPARE(page.form().lineEdit->text(), QStringLiteral("Notes"));
    page.clickTab(1);
    QCOMPARE(qobject_cast<WysiModuleTabItem *>(page.component->module())->currentTab(), 1);
    QCOMPARE(page.form().lineEdit->text(), QStringLiteral("Pictures"));
    QCOMPARE(page.form().lType->text(), QCoreApplication::translate("InspectorTabItemGeneral", "tab_type_gallery"));
    // Showing a tab is no edit; the title typed now is that tab's.
    QCOMPARE(page.host.undoStack.count(), 0);
    page.form().lineEdit->end(false);
    QTest::keyClicks(page.form().lineEdit, "s");
    // The double s is right: "Pictures" plus the typed key. The first tab is checked too, since an
    // edit bound to the old tab would change that one.
    QCOMPARE(page.item()->tabs().at(1).tabLabel().text("en"), QStringLiteral("Picturess"));
    QCOMPARE(page.item()->tabs().at(0).tabLabel().text("en"), QStringLiteral("Notes"));
}

QTEST_MAIN(TestInspectorTabItemGeneral)
#include "tst_tabitemsheet.moc"
