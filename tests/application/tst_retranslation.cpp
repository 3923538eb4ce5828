/*
 * Reads the texts of open windows out of their widget trees and compares them with the texts of
 * the message catalogues. The window tests open something in English and hand it to
 * switchesAndBack(), which switches to the pseudo language, looks for known texts that stayed
 * English, switches back and looks for markers left behind. initTestCase() loads the translators
 * and fills the sets of known texts and language names that the comparison rests on. init() and
 * cleanup() return to English around each test, since the language is shared by the whole process.
 */
#include "actionitem.h"
#include "applicationsettings.h"
#include "bwlocalization.h"
#include "bwlocalizationlanguagechooser.h"
#include "bwlocalizationlanguageschooser.h"
#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "collectionspace.h"
#include "collectionwidget.h"
#include "dbtablefactory.h"
#include "debugwidget.h"
#include "dialoganswerer.h"
#include "gui_actionitem.h"
#include "guilocalizedsring.h"
#include "guiproxy.h"
#include "mainwindow.h"
#include "messagemodel.h"
#include "pseudolanguage.h"
#include "searchedit_win.h"
#include "templatecollection.h"
#include "testsupport.h"
#include "uisettings.h"
#include "viewpanel.h"
#include "welcomewidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolBox>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <memory>

// Every open window follows a language switch: under the pseudo language, whose catalogue
// translates every text of the program into itself behind a marker, each visible text the
// catalogue knows shows the marker; back in English, none does.
class TestRetranslation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mainWindowWithCollection();
    void startPage();
    void settings();
    void debugWindow();
    void undoHistory();
    void languageChoosers();

private:
    // A text together with the place it was found, which serves only to make a failure readable.
    struct Shown {
        QString where;
        QString text;
    };
    static QList<Shown> shownTexts(const QList<QWidget *> &windows);
    static void actionTexts(const QList<QAction *> &actions, const QString &where, QList<Shown> *texts);
    bool isKnown(const QString &text) const;
    QStringList untranslated(const QList<QWidget *> &windows) const;
    bool isKept(const QString &text) const;
    static QStringList stillMarked(const QList<QWidget *> &windows);
    void switchesAndBack(const QList<QWidget *> &windows, const QString &name);

    std::unique_ptr<TestSupport::TempHome> m_home;
    // Source texts of the pseudo catalogue plus the English wording of its keys, without obsolete
    // entries. Filled once and only read afterwards.
    QSet<QString> m_sources;
    // Texts that may stay unmarked although the catalogue knows them: language names, and the
    // field labels that mainWindowWithCollection() adds. What it adds stays for the tests after
    // it.
    QSet<QString> m_ownNames;
};

namespace
{
// Texts the program keeps as they are through a switch, by design: the two combo labels of the
// language pair chooser are set once, in the language the dialog opened in.
const QSet<QString> keptTexts{QStringLiteral("Source language:"), QStringLiteral("Target language:")};

// The chain of parents from the outermost object down, with the class name standing in for a
// missing object name: an unnamed menu bar directly in the window "main" gives "main/QMenuBar".
QString pathOf(const QObject *object)
{
    QStringList names;
    for (const QObject *o = object; o; o = o->parent())
        names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    return names.join(QLatin1Char('/'));
}

// The language is held in two places. The second is set only after the first has accepted the
// code, so a refused switch leaves them in step.
bool switchTo(const QString &code)
{
    if (!BwLocalization::setCurrentLanguage(code))
        return false;
    GuiLocalizedSring::guiLanguage = code;
    return true;
}
} // namespace

void TestRetranslation::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_retranslation"));
    ApplicationSettings *settings = ApplicationSettings::instance();
    // The program's own catalogues and the pseudo one lie in different folders, and both are
    // needed to switch to and fro.
    const QStringList folders{settings->dataFolderPath() + QStringLiteral("languages"),
                              QStringLiteral(PSEUDO_CATALOGUE_DIR)};
    BwLocalization::setAvailableLanguages({QStringLiteral("en"), PseudoLanguage::code()});
    BwLocalization::setTranslationFolders(folders);
    BwLocalization::setTranslationFileNames({QStringLiteral("tarvisk")});
    QVERIFY(BwLocalization::loadTranslators(folders, {QStringLiteral("tarvisk")}));
    QVERIFY(switchTo(QStringLiteral("en")));

    MessageModel catalogue;
    QVERIFY(catalogue.load(QStringLiteral(PSEUDO_CATALOGUE_DIR "/tarvisk_xx.ts")));
    for (MessageIterator it(&catalogue); it.current(); ++it)
        if (it.current()->record().type() != CatalogMessage::Obsolete)
            m_sources.insert(it.current()->sourceText());
    // A text known to be in the catalogue: an empty or wrong file would otherwise leave isKnown()
    // with nothing to find.
    QVERIFY(m_sources.contains(QStringLiteral("Show undo history")));
    // What English shows for a key of the catalogue ("source_language") is a text of the catalogue too.
    MessageModel english;
    // For a key such as "source_language" the window shows "Source language", which the pseudo
    // catalogue does not hold as a source text. Without these translations such labels would pass
    // unchecked.
    QVERIFY(english.load(settings->dataFolderPath() + QStringLiteral("languages/references/tarvisk_en.ts")));
    for (MessageIterator it(&english); it.current(); ++it)
        if (it.current()->record().type() != CatalogMessage::Obsolete && !it.current()->translation().isEmpty())
            m_sources.insert(it.current()->translation());
    QVERIFY(m_sources.contains(QStringLiteral("Source language")));
    // Languages are named in their own words, whatever the interface language.
    for (const char *code : {"en", "fr", "de", "it"})
        m_ownNames.insert(BwLocalization::languageName(QLatin1String(code), QLatin1String(code)));
    // The pseudo catalogue really is loaded.
    QVERIFY(switchTo(PseudoLanguage::code()));
    // Separates a catalogue that did not load from windows that do not follow the switch: without
    // this, the first would look like the second in each test.
    QCOMPARE(QCoreApplication::translate("MainWindow", "Show undo history"),
             PseudoLanguage::marker() + QStringLiteral("Show undo history"));
    QVERIFY(switchTo(QStringLiteral("en")));
}

void TestRetranslation::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    QApplication::setQuitOnLastWindowClosed(false);
    QSettings().clear();
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->load();
    settings->showWelcomeWidgetAtStartup = true;
    settings->currentCollection.clear();
    QVERIFY(switchTo(QStringLiteral("en")));
}

void TestRetranslation::cleanup()
{
    // A failed check leaves its function at once, possibly under the pseudo language. QtTest runs
    // cleanup() after a failure too, so the next test does not inherit it.
    switchTo(QStringLiteral("en"));
    m_home.reset();
}

void TestRetranslation::actionTexts(const QList<QAction *> &actions, const QString &where, QList<Shown> *texts)
{
    // Goes down into submenus through the actions, so menus need not be opened to be read. A
    // hidden entry is skipped together with everything below it.
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        // An action without an object name is placed by its text, so its path changes with the
        // language.
        const QString here =
            where + QLatin1Char('/') + (action->objectName().isEmpty() ? action->text() : action->objectName());
        texts->append({here, action->text()});
        if (action->menu())
            actionTexts(action->menu()->actions(), here, texts);
    }
}

QList<TestRetranslation::Shown> TestRetranslation::shownTexts(const QList<QWidget *> &windows)
{
    QList<Shown> texts;
    for (QWidget *window : windows) {
        texts.append({pathOf(window) + QStringLiteral("[title]"), window->windowTitle()});
        // Finds descendants at any depth but not the window itself, which is therefore put in
        // front.
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *widget : qAsConst(widgets)) {
            // isVisible() is false below a hidden parent as well, which drops the pages not on
            // show. Menus are left out because actionTexts() reads them from the menu bar or tool
            // bar.
            if (!widget->isVisible() || qobject_cast<QMenu *>(widget))
                continue;
            const QString where = pathOf(widget);
            // The tests from here on are separate and not alternatives: a widget adds a text for
            // each kind it belongs to, and subclasses count as their base.
            if (auto *label = qobject_cast<QLabel *>(widget))
                texts.append({where, label->text()});
            if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                // The toolkit's own buttons ("OK", "Cancel") come from its catalogues.
                auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget());
                // standardButton() gives NoButton for a button the program added with a text of
                // its own, and that one has to be translated here.
                if (!box || box->standardButton(button) == QDialogButtonBox::NoButton)
                    texts.append({where, button->text()});
            }
            if (auto *group = qobject_cast<QGroupBox *>(widget))
                texts.append({where, group->title()});
            // Only the placeholder is taken: what stands in the field is input, not interface
            // text.
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                texts.append({where + QStringLiteral("[placeholder]"), edit->placeholderText()});
            if (auto *search = qobject_cast<SearchEdit_win *>(widget))
                texts.append({where + QStringLiteral("[prompt]"), search->promptText()});
            // The labels of all tabs are read, also of those whose page is hidden, since the tab
            // bar shows them.
            if (auto *tabs = qobject_cast<QTabWidget *>(widget))
                for (int i = 0; i < tabs->count(); ++i)
                    texts.append({where + QStringLiteral("[tab %1]").arg(i), tabs->tabText(i)});
            if (auto *box = qobject_cast<QToolBox *>(widget))
                for (int i = 0; i < box->count(); ++i)
                    texts.append({where + QStringLiteral("[page %1]").arg(i), box->itemText(i)});
            // All entries are read, not just the current one, because the user sees the others on
            // opening the list. An editable box may hold the user's own words and is left out.
            if (auto *combo = qobject_cast<QComboBox *>(widget))
                if (!combo->isEditable())
                    for (int i = 0; i < combo->count(); ++i)
                        texts.append({where + QStringLiteral("[item %1]").arg(i), combo->itemText(i)});
            // Tables and trees reach their header through different methods; other views leave it
            // null and add nothing.
            QHeaderView *header = nullptr;
            if (auto *table = qobject_cast<QTableView *>(widget))
                header = table->horizontalHeader();
            if (auto *tree = qobject_cast<QTreeView *>(widget))
                header = tree->header();
            // The index is the logical one for both isSectionHidden() and headerData(), so columns
            // moved by the user are still matched correctly.
            if (header && header->isVisible() && header->model())
                for (int i = 0; i < header->count(); ++i)
                    if (!header->isSectionHidden(i))
                        texts.append({where + QStringLiteral("[header %1]").arg(i),
                                      header->model()->headerData(i, Qt::Horizontal).toString()});
            if (qobject_cast<QMenuBar *>(widget) || qobject_cast<QToolBar *>(widget))
                actionTexts(widget->actions(), where, &texts);
        }
    }
    return texts;
}

// A text of the catalogue, or one with the dots the program adds to entries that open a window, or a
// label's colon.
bool TestRetranslation::isKnown(const QString &text) const
{
    // "..." on a browse button is no word to translate.
    if (std::none_of(text.cbegin(), text.cend(), [](const QChar c) { return c.isLetter(); }))
        return false;
    // An exact match comes first, then "Open..." is looked up as "Open" and "Source language:" as
    // "Source language". One ending is taken off, never both.
    if (m_sources.contains(text))
        return true;
    if (text.endsWith(QLatin1String("...")) && m_sources.contains(text.chopped(3)))
        return true;
    return text.endsWith(QLatin1Char(':')) && m_sources.contains(text.chopped(1));
}

bool TestRetranslation::isKept(const QString &text) const
{
    return keptTexts.contains(text) || m_ownNames.contains(text);
}

QStringList TestRetranslation::untranslated(const QList<QWidget *> &windows) const
{
    // A translated text begins with the marker and so is no longer in the set of known texts:
    // under the pseudo language, a text still known is one that stayed English. Texts the
    // catalogue does not hold, such as record data, are passed over.
    QStringList faults;
    for (const Shown &shown : shownTexts(windows))
        if (isKnown(shown.text) && !isKept(shown.text))
            faults << QStringLiteral("%1: \"%2\"").arg(shown.where, shown.text);
    return faults;
}

QStringList TestRetranslation::stillMarked(const QList<QWidget *> &windows)
{
    QStringList faults;
    // Searches the whole text, since a marked part can stand in the middle of a composed one. The
    // kept texts get no exemption here, so a window has to be opened in English.
    for (const Shown &shown : shownTexts(windows))
        if (shown.text.contains(PseudoLanguage::marker()))
            faults << QStringLiteral("%1: \"%2\"").arg(shown.where, shown.text);
    return faults;
}

void TestRetranslation::switchesAndBack(const QList<QWidget *> &windows, const QString &name)
{
    // Something the catalogue knows is shown, or the check would prove nothing.
    const QList<Shown> before = shownTexts(windows);
    QVERIFY2(std::any_of(before.cbegin(), before.cend(), [this](const Shown &shown) { return isKnown(shown.text); }),
             qPrintable(name));
    // The window has to start without markers, or the last check could not tell a failed return
    // from a marker that was there before.
    QVERIFY2(stillMarked(windows).isEmpty(), qPrintable(stillMarked(windows).join(QLatin1Char('\n'))));

    QVERIFY(switchTo(PseudoLanguage::code()));
    // Retried while events run, because widgets may take up the new language only when their
    // change event is delivered. On failure the message lists the faults left at that moment.
    QTRY_VERIFY2(untranslated(windows).isEmpty(), qPrintable(untranslated(windows).join(QLatin1Char('\n'))));
    for (QWidget *window : windows)
        TestSupport::grabForReview(window, QStringLiteral("retranslation-%1-%2").arg(name, window->objectName()));

    QVERIFY(switchTo(QStringLiteral("en")));
    // The way back is checked by the marker instead of by known texts, so it also catches composed
    // texts that isKnown() does not recognise.
    QTRY_VERIFY2(stillMarked(windows).isEmpty(), qPrintable(stillMarked(windows).join(QLatin1Char('\n'))));
}

void TestRetranslation::mainWindowWithCollection()
{
    // The number of records matters: the view is recognised below by its 3 rows.
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Library"), 3).isEmpty());
    MainWindow window;
    window.setObjectName(QStringLiteral("main"));
    window.resize(1100, 750);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DialogAnswerer answers;
    QVERIFY(window.openCollection(QStringLiteral("Library"), true));
    ActionItem *allRecords = nullptr;
    // The navigation entry is found by its identifier, which does not depend on the language as
    // its text does.
    for (ActionItem *item : window.findChildren<ActionItem *>())
        if (item->actionElement() && item->actionElement()->guiId() == QLatin1String("all_records"))
            allRecords = item;
    QVERIFY(allRecords);
    QTest::mouseClick(allRecords, Qt::LeftButton, Qt::NoModifier, allRecords->rect().center());
    QAbstractItemView *shown = nullptr;
    // The records may arrive after the click, so the search for a visible view with all 3 rows is
    // repeated for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>())
                if (view->isVisible() && view->model() && view->model()->rowCount() == 3)
                    shown = view;
            return shown != nullptr;
        }(),
        10000);
    // The card of the first record.
    GuiProxy *proxy = window.controller();
    // The collection's own field labels are its data, shown as written in any language.
    const DBTableFactory *tables = proxy->tableFactory();
    // A label such as a field's name can be the same word as a catalogue text. Without these
    // entries in m_ownNames it would be reported as untranslated.
    for (const QString &table : tables->tableNames()) {
        const QMap<QString, DBTableFieldData> fields = tables->fieldMap(table);
        for (const DBTableFieldData &field : fields)
            if (field.maskItem())
                m_ownNames.insert(field.displayName());
    }
    CollectionWidget *views = proxy->currentViewPanelWidget()->collectionWidget();
    const QPersistentModelIndex first(shown->model()->index(0, 0));
    // The selection comes first, because the call after it shows the card of whatever is selected.
    views->setSelection({first}, first, QAbstractItemView::EnsureVisible);
    proxy->showCurrentRecordSelection();
    QTRY_VERIFY(proxy->cardProxy()->isCardVisible());
    QWidget *card = proxy->cardProxy()->cardWidget();
    QVERIFY(card);
    QList<QWidget *> windows{&window};
    // The card is a window of its own over the views.
    if (card->window() != &window) {
        // The name ends up in the paths of faults and in the name of the picture, where it tells
        // the card from the main window.
        card->window()->setObjectName(QStringLiteral("card"));
        windows << card->window();
    }
    switchesAndBack(windows, QStringLiteral("main"));
    // In designer mode, with its tool bars.
    window.designerModeMenuAction()->trigger();
    // Waits for the mode itself, so that the second round includes the widgets it brings.
    QTRY_VERIFY(proxy->isDesignerModeEnabled());
    switchesAndBack(windows, QStringLiteral("designer"));
    // Neither the opening nor the switches may have raised a message, which the answerer would
    // have closed without anyone noticing.
    QVERIFY(answers.messages().isEmpty());
}

void TestRetranslation::startPage()
{
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 0).isEmpty());
    MainWindow window;
    CollectionSpace space;
    // The page is given pointers to the space and the window. Declared last, it is destroyed
    // before both.
    WelcomeWidget page(nullptr, QString(), &space, &window);
    page.setObjectName(QStringLiteral("start"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    switchesAndBack({&page}, QStringLiteral("start"));
}

void TestRetranslation::settings()
{
    UISettings dialog(nullptr, nullptr);
    dialog.setObjectName(QStringLiteral("settings"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Page by page: a hidden page's texts are not shown.
    for (QAction *page : {dialog.aGeneral, dialog.aLanguages, dialog.aImport, dialog.aScanning}) {
        // Each page makes the full trip to the pseudo language and back, so the next one starts in
        // English again. The number kept in the action tells their pictures apart.
        page->trigger();
        switchesAndBack({&dialog}, QStringLiteral("settings-%1").arg(page->data().toInt()));
    }
}

void TestRetranslation::debugWindow()
{
    DebugWidget *debug = DebugWidget::instance();
    QVERIFY(debug);
    debug->setObjectName(QStringLiteral("debug"));
    debug->show();
    QVERIFY(QTest::qWaitForWindowExposed(debug));
    switchesAndBack({debug}, QStringLiteral("debug"));
    // The instance is shared and outlives this test, so it is hidden instead of destroyed.
    debug->hide();
}

void TestRetranslation::undoHistory()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction *history = nullptr;
    // Found by its English text, which holds because init() has switched to English before the
    // window is made.
    for (QAction *action : window.findChildren<QAction *>())
        if (action->text() == QLatin1String("Show undo history"))
            history = action;
    QVERIFY(history);
    history->trigger();
    QWidget *dialog = nullptr;
    // The dialog is not handed back by the action, so it is looked for among the visible top-level
    // windows by class name, until it appears.
    QTRY_VERIFY([&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->inherits("UndoDialog"))
                dialog = widget;
        return dialog != nullptr;
    }());
    dialog->setObjectName(QStringLiteral("undo"));
    switchesAndBack({dialog}, QStringLiteral("undo"));
}

void TestRetranslation::languageChoosers()
{
    BwLocalizationLanguagesChooser pair;
    pair.setObjectName(QStringLiteral("pair"));
    // These four codes are the ones whose own names initTestCase() put into m_ownNames. A further
    // language here needs its name there too if the catalogue holds that name as a text.
    pair.setSourceLanguages({QStringLiteral("en"), QStringLiteral("fr")});
    pair.setTargetLanguages({QStringLiteral("de"), QStringLiteral("it")});
    pair.show();
    BwLocalizationLanguageChooser single;
    single.setObjectName(QStringLiteral("single"));
    single.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pair));
    QVERIFY(QTest::qWaitForWindowExposed(&single));
    // One switch serves both windows. Their object names keep the pictures apart, as in
    // "retranslation-choosers-pair".
    switchesAndBack({&pair, &single}, QStringLiteral("choosers"));
}

QTEST_MAIN(TestRetranslation)
#include "tst_retranslation.moc"
