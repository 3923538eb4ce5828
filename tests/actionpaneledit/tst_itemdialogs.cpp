/*
 * Drives the settings dialogs of panel items and the mask chooser with simulated mouse and
 * keyboard input. init() writes a collection with three masks into a temporary home and opens it
 * in a LayoutEditHost, which the dialogs receive as their controller. makeItem() builds an item
 * with known values; a dialog made by GenericItemDialog::createDialog() puts its result as XML
 * into a string the test passes in, and ActionPanelEdits::editElement() turns such an edit into a
 * command on the host's undo stack. As exec() blocks, input for a modal dialog is queued in a
 * ModalDriver beforehand.
 */
#include "actionpaneledits.h"
#include "conditiondblinewidget.h"
#include "dbatomiccondition.h"
#include "dbfilteringwidget.h"
#include "dbtablechooserdialog.h"
#include "dialoganswerer.h"
#include "genericitemdialog.h"
#include "gui_actioncustomview.h"
#include "gui_actionfilter.h"
#include "gui_actiongraphicsview.h"
#include "gui_actionsimple.h"
#include "gui_activeitemcontainer.h"
#include "gui_searchitem.h"
#include "gui_taglist.h"
#include "layoutedithost.h"
#include "modaldriver.h"
#include "testsupport.h"
#include "xmlobjectmappingregistry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace
{

// Items whose keys the dialogs do not show hold values other than their defaults.
std::unique_ptr<GUI_activeItem> makeItem(const QString &className)
{
    // The class name must be a registered one that derives from GUI_activeItem, because the result
    // is used at once.
    std::unique_ptr<GUI_activeItem> item(qobject_cast<GUI_activeItem *>(XmlObjectMappingRegistry::create(className)));
    item->setGuiId(QStringLiteral("kept-id"));
    if (auto *action = qobject_cast<GUI_actionItem *>(item.get())) {
        action->label.setText(QStringLiteral("Old"));
        // The German text is a second translation beside the one the dialogs show and edit; it has
        // to survive an edit unchanged.
        action->label.setText(QStringLiteral("de"), QStringLiteral("Alt"));
        action->pixmap = QStringLiteral("old.png");
    }
    // The casts are separate ifs, not alternatives, so an item passes through each block whose
    // class it is or derives from.
    if (auto *filter = qobject_cast<GUI_actionFilter *>(item.get())) {
        filter->filter.setTables({QStringLiteral("books")});
        auto *condition = new DBAtomicCondition;
        condition->field = QStringLiteral("title");
        condition->comparator = DBAtomicCondition::Contains;
        condition->value = QStringLiteral("x");
        filter->filter.addCondition(condition);
    }
    if (auto *list = qobject_cast<GUI_tagList *>(item.get()))
        list->tag_id = 7;
    if (auto *view = qobject_cast<GUI_actionCustomView *>(item.get()))
        view->type_custom_view = 3;
    if (auto *folder = qobject_cast<GUI_activeItemContainer *>(item.get())) {
        folder->label.setText(QStringLiteral("Old"));
        folder->expandable = false;
        folder->expanded = false;
        // A child lets the folder tests notice an edit that loses or alters the folder's content.
        auto *inner = new GUI_actionSimple;
        inner->setGuiId(QStringLiteral("inner"));
        inner->type_simple_action = GUI_actionSimple::WebImport;
        folder->appendItem(inner);
    }
    return item;
}

void clickButton(QWidget *dialog, const QString &objectName, QDialogButtonBox::StandardButton standard)
{
    // Some dialogs have a standard button box, others single buttons with names of their own. The
    // box is tried first, and objectName matters just when there is none.
    if (auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))) {
        QTest::mouseClick(box->button(standard), Qt::LeftButton);
        return;
    }
    auto *button = dialog->findChild<QAbstractButton *>(objectName);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void typeName(QWidget *dialog, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("editName"));
    QVERIFY(edit);
    // Selecting the old name first makes the typed text replace it. Key events also make the line
    // edit emit textEdited(), which setText() does not.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

// The settings dialogs of panel items and the mask chooser of a filter.
class TestItemDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dialogForEachKind_data();
    void dialogForEachKind();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void okKeepsWhatItDoesNotShow_data();
    void okKeepsWhatItDoesNotShow();
    void folderOpenState_data();
    void folderOpenState();
    void editPushesAnUndoableUpdate();
    void savedFilterEditedInTheFilterEditor();
    void chooserOpening_data();
    void chooserOpening();
    void chooserResults();
    void chooserRefusesNoMask();
    void tablesDescription_data();
    void tablesDescription();

private:
    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<DialogAnswerer> m_answers;
    std::unique_ptr<LayoutEditHost> m_host;
};

void TestItemDialogs::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_itemdialogs"));
    // Labels are read and written in this language, so it is fixed here to keep the tests
    // independent of the system's language.
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
}

void TestItemDialogs::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    m_answers = std::make_unique<DialogAnswerer>();
    // The titles sort in the reverse order of the names: Board games, Cinema, Novels against
    // books, films, games. A mix-up of the two orders therefore shows in the chooser tests.
    QVERIFY(LayoutEditHost::writeCollection(m_home->spacesPath() + QStringLiteral("Shelf/"), nullptr,
                                            {{QStringLiteral("books"), QStringLiteral("Novels")},
                                             {QStringLiteral("films"), QStringLiteral("Cinema")},
                                             {QStringLiteral("games"), QStringLiteral("Board games")}}));
    m_host = std::make_unique<LayoutEditHost>();
    QVERIFY(m_host->open(QStringLiteral("Shelf"), 1));
}

void TestItemDialogs::cleanup()
{
    // Dialogs that wait for their deferred deletion go while the host they were given still
    // exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_host.reset();
    m_answers.reset();
    m_home.reset();
}

void TestItemDialogs::dialogForEachKind_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("title");

    QTest::newRow("folder") << "GUI_activeItemContainer"
                            << "FolderDialog"
                            << "Settings of 'Folder'";
    // The row guards the choice between two list dialogs: a GUI_tagList must reach TagListDialog,
    // not the dialog of GUI_actionFilter.
    QTest::newRow("simple list before saved filter") << "GUI_tagList"
                                                     << "TagListDialog"
                                                     << "Settings of 'Simple list'";
    QTest::newRow("saved filter") << "GUI_actionFilter"
                                  << "IntelligentListDialog"
                                  << "Settings of 'Intelligent list'";
    // This kind shares the dialog of the simple list but has no name to put between the quotes of
    // the title.
    QTest::newRow("custom view of another kind") << "GUI_actionCustomView"
                                                 << "TagListDialog"
                                                 << "Settings of ''";
    QTest::newRow("search item") << "GUI_searchItem" << QString() << QString();
    QTest::newRow("simple action") << "GUI_actionSimple" << QString() << QString();
}

void TestItemDialogs::dialogForEachKind()
{
    QFETCH(QString, className);
    QFETCH(QString, dialogClass);
    std::unique_ptr<GUI_activeItem> item = makeItem(className);
    QString dump;
    // The QPointer turns null when the dialog is deleted, which the last check of the test relies
    // on.
    QPointer<GenericItemDialog> dialog = GenericItemDialog::createDialog(nullptr, m_host.get(), item.get(), &dump);
    if (dialogClass.isEmpty()) {
        QVERIFY(!dialog);
        return;
    }
    QVERIFY(dialog);
    QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), dialogClass);
    QTEST(dialog->windowTitle(), "title");
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("editName"))->text(), QStringLiteral("Old"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    TestSupport::grabForReview(dialog, QStringLiteral("itemdialog-") + dialogClass + QLatin1Char('-') + className);
    // isVisible() is true just for widgets on a shown window, so this check must follow show().
    // For the custom view the frame has to be hidden.
    if (QWidget *counterBox = dialog->findChild<QWidget *>(QStringLiteral("wFrameTop3")))
        QCOMPARE(counterBox->isVisible(), className != QLatin1String("GUI_actionCustomView"));
    // Without the images library's chooser the picture cannot be changed, and the button says so.
    if (QWidget *picture = dialog->findChild<QWidget *>(QStringLiteral("bt_image"))) {
        QVERIFY(!picture->isEnabled());
        QVERIFY(!picture->toolTip().isEmpty());
    }
    dialog->close();
    // The dialog deletes itself on closing by deferred deletion, and such events wait for the
    // event loop, so the test delivers them by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
}

void TestItemDialogs::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("className");
    for (const char *name : {"GUI_activeItemContainer", "GUI_tagList", "GUI_actionFilter", "GUI_actionCustomView"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestItemDialogs::cancelChangesNothing()
{
    QFETCH(QString, className);
    std::unique_ptr<GUI_activeItem> item = makeItem(className);
    const QString before = item->toXml(QStringLiteral("dump"), true, false);
    QString dump;
    GenericItemDialog *dialog = GenericItemDialog::createDialog(nullptr, m_host.get(), item.get(), &dump);
    QVERIFY(dialog);
    ModalDriver driver;
    // The name and the check boxes are changed first, so a write made before Cancel would show.
    // The check boxes exist in some of the dialogs, hence the null checks.
    driver.queue([](QWidget *shown) {
        typeName(shown, QStringLiteral("Changed"));
        if (auto *box = shown->findChild<QCheckBox *>(QStringLiteral("cb_counter")))
            box->toggle();
        if (auto *box = shown->findChild<QCheckBox *>(QStringLiteral("cb_expendable")))
            box->toggle();
        clickButton(shown, QStringLiteral("cancelButton"), QDialogButtonBox::Cancel);
    });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    QVERIFY(dump.isEmpty());
    QCOMPARE(item->toXml(QStringLiteral("dump"), true, false), before);
}

void TestItemDialogs::okKeepsWhatItDoesNotShow_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("toggleCounter");
    QTest::newRow("simple list") << "GUI_tagList" << true;
    QTest::newRow("saved filter") << "GUI_actionFilter" << true;
    // The custom view hides the counter box, so it is not toggled there.
    QTest::newRow("custom view") << "GUI_actionCustomView" << false;
    QTest::newRow("folder") << "GUI_activeItemContainer" << false;
}

void TestItemDialogs::okKeepsWhatItDoesNotShow()
{
    QFETCH(QString, className);
    QFETCH(bool, toggleCounter);
    std::unique_ptr<GUI_activeItem> item = makeItem(className);
    const QString before = item->toXml(QStringLiteral("dump"), true, false);
    QString dump;
    GenericItemDialog *dialog = GenericItemDialog::createDialog(nullptr, m_host.get(), item.get(), &dump);
    ModalDriver driver;
    driver.queue([toggleCounter](QWidget *shown) {
        // Blanks at the ends go and runs of blanks shrink to one, so the stored name must be "New
        // shelf name".
        typeName(shown, QStringLiteral("  New   shelf  name "));
        if (toggleCounter)
            shown->findChild<QCheckBox *>(QStringLiteral("cb_counter"))->toggle();
        clickButton(shown, QStringLiteral("okButton"), QDialogButtonBox::Ok);
    });
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
    // The element itself is never written.
    QCOMPARE(item->toXml(QStringLiteral("dump"), true, false), before);

    // The expected item comes from the same recipe with just the name and the counter altered.
    // Comparing the full XML then reveals a loss of what the dialog does not show, such as the
    // German text, tag number 7 or the child item.
    std::unique_ptr<GUI_activeItem> expected = makeItem(className);
    if (auto *action = qobject_cast<GUI_actionItem *>(expected.get())) {
        action->label.setText(QStringLiteral("New shelf name"));
        if (toggleCounter)
            action->has_counter = !action->has_counter;
    }
    if (auto *folder = qobject_cast<GUI_activeItemContainer *>(expected.get()))
        folder->label.setText(QStringLiteral("New shelf name"));
    QCOMPARE(dump, expected->toXml(QStringLiteral("dump"), true, false));
}

void TestItemDialogs::folderOpenState_data()
{
    QTest::addColumn<bool>("expandable");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("expandableAfter");
    QTest::addColumn<bool>("expandedAfter");

    // Ticking the box also opens the folder: expanded goes from false to true without being asked
    // for.
    QTest::newRow("collapsed folder made expandable") << false << false << true << true << true;
    QTest::newRow("expandable no more, stays closed") << true << false << false << false << false;
    // Unticking leaves expanded as it was, here true and in the row above false.
    QTest::newRow("expandable no more, stays open") << true << true << false << false << true;
}

void TestItemDialogs::folderOpenState()
{
    QFETCH(bool, expandable);
    QFETCH(bool, expanded);
    QFETCH(bool, tick);
    GUI_activeItemContainer folder;
    folder.setGuiId(QStringLiteral("f"));
    folder.expandable = expandable;
    folder.expanded = expanded;
    QString dump;
    GenericItemDialog *dialog = GenericItemDialog::createDialog(nullptr, m_host.get(), &folder, &dump);
    ModalDriver driver;
    driver.queue([tick](QWidget *shown) {
        auto *box = shown->findChild<QCheckBox *>(QStringLiteral("cb_expendable"));
        // Clicked just when the state differs, so the box ends in the wanted state from either
        // start. The point near the left edge hits the box itself; the middle of a wide widget
        // could lie past the text, where a click has no effect.
        if (box->isChecked() != tick)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        clickButton(shown, QString(), QDialogButtonBox::Ok);
    });
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
    GUI_activeItemContainer read;
    QVERIFY(read.fromXml(dump, QStringLiteral("dump"), nullptr));
    QTEST(read.expandable, "expandableAfter");
    QTEST(read.expanded, "expandedAfter");
    QCOMPARE(read.guiId(), QStringLiteral("f"));
}

void TestItemDialogs::editPushesAnUndoableUpdate()
{
    auto *panel = new GUI_actionGraphicsView;
    panel->setGuiId(QStringLiteral("panel"));
    m_host->layout()->centralPanel()->addPanel(panel);
    std::unique_ptr<GUI_activeItem> made = makeItem(QStringLiteral("GUI_tagList"));
    // release() hands the item to the panel, while the bare pointer stays usable for the checks:
    // the update and its undo change this same object in place.
    GUI_activeItem *list = made.release();
    panel->appendItem(list);

    ModalDriver driver;
    driver.queue([](QWidget *shown) {
        typeName(shown, QStringLiteral("Wish list"));
        clickButton(shown, QStringLiteral("okButton"), QDialogButtonBox::Ok);
    });
    QVERIFY(ActionPanelEdits::editElement(nullptr, m_host.get(), list));
    QCOMPARE(m_host->stack.count(), 1);
    QCOMPARE(m_host->stack.text(0), QStringLiteral("Update gui element Simple list"));
    QCOMPARE(qobject_cast<GUI_tagList *>(list)->labelText(), QStringLiteral("Wish list"));
    m_host->stack.undo();
    QCOMPARE(qobject_cast<GUI_tagList *>(list)->labelText(), QStringLiteral("Old"));

    driver.queue([](QWidget *shown) { clickButton(shown, QStringLiteral("cancelButton"), QDialogButtonBox::Cancel); });
    QVERIFY(!ActionPanelEdits::editElement(nullptr, m_host.get(), list));
    QCOMPARE(m_host->stack.count(), 1);
    // The index tells more than the count: a command pushed now would replace the undone one,
    // leaving the count at 1 but moving the index to 1.
    QCOMPARE(m_host->stack.index(), 0);
}

// The saved-filter dialog edits its conditions in the filter editor: a condition it refuses
// keeps the dialog open with the element unchanged; an accepted one reaches the element.
void TestItemDialogs::savedFilterEditedInTheFilterEditor()
{
    auto *panel = new GUI_actionGraphicsView;
    panel->setGuiId(QStringLiteral("panel"));
    m_host->layout()->centralPanel()->addPanel(panel);
    std::unique_ptr<GUI_activeItem> made = makeItem(QStringLiteral("GUI_actionFilter"));
    auto *filter = qobject_cast<GUI_actionFilter *>(made.get());
    panel->appendItem(made.release());
    const QString before = filter->toXml(QStringLiteral("dump"), true, false);

    // Set inside the queued function and checked after it, which proves that the function ran that
    // far.
    bool refusedKeptOpen = false;
    ModalDriver driver;
    driver.queue([&](QWidget *shown) {
        auto *editor = shown->findChild<DBFilteringWidget *>(QStringLiteral("widget_db_filter"));
        QVERIFY(editor);
        QCOMPARE(editor->rows().size(), 1);
        auto *value = editor->rows().first()->valueEditor()->findChild<QLineEdit *>();
        QVERIFY(value);
        // Deleting the "x" set by makeItem() leaves a condition without a value, which the editor
        // refuses.
        value->setFocus();
        value->selectAll();
        QTest::keyClick(value, Qt::Key_Delete);
        TestSupport::grabForReview(shown, QStringLiteral("itemdialog-saved-filter"));
        clickButton(shown, QStringLiteral("okButton"), QDialogButtonBox::Ok);
        refusedKeptOpen = shown->isVisible();
        QCOMPARE(filter->toXml(QStringLiteral("dump"), true, false), before);
        // After the refusal the focus has to come back into the editor, perhaps a little later,
        // hence the waiting check. The text is then typed into whatever has the focus, so it lands
        // in the refused field without the test looking it up.
        QTRY_VERIFY(editor->isAncestorOf(QApplication::focusWidget()));
        // The apostrophe and the percent sign have a meaning in SQL, yet they must reach the
        // stored value as typed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("O'Brien 100%"));
        clickButton(shown, QStringLiteral("okButton"), QDialogButtonBox::Ok);
    });
    QVERIFY(ActionPanelEdits::editElement(nullptr, m_host.get(), filter));
    QVERIFY(refusedKeptOpen);
    QCOMPARE(m_host->stack.count(), 1);
    // Still one: the accepted condition takes the place of the old one instead of joining it.
    QCOMPARE(filter->filterData()->conditions().conditionCount(), 1);
    QVERIFY2(filter->toXml(QStringLiteral("dump"), true, false).contains(QStringLiteral("val=\"O'Brien 100%\"")),
             qPrintable(filter->toXml(QStringLiteral("dump"), true, false)));
    m_host->stack.undo();
    QCOMPARE(filter->toXml(QStringLiteral("dump"), true, false), before);
}

void TestItemDialogs::chooserOpening_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<bool>("allTicked");
    QTest::addColumn<QStringList>("selected");

    // An empty list stands for every mask: the box is ticked and no row is selected.
    QTest::newRow("empty list") << QStringList() << true << QStringList();
    QTest::newRow("one table") << QStringList{"films"} << false << QStringList{"films"};
    // Names are compared with their case, so "Films" matches no row; yet the list was not empty,
    // so the box stays unticked.
    QTest::newRow("other letter case") << QStringList{"Films"} << false << QStringList();
    QTest::newRow("two tables") << QStringList{"games", "books"} << false << QStringList{"games", "books"};
}

void TestItemDialogs::chooserOpening()
{
    QFETCH(QStringList, given);
    QFETCH(bool, allTicked);
    QFETCH(QStringList, selected);
    DBTableChooserDialog dialog(nullptr, m_host.get(), given);
    auto *all = dialog.findChild<QCheckBox *>(QStringLiteral("cb_choose_all_masks"));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listTables"));
    QCOMPARE(all->isChecked(), allTicked);
    QCOMPARE(list->isEnabled(), !allTicked);
    // Rows are sorted by the masks' titles.
    QStringList rows;
    QStringList chosen;
    for (int row = 0; row < list->count(); ++row) {
        rows << list->item(row)->text();
        if (list->item(row)->isSelected())
            chosen << list->item(row)->data(Qt::UserRole).toString();
    }
    QCOMPARE(rows, (QStringList{"Board games", "Cinema", "Novels"}));
    // Both sides are sorted because the given order, games then books, is not what this test is
    // about.
    std::sort(selected.begin(), selected.end());
    std::sort(chosen.begin(), chosen.end());
    QCOMPARE(chosen, selected);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabForReview(&dialog, QStringLiteral("tablechooser-") + QString::number(given.size()));
}

void TestItemDialogs::chooserResults()
{
    DBTableChooserDialog dialog(nullptr, m_host.get(), {QStringLiteral("books")});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *all = dialog.findChild<QCheckBox *>(QStringLiteral("cb_choose_all_masks"));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listTables"));
    // Clicked in the order Novels (already chosen: off and on again), Board games.
    for (int row : {2, 2, 0})
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    // Ticking the box disables the list and unticking it enables it again, with the selection from
    // before still there.
    all->click();
    QVERIFY(!list->isEnabled());
    all->click();
    QVERIFY(list->isEnabled());
    QVERIFY(list->item(0)->isSelected() && list->item(2)->isSelected() && !list->item(1)->isSelected());
    auto *box = dialog.findChild<QDialogButtonBox *>();
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The result follows the rows, not the clicks: games stands in row 0 and books in row 2,
    // though books was clicked first.
    QCOMPARE(dialog.selectedTables(), (QStringList{"games", "books"}));

    // Ticked, the box means every mask whatever rows are selected.
    DBTableChooserDialog ticked(nullptr, m_host.get(), {QStringLiteral("films")});
    ticked.show();
    ticked.findChild<QCheckBox *>(QStringLiteral("cb_choose_all_masks"))->click();
    ticked.accept();
    QCOMPARE(ticked.result(), int(QDialog::Accepted));
    QCOMPARE(ticked.selectedTables(), QStringList());

    // A double click confirms with the rows selected then.
    DBTableChooserDialog doubled(nullptr, m_host.get(), {QStringLiteral("films")});
    doubled.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doubled));
    auto *rows = doubled.findChild<QListWidget *>(QStringLiteral("listTables"));
    const QPoint games = rows->visualItemRect(rows->item(0)).center();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, games);
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, games);
    QCOMPARE(doubled.result(), int(QDialog::Accepted));
    // Clicks toggle rows, so where games ends up depends on their number; films is selected from
    // the start, which is why the check asks just for a non-empty result.
    QVERIFY(!doubled.selectedTables().isEmpty());
}

void TestItemDialogs::chooserRefusesNoMask()
{
    // Messages from opening the collection must not mix with the one expected below.
    m_answers->clear();
    DBTableChooserDialog dialog(nullptr, m_host.get(), {QStringLiteral("films")});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listTables"));
    // Row 1 is Cinema, the selected "films"; the click takes it out and leaves nothing chosen with
    // the box unticked.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QVERIFY(!list->item(1)->isSelected());
    dialog.accept();
    QCOMPARE(m_answers->messageTexts(), QStringList{"You have to choose a object type"});
    QVERIFY(dialog.isVisible());
    // Until a valid confirmation the dialog reports the tables it was given, after a refusal as
    // well as after Cancel.
    QCOMPARE(dialog.selectedTables(), QStringList{"films"});
    dialog.reject();
    QCOMPARE(dialog.selectedTables(), QStringList{"films"});
}

void TestItemDialogs::tablesDescription_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("none") << QStringList() << QStringList{"You have to choose a object type"};
    QTest::newRow("known, in the given order") << QStringList{"films", "books"} << QStringList{"Cinema", "Novels"};
    // A name without a mask stays in its place in the list and is marked, so the texts match the
    // tables one by one.
    QTest::newRow("without a mask") << QStringList{"gone", "games"}
                                    << QStringList{"gone [Unknown mask]", "Board games"};
}

void TestItemDialogs::tablesDescription()
{
    QFETCH(QStringList, tables);
    QTEST(DBTableChooserDialog::tablesDescription(m_host.get(), tables), "texts");
    // Without a controller there are no titles to look up, and the result is an empty list even
    // for known tables.
    QCOMPARE(DBTableChooserDialog::tablesDescription(nullptr, tables), QStringList());
}

QTEST_MAIN(TestItemDialogs)
#include "tst_itemdialogs.moc"
