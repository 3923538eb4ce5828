#include "applicationsettings.h"
#include "collectionmodel.h"
#include "collectionspace.h"
#include "dialoganswerer.h"
#include "fakemainwindow.h"
#include "modaldriver.h"
#include "newcollectionnamedialog.h"
#include "popupdriver.h"
#include "systemutil.h"
#include "testsupport.h"
#include "transparentdialog.h"
#include "ui_welcomewidget.h"
#include "welcomewidget.h"
#include "welcomewidgetdelegate.h"
#include "windowcompositing.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The start page as the user meets it: which folders it lists, what it selects, how it
// opens, and what Delete and Rename do to the folders and to the open collection.
class TestWelcomeWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void opaqueWithoutCompositing();
    void init();
    void cleanup();
    void listing();
    void creationDate_data();
    void creationDate();
    void unreadableInterfaceListed_data();
    void unreadableInterfaceListed();
    void hugeScreenshot_data();
    void hugeScreenshot();
    void emptyFolder();
    void preselection_data();
    void preselection();
    void opening_data();
    void opening();
    void showAtStartup_data();
    void showAtStartup();
    void remove_data();
    void remove();
    void removeVanishedFolder();
    void removeLastCollection();
    void rename();
    void refusedNames_data();
    void refusedNames();
    void contextMenuBelowEntries();
    void grab();

private:
    void collection(const QString &name, const QByteArray &created = QByteArray());
    QStringList listed(WelcomeWidget &page) const;
    QString spaces() const { return m_home->spacesPath(); }

    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<CollectionSpace> m_space;
    std::unique_ptr<FakeMainWindow> m_window;
};

void TestWelcomeWidget::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_welcomewidget"));
    // The page's places and shadow are those of a compositing desktop, unless a case says not.
    WindowCompositing::force(WindowCompositing::AlwaysOn);
}

void TestWelcomeWidget::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    m_home->makeDir(QStringLiteral("Documents/Tarvisk"));
    const ApplicationSettings defaults;
    ApplicationSettings::instance()->copyFrom(&defaults);
    m_space = std::make_unique<CollectionSpace>();
    m_window = std::make_unique<FakeMainWindow>();
}

void TestWelcomeWidget::cleanup()
{
    m_window.reset();
    m_space.reset();
    m_home.reset();
}

void TestWelcomeWidget::collection(const QString &name, const QByteArray &created)
{
    const QByteArray date = created.isEmpty() ? QByteArray() : "<date_creation val=\"" + created + "\"/>";
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/%1/interface.xml").arg(name),
                      "<?xml version='1.0' encoding='UTF-8'?>\n<collection>" + date + "</collection>\n");
}

QStringList TestWelcomeWidget::listed(WelcomeWidget &page) const
{
    return page.collectionModel()->stringList();
}

void TestWelcomeWidget::listing()
{
    collection(QStringLiteral("Wine"), "2012-05-03T14:05:09");
    // Listed though it does not read: the listing asks only that the file is there.
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/books/interface.xml"), "not XML");
    collection(QStringLiteral("Art"));
    collection(QStringLiteral("$traductor"));
    collection(QStringLiteral("~removed_2011-01-01-10h00m00s_Old"));
    collection(QStringLiteral(".hidden"));
    m_home->makeDir(QStringLiteral("Documents/Tarvisk/loose"));
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Art/screen.png"), QByteArray());
    QImage screen(40, 30, QImage::Format_RGB32);
    screen.fill(Qt::blue);
    QVERIFY(screen.save(spaces() + QStringLiteral("Art/screen.png")));

    WelcomeWidget page(nullptr, QString(), m_space.get(), m_window.get());
    QCOMPARE(listed(page), (QStringList{"Art", "books", "Wine"}));
    QCOMPARE(page.mode(), 1);
    QCOMPARE(page.width(), 700);
    QVERIFY(!page.form()->listCollection->isHidden());
    CollectionModel *model = page.collectionModel();
    // Every row has its picture and date written at the rebuild.
    QCOMPARE(model->index(2).data(Qt::UserRole).toDateTime(), QDateTime(QDate(2012, 5, 3), QTime(14, 5, 9)));
    QVERIFY(model->index(1).data(Qt::UserRole).toDateTime().isNull());
    QVERIFY(model->index(1).data(Qt::UserRole).isValid());
    const QImage art = model->index(0).data(Qt::DecorationRole).value<QIcon>().pixmap(55, 55).toImage();
    const QImage box = model->index(1).data(Qt::DecorationRole).value<QIcon>().pixmap(41, 51).toImage();
    QCOMPARE(art.pixelColor(27, 27), QColor(Qt::blue));
    QCOMPARE(box, QImage(QStringLiteral(":/home/box1.png")).convertToFormat(box.format()));
    QCOMPARE(page.form()->listCollection->currentIndex().row(), 0);
}

void TestWelcomeWidget::creationDate_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");

    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "12/27/1926 8:51 PM";
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "27/12/1926 20:51";
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "27/12/1926 20:51";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "27.12.1926 20:51";
    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << "1926/12/27 20:51";
}

// The entry's second line in the locale's short format, with the year in full: "12/27/26"
// could be 1926 or 2026.
void TestWelcomeWidget::creationDate()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    const QLocale before;
    QLocale::setDefault(locale);
    collection(QStringLiteral("Wine"), "1926-12-27T20:51:00");
    WelcomeWidget page(nullptr, QString(), m_space.get(), m_window.get());
    const QString text = WelcomeWidgetDelegate::entryText(page.collectionModel()->index(0));
    QLocale::setDefault(before);
    QCOMPARE(text, QStringLiteral("Wine\nCreated on : ") + shown);
}

void TestWelcomeWidget::unreadableInterfaceListed_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not XML") << QByteArray("not XML");
    // Read at every start: the DOM parser once overflowed the stack on it.
    QTest::newRow("entity opening elements, used 3,000 times")
        << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml"));
}

// Listed as it is, with no date, beside a collection that reads.
void TestWelcomeWidget::unreadableInterfaceListed()
{
    QFETCH(QByteArray, content);
    collection(QStringLiteral("Wine"), "2012-05-03T14:05:09");
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Hostile/interface.xml"), content);

    WelcomeWidget page(nullptr, QString(), m_space.get(), m_window.get());
    QCOMPARE(listed(page), (QStringList{"Hostile", "Wine"}));
    CollectionModel *model = page.collectionModel();
    QVERIFY(model->index(0).data(Qt::UserRole).isValid());
    QVERIFY(model->index(0).data(Qt::UserRole).toDateTime().isNull());
    QCOMPARE(model->index(1).data(Qt::UserRole).toDateTime(), QDateTime(QDate(2012, 5, 3), QTime(14, 5, 9)));
    const QImage box = model->index(0).data(Qt::DecorationRole).value<QIcon>().pixmap(41, 51).toImage();
    QCOMPARE(box, QImage(QStringLiteral(":/home/box1.png")).convertToFormat(box.format()));
}

// A screenshot whose header declares a size past the bound is not decoded: the entry shows the
// frame of a screenshot that does not read, at once.
void TestWelcomeWidget::hugeScreenshot_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("jpeg header of 23000 x 23000") << "pictures/jpeg-header-declaring-23000x23000.jpg";
    QTest::newRow("png bomb") << "pictures/png-bomb-20000x20000.png";
    QTest::newRow("strip one pixel too long") << "";
}

void TestWelcomeWidget::hugeScreenshot()
{
    QFETCH(QString, fixture);
    QByteArray bytes = fixture.isEmpty() ? QByteArray() : TestSupport::readData(fixture);
    if (fixture.isEmpty()) {
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QImage strip(SystemUtil::maxPictureSide + 1, 1, QImage::Format_RGB32);
        strip.fill(Qt::red);
        QVERIFY(strip.save(&buffer, "PNG"));
    }
    QVERIFY(!bytes.isEmpty());
    collection(QStringLiteral("Huge"));
    collection(QStringLiteral("Unreadable"));
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Huge/screen.png"), bytes);
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Unreadable/screen.png"), "not a picture");

    WelcomeWidget page(nullptr, QString(), m_space.get(), m_window.get());
    QCOMPARE(listed(page), (QStringList{"Huge", "Unreadable"}));
    CollectionModel *model = page.collectionModel();
    const QImage huge = model->index(0).data(Qt::DecorationRole).value<QIcon>().pixmap(55, 55).toImage();
    const QImage unreadable = model->index(1).data(Qt::DecorationRole).value<QIcon>().pixmap(55, 55).toImage();
    QVERIFY(!unreadable.isNull());
    QCOMPARE(huge, unreadable);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    TestSupport::grabForReview(&page, QStringLiteral("startpage-huge-screenshot"));
}

void TestWelcomeWidget::emptyFolder()
{
    collection(QStringLiteral("$traductor"));
    collection(QStringLiteral("~removed_2011-01-01-10h00m00s_Old"));
    WelcomeWidget page(nullptr, QString(), m_space.get(), m_window.get());
    QVERIFY(listed(page).isEmpty());
    QCOMPARE(page.mode(), 0);
    QCOMPARE(page.width(), 350);
    QVERIFY(page.form()->listCollection->isHidden());
    QVERIFY(page.form()->lBorder->isHidden());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.shadowWidth(), 10);
    QCOMPARE(page.width(), 350 + 2 * page.shadowWidth());
    QCOMPARE(page.form()->sbClose->geometry().right() + 1, page.width() - 20);
    QCOMPARE(page.form()->sbClose->y(), 30);
    QTest::keyClick(&page, Qt::Key_Return);
    QVERIFY(page.isVisible());
    QVERIFY(page.selectedCollection().isEmpty());
}

void TestWelcomeWidget::preselection_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("selected");
    QTest::newRow("same case") << "Books"
                               << "Books";
    QTest::newRow("other case") << "BOOKS"
                                << "Books";
    QTest::newRow("part of a name") << "Book"
                                    << "Art";
    QTest::newRow("not listed") << "Films"
                                << "Art";
    QTest::newRow("none") << ""
                          << "Art";
}

void TestWelcomeWidget::preselection()
{
    QFETCH(QString, wanted);
    QFETCH(QString, selected);
    collection(QStringLiteral("Art"));
    collection(QStringLiteral("Books"));
    collection(QStringLiteral("Wine"));
    WelcomeWidget page(nullptr, wanted, m_space.get(), m_window.get());
    QCOMPARE(page.form()->listCollection->currentIndex().data().toString(), selected);
}

void TestWelcomeWidget::opening_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("opened");
    QTest::newRow("Open") << "open" << true;
    QTest::newRow("double click") << "double" << true;
    QTest::newRow("Return") << "return" << true;
    QTest::newRow("keypad Enter") << "enter" << true;
    QTest::newRow("Shift+Return") << "shift-return" << false;
    QTest::newRow("right double click") << "right-double" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("close button") << "close" << false;
}

void TestWelcomeWidget::opening()
{
    QFETCH(QString, how);
    QFETCH(bool, opened);
    collection(QStringLiteral("Art"));
    collection(QStringLiteral("Books"));
    WelcomeWidget page(nullptr, QStringLiteral("Books"), m_space.get(), m_window.get());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    Ui::WelcomeWidget *ui = page.form();
    QWidget *viewport = ui->listCollection->viewport();
    const QPoint entry = ui->listCollection->visualRect(ui->listCollection->currentIndex()).center();
    if (how == "open")
        QTest::mouseClick(ui->sbOpen, Qt::LeftButton);
    // A double click comes after a click on the same entry, as the view expects.
    else if (how == "double" || how == "right-double")
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, entry);
    if (how == "double")
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, entry);
    else if (how == "right-double")
        QTest::mouseDClick(viewport, Qt::RightButton, Qt::NoModifier, entry);
    else if (how == "return")
        QTest::keyClick(&page, Qt::Key_Return);
    else if (how == "enter")
        QTest::keyClick(&page, Qt::Key_Enter, Qt::KeypadModifier);
    else if (how == "shift-return")
        QTest::keyClick(&page, Qt::Key_Return, Qt::ShiftModifier);
    else if (how == "escape")
        QTest::keyClick(&page, Qt::Key_Escape);
    else if (how == "close")
        QTest::mouseClick(ui->sbClose, Qt::LeftButton);
    QCOMPARE(page.result() == QDialog::Accepted, opened);
    QCOMPARE(page.selectedCollection(), opened ? QStringLiteral("Books") : QString());
    const bool closed = how == "escape" || how == "close";
    QCOMPARE(page.isVisible(), !opened && !closed);
}

void TestWelcomeWidget::showAtStartup_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("open");
    QTest::newRow("unchecked, then opened") << false << true;
    QTest::newRow("unchecked, then closed") << false << false;
    QTest::newRow("checked again, then closed") << true << false;
}

void TestWelcomeWidget::showAtStartup()
{
    QFETCH(bool, checked);
    QFETCH(bool, open);
    collection(QStringLiteral("Books"));
    ApplicationSettings::instance()->showWelcomeWidgetAtStartup = !checked;
    WelcomeWidget page(nullptr, QString(), m_space.get(), m_window.get());
    QCOMPARE(page.form()->cbShowAtStartup->isChecked(), !checked);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.form()->cbShowAtStartup->click();
    QCOMPARE(ApplicationSettings::instance()->showWelcomeWidgetAtStartup, !checked);
    if (open)
        page.form()->sbOpen->click();
    else
        page.form()->sbClose->click();
    QVERIFY(!page.isVisible());
    QCOMPARE(ApplicationSettings::instance()->showWelcomeWidgetAtStartup, checked);
}

void TestWelcomeWidget::remove_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("removed");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << false << true;
    QTest::newRow("Yes on the open collection") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("No") << int(QMessageBox::No) << true << false;
    QTest::newRow("Escape") << int(QMessageBox::NoButton) << true << false;
}

void TestWelcomeWidget::remove()
{
    QFETCH(int, answer);
    QFETCH(bool, open);
    QFETCH(bool, removed);
    collection(QStringLiteral("Art"));
    collection(QStringLiteral("Books"));
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/$html_export/Books/index.html"), "<html/>");
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/$html_export/Books/images/cover.png"), "png");
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/$html_export/Art/index.html"), "<html/>");
    if (open)
        ApplicationSettings::instance()->currentCollection = QStringLiteral("Books");

    WelcomeWidget page(nullptr, QStringLiteral("Books"), m_space.get(), m_window.get());
    page.setClock([] { return QDateTime(QDate(2012, 5, 3), QTime(14, 5, 9)); });
    DialogAnswerer answerer;
    answerer.queueButton(QMessageBox::StandardButton(answer));
    page.form()->sbDelete->click();

    const QString removedName = QStringLiteral("~removed_2012-05-03-14h05m09s_Books");
    QCOMPARE(answerer.messages().size(), 1);
    const DialogSeam::MessageRequest question = answerer.messages().first();
    QCOMPARE(question.kind, DialogSeam::MessageKind::Question);
    QCOMPARE(question.text, QStringLiteral("Are you sure you want to delete this collection?"));
    QVERIFY(question.informativeText.contains(QLatin1Char('\'') + removedName + QLatin1Char('\'')));
    QCOMPARE(question.defaultButton, QMessageBox::No);

    const QDir folder(spaces());
    QCOMPARE(folder.exists(QStringLiteral("Books")), !removed);
    QCOMPARE(folder.exists(removedName), removed);
    // The web site's pages go, its sub-folders and the other collections' sites stay.
    QCOMPARE(folder.exists(QStringLiteral("$html_export/Books/index.html")), !removed);
    QVERIFY(folder.exists(QStringLiteral("$html_export/Books/images/cover.png")));
    QVERIFY(folder.exists(QStringLiteral("$html_export/Art/index.html")));
    QCOMPARE(listed(page), removed ? QStringList{"Art"} : (QStringList{"Art", "Books"}));
    const QStringList closed{QStringLiteral("close Books there")};
    QCOMPARE(m_window->calls, removed && open ? closed : QStringList());
    QCOMPARE(ApplicationSettings::instance()->currentCollection,
             open && !removed ? QStringLiteral("Books") : QString());
}

void TestWelcomeWidget::removeVanishedFolder()
{
    collection(QStringLiteral("Art"));
    collection(QStringLiteral("Books"));
    WelcomeWidget page(nullptr, QStringLiteral("Books"), m_space.get(), m_window.get());
    QVERIFY(QDir(spaces() + QStringLiteral("Books")).removeRecursively());
    DialogAnswerer answerer;
    answerer.queueButton(QMessageBox::Yes);
    page.form()->sbDelete->click();
    QCOMPARE(answerer.messageTexts().size(), 2);
    QCOMPARE(answerer.messages().at(1).text, QStringLiteral("Can't delete the collection."));
    QCOMPARE(answerer.messages().at(1).informativeText, QStringLiteral("The collection folder can't be renamed."));
    QCOMPARE(QDir(spaces()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Art"});
    // The list is not rebuilt after a failure.
    QCOMPARE(listed(page), (QStringList{"Art", "Books"}));
}

void TestWelcomeWidget::removeLastCollection()
{
    collection(QStringLiteral("Books"));
    WelcomeWidget page(nullptr, QString(), m_space.get(), m_window.get());
    QCOMPARE(page.width(), 700);
    DialogAnswerer answerer;
    answerer.queueButton(QMessageBox::Yes);
    page.form()->sbDelete->click();
    QVERIFY(listed(page).isEmpty());
    QCOMPARE(page.mode(), 0);
    QCOMPARE(page.width(), 350);
}

void TestWelcomeWidget::rename()
{
    collection(QStringLiteral("Art"));
    collection(QStringLiteral("Books"));
    ApplicationSettings::instance()->currentCollection = QStringLiteral("Books");
    WelcomeWidget page(nullptr, QStringLiteral("Books"), m_space.get(), m_window.get());
    ModalDriver driver;
    QString offered;
    driver.queue([&](QWidget *widget) {
        auto *dialog = qobject_cast<NewCollectionNameDialog *>(widget);
        QVERIFY(dialog);
        offered = dialog->name();
        dialog->ui.leName->setText(QStringLiteral("Comics"));
        dialog->ui.dbbButtons->button(QDialogButtonBox::Ok)->click();
    });
    page.renameSelectedCollection();
    QCOMPARE(offered, QStringLiteral("Books"));
    QCOMPARE(m_window->calls, (QStringList{"close Books there", "open Comics quiet there"}));
    QCOMPARE(ApplicationSettings::instance()->currentCollection, QStringLiteral("Comics"));
    QVERIFY(QFileInfo(spaces() + QStringLiteral("Comics/interface.xml")).isFile());
    QCOMPARE(listed(page), (QStringList{"Art", "Comics"}));
    QCOMPARE(page.form()->listCollection->currentIndex().data().toString(), QStringLiteral("Comics"));
}

void TestWelcomeWidget::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "a/b";
    QTest::newRow("parent") << "..";
    QTest::newRow("leading dot") << ".x";
    QTest::newRow("control character") << QStringLiteral("a%1b").arg(QChar(0x01));
    QTest::newRow("another case of a collection") << "ART";
}

void TestWelcomeWidget::refusedNames()
{
    QFETCH(QString, name);
    collection(QStringLiteral("Art"));
    collection(QStringLiteral("Books"));
    ApplicationSettings::instance()->currentCollection = QStringLiteral("Books");
    WelcomeWidget page(nullptr, QStringLiteral("Books"), m_space.get(), m_window.get());
    ModalDriver driver;
    bool okEnabled = true;
    driver.queue([&](QWidget *widget) {
        auto *dialog = qobject_cast<NewCollectionNameDialog *>(widget);
        dialog->ui.leName->setText(name);
        okEnabled = dialog->ui.dbbButtons->button(QDialogButtonBox::Ok)->isEnabled();
        // Accepted past the disabled button: the page checks the name again itself.
        dialog->accept();
    });
    DialogAnswerer answerer;
    page.renameSelectedCollection();
    QVERIFY(!okEnabled);
    QCOMPARE(answerer.messageTexts(), QStringList{"Can't rename the collection."});
    QVERIFY(m_window->calls.isEmpty());
    QCOMPARE(ApplicationSettings::instance()->currentCollection, QStringLiteral("Books"));
    QCOMPARE(QDir(spaces()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"Art", "Books"}));
}

void TestWelcomeWidget::contextMenuBelowEntries()
{
    collection(QStringLiteral("Art"));
    collection(QStringLiteral("Books"));
    WelcomeWidget page(nullptr, QStringLiteral("Books"), m_space.get(), m_window.get());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QListView *list = page.form()->listCollection;
    QStringList entries;
    const auto look = [&entries](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        for (QAction *action : menu->actions())
            entries << QStringLiteral("%1 %2").arg(action->text(), action->isEnabled() ? "on" : "off");
        menu->close();
    };
    {
        PopupDriver driver(look);
        page.on_listCollection_customContextMenuRequested(QPoint(20, list->viewport()->height() - 5));
        QVERIFY(driver.sawPopup());
    }
    QCOMPARE(entries, (QStringList{"Create a new collection on", "Rename the selected collection off",
                                   "Delete the selected collection off"}));
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("Books"));
    entries.clear();
    {
        PopupDriver driver(look);
        page.on_listCollection_customContextMenuRequested(list->visualRect(list->model()->index(0, 0)).center());
    }
    QCOMPARE(entries, (QStringList{"Create a new collection on", "Rename the selected collection on",
                                   "Delete the selected collection on"}));
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("Art"));
}

void TestWelcomeWidget::grab()
{
    {
        WelcomeWidget page(nullptr, QString(), m_space.get(), m_window.get());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        TestSupport::grabForReview(&page, QStringLiteral("startpage-empty"));
    }
    collection(QStringLiteral("Art"), "2012-05-03T14:05:09");
    collection(QStringLiteral("Books"), "2013-11-20T09:30:00");
    collection(QStringLiteral("Wine"));
    QImage screen(120, 90, QImage::Format_RGB32);
    screen.fill(QColor(60, 110, 170));
    QVERIFY(screen.save(spaces() + QStringLiteral("Books/screen.png")));
    WelcomeWidget page(nullptr, QStringLiteral("Books"), m_space.get(), m_window.get());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    TestSupport::grabForReview(&page, QStringLiteral("startpage-collections"));
}

void TestWelcomeWidget::opaqueWithoutCompositing()
{
    collection(QStringLiteral("Art"), "2012-05-03T14:05:09");
    WindowCompositing::force(WindowCompositing::AlwaysOff);
    WelcomeWidget page(nullptr, QStringLiteral("Art"), m_space.get(), m_window.get());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    WindowCompositing::force(WindowCompositing::AlwaysOn);
    // No black margin: the window is the picture, its buttons on it as without the shadow.
    QVERIFY(!page.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(page.shadowWidth(), 0);
    QCOMPARE(page.size(), page.pixmap().size());
    QCOMPARE(page.form()->sbClose->geometry().right() + 1, page.width() - 10);
    QCOMPARE(page.form()->sbClose->y(), 20);
    const QImage image = page.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0).alpha(), 255);
    QVERIFY(image.pixelColor(0, 0) != QColor(Qt::black));
    TestSupport::grabForReview(&page, QStringLiteral("startpage-opaque"));
}

QTEST_MAIN(TestWelcomeWidget)
#include "tst_welcomewidget.moc"
