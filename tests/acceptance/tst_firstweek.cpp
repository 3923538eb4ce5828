// A user's first week with the program, in order, on the real main window started the way the
// program starts, after the first hour: a book collection with records and a cover, its mask
// customized, books found online and imported, its statistics read, its records exported and
// read back and imported from other programs' files, published as a site to a folder and an FTP
// server, printed, backed up and restored after damage, the interface in another language and
// back, the manual. Each step builds on the one before; the pictures a person looks at go into
// the build folder. The loopback services (HTTP, FTP, keyring) are the tests' own.
#include "actionitem.h"
#include "applicationsettings.h"
#include "bwlocalization.h"
#include "bwprintpreviewwindow.h"
#include "cardcollectiontoolbar.h"
#include "cardcollectionwidget.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "dbfactory.h"
#include "dialoganswerer.h"
#include "dyncomponentdata.h"
#include "dyncomponentwidget.h"
#include "excelfieldmappingmodel.h"
#include "excelimportthread.h"
#include "fieldimagewidget.h"
#include "fieldstringwidget.h"
#include "ftpsettings.h"
#include "ftptestserver.h"
#include "globalviewpanel.h"
#include "gui_actionitem.h"
#include "guiproxy.h"
#include "helpviewer.h"
#include "helpwindow.h"
#include "htmlexportsettings.h"
#include "importfixtures.h"
#include "loopbackhttpserver.h"
#include "mainwindow.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "masklistfielditem.h"
#include "modaldriver.h"
#include "mouseinput.h"
#include "program.h"
#include "pseudolanguage.h"
#include "searchresultproxymodel.h"
#include "searchserviceconfiguration.h"
#include "searchwidgetmodel.h"
#include "statcontentwidget.h"
#include "statcountercontentwidget.h"
#include "statcountertablewidget.h"
#include "stattablewidget.h"
#include "stylizedbutton.h"
#include "tarviskimportdialog.h"
#include "templatecollection.h"
#include "testsupport.h"
#include "thirdpartyimportdialog.h"
#include "thirdpartyimportthread.h"
#include "ui_helpwindow.h"
#include "ui_masklayoutwysiwygwidget.h"
#include "ui_welcomewidget.h"
#include "uibackupmanager.h"
#include "uiexcelimport.h"
#include "uisettings.h"
#include "uitarviskbackupmanager.h"
#include "viewstatistics.h"
#include "webimportwidget.h"
#include "webpublicationdialog.h"
#include "welcomewidget.h"
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwyghandleitem.h"
#include "xmlcollectionbuilder.h"
#include "xmlexportdialog.h"
#include "xmlexportsettings.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace
{

const QString collectionName = QStringLiteral("Books");

// The records' values of a table, rows by id, each as "column=value" in column order.
QStringList rowsOf(QSqlDatabase db, const QString &table, const QStringList &columns)
{
    QStringList rows;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE reserved_trash_tag IS NULL ORDER BY title, rowid")
                        .arg(columns.join(QStringLiteral("\", \"")), table)))
        return {query.lastError().text()};
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values << columns.at(i) + QLatin1Char('=') + query.value(i).toString();
        rows << values.join(QLatin1String(", "));
    }
    return rows;
}

QVariant scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery query(db);
    return query.exec(sql) && query.next() ? query.value(0) : QVariant(query.lastError().text());
}

QStringList columnsOf(QSqlDatabase db, const QString &table)
{
    QStringList columns;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        while (query.next())
            columns << query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString();
    return columns;
}

// Every file below the folder by its SHA-256, the database's journals aside.
QMap<QString, QByteArray> digests(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("-wal")) || path.endsWith(QLatin1String("-shm")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        files.insert(QDir(folder).relativeFilePath(path), hash.result().toHex());
    }
    return files;
}

// What differs between two sets of files, for a failure's message.
QString differences(const QMap<QString, QByteArray> &actual, const QMap<QString, QByteArray> &expected)
{
    QStringList lines;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (!actual.contains(it.key()))
            lines << QStringLiteral("missing %1").arg(it.key());
        else if (actual.value(it.key()) != it.value())
            lines << QStringLiteral("changed %1").arg(it.key());
    for (auto it = actual.cbegin(); it != actual.cend(); ++it)
        if (!expected.contains(it.key()))
            lines << QStringLiteral("extra %1").arg(it.key());
    return lines.join(QLatin1String("; "));
}

QString integrityOf(const QString &database)
{
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("firstweek-integrity"));
        db.setDatabaseName(database);
        if (db.open())
            result = scalar(db, QStringLiteral("PRAGMA integrity_check")).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("firstweek-integrity"));
    return result;
}

// The book records of a database file, each as its values in column order, by id.
QStringList recordsOf(const QString &database)
{
    QStringList records;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("firstweek-records"));
        db.setDatabaseName(database);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT * FROM book ORDER BY id"))) {
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.value(i).toString();
                records << values.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("firstweek-records"));
    return records;
}

template <class Widget> Widget *field(QWidget *card, const QString &code)
{
    for (Widget *widget : card->findChildren<Widget *>())
        if (widget->fieldCode() == code)
            return widget;
    return nullptr;
}

CardCollectionWidget *shownCard()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        QList<CardCollectionWidget *> cards = widget->findChildren<CardCollectionWidget *>();
        if (auto *card = qobject_cast<CardCollectionWidget *>(widget))
            cards << card;
        for (CardCollectionWidget *card : qAsConst(cards))
            if (card->isVisible())
                return card;
    }
    return nullptr;
}

template <class Window> Window *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Stands in for the desktop's browser and file manager.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class TestFirstWeek : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void designerAddsFields();
    void onlineSearchImportsBooks();
    void statisticsCountTheRecords();
    void exportedRecordsReadBack();
    void otherProgramsFilesImported_data();
    void otherProgramsFilesImported();
    void excelWorkbookImported();
    void siteToAFolderAndToFtp();
    void printedListAndPreview();
    void backupRestoresTheDamagedCollection();
    void languageSwitchedAndBack();
    void manualTopicLinkAndSearch();

private:
    QAction *menuEntry(const QString &menu, const QString &text) const;
    QAction *menuEntryWithRole(QAction::MenuRole role) const;
    bool openFromStartPage(const QString &name);
    // Opens the card of the record with that title from the tool bar, in edit mode.
    CardCollectionWidget *openCard(const QString &title);
    bool closeCard(CardCollectionWidget *card, bool save);
    void setDesignerMode(bool on);
    // The main window's picture or that widget's, in the build folder; its path.
    QString savePicture(const QString &name, QWidget *widget = nullptr);
    QSqlDatabase database() const { return window()->space()->dbFactory()->database(); }
    qint64 liveBooks() const
    {
        return scalar(database(), QStringLiteral("SELECT count(*) FROM book WHERE reserved_trash_tag IS NULL"))
            .toLongLong();
    }
    MainWindow *window() const { return m_program ? m_program->window() : nullptr; }

    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<DialogAnswerer> m_answers;
    std::unique_ptr<Program> m_program;
    QString m_cover;
    QString m_folder;
};

void TestFirstWeek::initTestCase()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    m_answers = std::make_unique<DialogAnswerer>();
    m_cover = m_home->path() + QStringLiteral("/cover.png");
    QImage cover(120, 180, QImage::Format_RGB32);
    cover.fill(QColor(150, 60, 40));
    QVERIFY(cover.save(m_cover));

    m_program = std::make_unique<Program>();
    QVERIFY(m_program->start());
    QSettings().setValue(QStringLiteral("collection_spaces_path"), m_home->spacesPath());
    // The first hour's collection: six books, one of them with a cover given on its card.
    m_folder = makeTemplateCollection(m_home->spacesPath(), collectionName, 6);
    QVERIFY(!m_folder.isEmpty());
    MainWindow *shown = m_program->showWindow();
    QVERIFY(shown);
    shown->resize(1100, 760);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QVERIFY2(openFromStartPage(collectionName), "the start page did not open the book collection");
    CardCollectionWidget *card = openCard(QStringLiteral("Book 000"));
    QVERIFY2(card, "the card of a record does not open from the tool bar");
    auto *image = field<FieldImageWidget>(card, QStringLiteral("image"));
    QVERIFY(image);
    m_answers->queueFile(m_cover);
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, image->rect().center());
    QVERIFY(closeCard(card, true));
    QCOMPARE(scalar(database(), QStringLiteral("SELECT count(*) FROM book WHERE image IS NOT NULL")).toInt(), 1);
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

void TestFirstWeek::cleanupTestCase()
{
    if (HelpWindow::hasInstance())
        delete HelpWindow::existingInstance();
    if (window() && window()->isVisible())
        window()->close();
    QApplication::setQuitOnLastWindowClosed(false);
    m_program.reset();
    QCoreApplication::processEvents();
    m_answers.reset();
    m_home.reset();
}

QAction *TestFirstWeek::menuEntry(const QString &menu, const QString &text) const
{
    for (QAction *title : window()->menuBar()->actions()) {
        if (!title->menu() || title->text() != menu)
            continue;
        for (QAction *action : title->menu()->actions())
            if (action->text() == text)
                return action;
    }
    return nullptr;
}

QAction *TestFirstWeek::menuEntryWithRole(QAction::MenuRole role) const
{
    for (QAction *title : window()->menuBar()->actions())
        if (title->menu())
            for (QAction *action : title->menu()->actions())
                if (action->menuRole() == role)
                    return action;
    return nullptr;
}

QString TestFirstWeek::savePicture(const QString &name, QWidget *widget)
{
    const QString path = QStringLiteral(ACCEPTANCE_PICTURES) + QStringLiteral("/firstweek-%1.png").arg(name);
    if (!(widget ? widget : window())->grab().save(path))
        return QString();
    qInfo("picture: %s", qPrintable(path));
    return path;
}

bool TestFirstWeek::openFromStartPage(const QString &name)
{
    ModalDriver modals(30000);
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    bool found = false;
    modals.queue([&found, name](QWidget *dialog) {
        auto *page = qobject_cast<WelcomeWidget *>(dialog);
        if (!page)
            return;
        QListView *list = page->form()->listCollection;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data().toString() != name)
                continue;
            found = true;
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        }
        QTest::mouseClick(page->form()->sbOpen, Qt::LeftButton);
    });
    QAction *welcome = menuEntry(QStringLiteral("File"), QStringLiteral("Welcome dialog..."));
    if (!welcome)
        return false;
    welcome->trigger();
    if (!found || window()->windowTitle() != QStringLiteral("Tarvisk - ") + name)
        return false;
    // Opened, its views come once the structure check has ended.
    return QTest::qWaitFor(
        [this] {
            GuiProxy *proxy = window()->controller();
            return proxy && proxy->currentViewPanelWidget() && proxy->sentViewRequestCount() > 0;
        },
        60000);
}

CardCollectionWidget *TestFirstWeek::openCard(const QString &title)
{
    window()->controller()->activatePanelItemById(QStringLiteral("all_records"));
    QTableView *view = nullptr;
    QModelIndex index;
    const bool found = QTest::qWaitFor(
        [&] {
            for (QTableView *table : window()->findChildren<QTableView *>()) {
                if (!table->isVisible() || !table->model())
                    continue;
                for (int column = 0; column < table->model()->columnCount() && !index.isValid(); ++column) {
                    const QModelIndexList hits = table->model()->match(table->model()->index(0, column),
                                                                       Qt::DisplayRole, title, 1, Qt::MatchExactly);
                    if (!hits.isEmpty()) {
                        view = table;
                        index = hits.first();
                    }
                }
            }
            return index.isValid();
        },
        10000);
    if (!found)
        return nullptr;
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    StylizedButton *open = nullptr;
    for (StylizedButton *button : window()->toolBar()->findChildren<StylizedButton *>())
        if (button->toolTip() == QLatin1String("View records") && button->isVisible())
            open = button;
    if (!open)
        return nullptr;
    QTest::mouseClick(open, Qt::LeftButton);
    CardCollectionWidget *card = nullptr;
    if (!QTest::qWaitFor([&card] { return (card = shownCard()) != nullptr; }, 10000))
        return nullptr;
    if (!card->isEditMode())
        QTest::mouseClick(card->toolbar()->editButton(), Qt::LeftButton);
    return QTest::qWaitFor([card] { return card->isEditMode(); }, 10000) ? card : nullptr;
}

bool TestFirstWeek::closeCard(CardCollectionWidget *card, bool save)
{
    if (save && card->isModified()) {
        QTest::mouseClick(card->toolbar()->saveButton(), Qt::LeftButton);
        if (!QTest::qWaitFor([card] { return !card->isModified(); }, 10000))
            return false;
    }
    QTest::keyClick(card, Qt::Key_Escape);
    return QTest::qWaitFor([card] { return !card->isVisible(); }, 10000);
}

void TestFirstWeek::setDesignerMode(bool on)
{
    QAction *mode = window()->designerModeMenuAction();
    QVERIFY(mode);
    if (mode->isChecked() != on)
        mode->trigger();
    QTRY_COMPARE(window()->controller()->isDesignerModeEnabled(), on);
}

// Step 1: two fields made in the designer, placed, moved with the grid's pull and sized,
// undone and redone, saved; the table gains their columns, the records keep their values and
// the card shows them.
void TestFirstWeek::designerAddsFields()
{
    const QStringList kept{"title", "authors", "image"};
    const QStringList valuesBefore = rowsOf(database(), QStringLiteral("book"), kept);
    QCOMPARE(valuesBefore.size(), 6);
    setDesignerMode(true);
    QAction *customize = menuEntry(QStringLiteral("Advanced customization"), QStringLiteral("Customize mask"));
    QVERIFY(customize && customize->isEnabled());

    ModalDriver modals(60000);
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    QString picture;
    QPoint placedAt;
    QString grabbedBy;
    QPoint movedTo;
    QSize resizedTo;
    QPoint afterUndo, afterRedo;
    bool stepsRan = false;
    bool sized = false;
    const auto nameField = [](QWidget *dialog, const QString &name) {
        auto *code = dialog->findChild<QLineEdit *>(QStringLiteral("edit_code"));
        QVERIFY2(code, "the new field's dialog has no name to type");
        code->setFocus();
        QTest::keyClicks(code, name);
        ModalDriver::clickOk(dialog);
    };
    modals.queue([&](QWidget *dialog) {
        auto *designer = qobject_cast<MaskLayoutWysiwygWidget *>(dialog);
        QVERIFY2(designer, "Customize mask did not open the designer");
        modals.ignore(QStringLiteral("MaskLayoutWysiwygWidget"));
        designer->resize(1100, 760);
        QCOMPARE(designer->currentMaskName(), QStringLiteral("book"));
        // From the designer's loop: the palette's actions run dialogs of their own.
        QTimer::singleShot(0, designer, [&, designer] {
            Ui::MaskLayoutWysiwygWidget *form = designer->form();
            form->aAddString->trigger();
            form->aAddImage->trigger();
            QVERIFY2(designer->fieldListEntry(QStringLiteral("shelf_mark")) &&
                         designer->fieldListEntry(QStringLiteral("back_cover")),
                     "the new fields are not in the designer's list");
            // Each placed on the first page by a double click on its entry.
            designer->setCurrentPageIndex(0);
            QTreeWidget *list = form->listFields;
            for (const QString &key : {QStringLiteral("shelf_mark"), QStringLiteral("back_cover")}) {
                if (!designer->findComponent(key)) {
                    const QPoint row = list->visualItemRect(designer->fieldListEntry(key)).center();
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
                    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
                }
                QVERIFY2(designer->findComponent(key), qPrintable(key + QStringLiteral(" was not placed")));
            }
            // The text field dragged by its middle: it lands on the grid, not where the mouse let go.
            MaskLayoutWysiwygView *view = designer->pageView(0);
            WysiwygComponent *shelf = designer->findComponent(QStringLiteral("shelf_mark"));
            placedAt = shelf->data()->geometry.pos;
            // Taken where it shows, not under another field: the first point of its outline where
            // it is the topmost field.
            QPointF grip;
            const QRectF outline = shelf->sceneBoundingRect().adjusted(6, 6, -6, -6);
            for (qreal y = outline.top(); y < outline.bottom() && grip.isNull(); y += 4)
                for (qreal x = outline.left(); x < outline.right() && grip.isNull(); x += 4)
                    if (view->scene()->itemAt(QPointF(x, y), view->transform()) == shelf)
                        grip = QPointF(x, y);
            QVERIFY2(!grip.isNull(), "the new field lies wholly under others");
            // Let go 2 units short of a grid line each way, at (238, 158) on the page wherever the
            // new field stood: the grid's pull (20 units apart, 4 units strong) takes it onto the lines.
            const QPointF to = grip + QPointF(QPoint(238, 158) - placedAt);
            MouseInput::press(view->viewport(), view->mapFromScene(grip), Qt::LeftButton, Qt::LeftButton);
            QGraphicsItem *grabbed = view->scene()->mouseGrabberItem();
            grabbedBy = !grabbed           ? QStringLiteral("nothing")
                        : grabbed == shelf ? QStringLiteral("the field")
                                           : QStringLiteral("an item of type %1").arg(grabbed->type());
            for (int step = 1; step <= 4; ++step) {
                const QPoint at = view->mapFromScene(grip + (to - grip) * step / 4);
                MouseInput::move(view->viewport(), at, view->viewport()->mapToGlobal(at), Qt::LeftButton);
            }
            MouseInput::release(view->viewport(), view->mapFromScene(to), Qt::LeftButton);
            // The scene commits the move once the release has returned.
            (void)QTest::qWaitFor([shelf, &placedAt] { return shelf->data()->geometry.pos != placedAt; }, 5000);
            movedTo = shelf->data()->geometry.pos;
            // Sized by its grip, the bottom right corner: the size follows the grid too.
            QVERIFY2(shelf->resizeHandles().size() == 8, "the moved field shows no handles to size it");
            const QSize sizeBefore = shelf->data()->geometry.size;
            const QPointF corner = shelf->resizeHandles().at(4)->scenePos() + QPointF(4, 4);
            const QPointF wider = corner + QPointF(57, 23);
            MouseInput::press(view->viewport(), view->mapFromScene(corner), Qt::LeftButton, Qt::LeftButton);
            for (int step = 1; step <= 4; ++step) {
                const QPoint at = view->mapFromScene(corner + (wider - corner) * step / 4);
                MouseInput::move(view->viewport(), at, view->viewport()->mapToGlobal(at), Qt::LeftButton);
            }
            MouseInput::release(view->viewport(), view->mapFromScene(wider), Qt::LeftButton);
            (void)QTest::qWaitFor([shelf, sizeBefore] { return shelf->data()->geometry.size != sizeBefore; }, 5000);
            resizedTo = shelf->data()->geometry.size;
            sized = resizedTo != sizeBefore;
            // Undone twice and redone twice with the keys: back to the last place.
            QApplication::setActiveWindow(designer);
            QVERIFY(QTest::qWaitForWindowActive(designer));
            designer->pageView(0)->setFocus();
            const QKeySequence undoKeys = QKeySequence::keyBindings(QKeySequence::Undo).value(0);
            const QKeySequence redoKeys = QKeySequence::keyBindings(QKeySequence::Redo).value(0);
            QTest::keySequence(designer, undoKeys);
            QTest::keySequence(designer, undoKeys);
            (void)QTest::qWaitFor([shelf, &movedTo] { return shelf->data()->geometry.pos != movedTo; }, 5000);
            afterUndo = shelf->data()->geometry.pos;
            QTest::keySequence(designer, redoKeys);
            QTest::keySequence(designer, redoKeys);
            (void)QTest::qWaitFor([shelf, &movedTo] { return shelf->data()->geometry.pos == movedTo; }, 5000);
            afterRedo = shelf->data()->geometry.pos;
            picture = savePicture(QStringLiteral("designer"), designer);
            stepsRan = true;
            ModalDriver::clickOk(designer);
        });
    });
    modals.queue([&](QWidget *dialog) { nameField(dialog, QStringLiteral("Shelf mark")); });
    modals.queue([&](QWidget *dialog) { nameField(dialog, QStringLiteral("Back cover")); });
    const int requests = window()->controller()->sentViewRequestCount();
    customize->trigger();
    QVERIFY(!modals.timedOut());
    QVERIFY(stepsRan);
    QTRY_VERIFY_WITH_TIMEOUT(window()->controller()->sentViewRequestCount() > requests, 30000);
    QVERIFY2(!picture.isEmpty(), "the designer was not pictured");
    // The pull of the grid (20 pixels) places it on its lines.
    const QString moves = QStringLiteral("placed at (%1, %2), let go at (%3, %4), the press took %5")
                              .arg(placedAt.x())
                              .arg(placedAt.y())
                              .arg(movedTo.x())
                              .arg(movedTo.y())
                              .arg(grabbedBy);
    QVERIFY2(movedTo != placedAt, qPrintable(QStringLiteral("the field did not follow the mouse: ") + moves));
    QVERIFY2(movedTo.x() % 20 == 0 && movedTo.y() % 20 == 0, qPrintable(QStringLiteral("off the grid: ") + moves));
    QVERIFY2(sized, "the field's corner handle did not size it");
    QVERIFY2(afterUndo != movedTo, "undo in the designer did not take the move back");
    QCOMPARE(afterRedo, movedTo);
    setDesignerMode(false);

    const QStringList columns = columnsOf(database(), QStringLiteral("book"));
    QVERIFY2(columns.contains(QStringLiteral("shelf_mark TEXT")), qPrintable(columns.join(", ")));
    QVERIFY2(columns.contains(QStringLiteral("back_cover INTEGER")), qPrintable(columns.join(", ")));
    QCOMPARE(rowsOf(database(), QStringLiteral("book"), kept), valuesBefore);
    QCOMPARE(scalar(database(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // The card shows both, and keeps what is typed into the new text field.
    CardCollectionWidget *card = openCard(QStringLiteral("Book 001"));
    QVERIFY(card);
    auto *shelf = field<FieldStringWidget>(card, QStringLiteral("shelf_mark"));
    QVERIFY2(shelf && shelf->isVisible(), "the card does not show the new text field");
    QVERIFY2(field<FieldImageWidget>(card, QStringLiteral("back_cover")), "the card lacks the new picture field");
    shelf->lineEdit()->setFocus();
    QTest::keyClicks(shelf->lineEdit(), QStringLiteral("B-12"));
    savePicture(QStringLiteral("designer-card"), card);
    QVERIFY(closeCard(card, true));
    QCOMPARE(scalar(database(), QStringLiteral("SELECT shelf_mark FROM book WHERE title = 'Book 001'")).toString(),
             QStringLiteral("B-12"));
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 2: a driver configured in the settings (its keys go to the keyring, the settings file
// keeps a reference), a search by keywords and a bar code typed as a scanner types it, the
// results imported with their picture.
void TestFirstWeek::onlineSearchImportsBooks()
{
    QVERIFY2(!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty(), "run through with-keyring.sh");
    LoopbackHttpServer amazon;
    LoopbackHttpServer site;
    QVERIFY(LoopbackHttpServer::trustCertificate(QStringLiteral("loopback")));
    QVERIFY(amazon.listenEncrypted(QStringLiteral("loopback")) && site.listen());
    const QByteArray services = "[Amazon]\nMessageNamespaceBase=https://ecs.service.test\n"
                                "SecurityNamespaceBase=https://security.service.test/\n"
                                "SoapActionBase=https://soap.service.test\nHosts\\225=" +
                                amazon.hostAndPort().toLatin1() + "\nHosts\\74=" + amazon.hostAndPort().toLatin1() +
                                "\n";
    const QString servicesFile = m_home->writeFile(QStringLiteral("search_services.ini"), services);
    SearchServiceConfiguration::setFilePath(servicesFile);
    QByteArray reply = TestSupport::readData(QStringLiteral("search_engine/amazon/reply-book.xml"));
    reply.replace("https://images.service.test", "http://" + site.hostAndPort().toLatin1());
    amazon.route(QStringLiteral("/onca/soap"), LoopbackHttpServer::content(reply, "text/xml"));
    QImage cover(60, 90, QImage::Format_RGB32);
    cover.fill(Qt::darkYellow);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "JPG", 90);
    site.route(QStringLiteral("/I/51dune+.jpg"), LoopbackHttpServer::content(jpeg, "image/jpeg"));
    site.route(QStringLiteral("/I/51dune%2B.jpg"), LoopbackHttpServer::content(jpeg, "image/jpeg"));

    // The driver's keys typed into its editor, from the settings' import page.
    ModalDriver modals(30000);
    bool listed = false;
    modals.queue([&listed](QWidget *dialog) {
        auto *settings = qobject_cast<UISettings *>(dialog);
        QVERIFY(settings);
        settings->aImport->trigger();
        QListWidget *drivers = settings->sbpwEditor->list();
        for (int row = 0; row < drivers->count(); ++row) {
            QListWidgetItem *item = drivers->item(row);
            if (!item->text().contains(QLatin1String("Amazon")))
                continue;
            listed = true;
            const QRect place = drivers->visualItemRect(item);
            QTest::mouseClick(drivers->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
            if (item->checkState() != Qt::Checked)
                item->setCheckState(Qt::Checked);
            // From the settings' loop: the editor runs one of its own.
            QTimer::singleShot(0, drivers, [drivers, place] {
                QTest::mouseDClick(drivers->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
            });
            return;
        }
    });
    modals.queue([](QWidget *dialog) {
        auto *key = dialog->findChild<QLineEdit *>(QStringLiteral("leKey"));
        auto *secret = dialog->findChild<QLineEdit *>(QStringLiteral("leSecretKey"));
        auto *account = dialog->findChild<QLineEdit *>(QStringLiteral("leAccountId"));
        QVERIFY2(key && secret && account, dialog->metaObject()->className());
        QTest::keyClicks(key, QStringLiteral("AKIDFIRSTWEEK"));
        QTest::keyClicks(secret, QStringLiteral("first-week-secret"));
        QTest::keyClicks(account, QStringLiteral("1234-5678-9012"));
        ModalDriver::clickOk(dialog);
    });
    modals.queue([](QWidget *dialog) {
        auto *settings = qobject_cast<UISettings *>(dialog);
        QVERIFY(settings);
        QTest::mouseClick(settings->dbbButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    menuEntryWithRole(QAction::PreferencesRole)->trigger();
    QVERIFY2(listed, "the settings do not list the Amazon driver for a book collection");
    QVERIFY(!modals.timedOut());
    QVERIFY(ApplicationSettings::instance()->save());
    const QByteArray stored = [] {
        QFile file(ApplicationSettings::instance()->settingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY2(!stored.isEmpty(), "no settings file");
    QVERIFY2(!stored.contains("first-week-secret") && !stored.contains("AKIDFIRSTWEEK"),
             "the settings file holds the driver's keys in clear");
    QVERIFY2(stored.contains("keyring:"), "the settings file keeps no reference to the keyring");

    // A bar code typed into the main window as fast as a scanner types it.
    const QString code = QStringLiteral("9782266233200");
    ulong stamp = 1000;
    for (const QChar c : code) {
        stamp += 12;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        press.setTimestamp(stamp);
        QCoreApplication::sendEvent(window(), &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    enter.setTimestamp(stamp + 12);
    QCoreApplication::sendEvent(window(), &enter);
    WebImportWidget *web = nullptr;
    const auto webWindow = [&web, this] {
        WebImportWindowInterface *made = window()->controller()->webImportWindow();
        web = made ? qobject_cast<WebImportWidget *>(made->widget()) : nullptr;
        return web && web->isVisible();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(webWindow(), "a scanned bar code opened no web import window", 20000);
    web->resize(1100, 680);
    // The code is the ISBN of two editions: both are offered.
    QTRY_VERIFY2_WITH_TIMEOUT(web->resultModel()->rowCount() == 2,
                              qPrintable(QStringLiteral("the scanned code found nothing (%1 requests): %2 %3")
                                             .arg(amazon.requestCount())
                                             .arg(web->errorText(), web->statusText())),
                              20000);
    bool lookedUp = false;
    for (const LoopbackHttpServer::Request &request : amazon.received())
        lookedUp = lookedUp || (request.body.contains("ItemLookup") && request.body.contains(code.toLatin1()));
    QVERIFY2(lookedUp, "the scanned code was not looked up");

    // A search by keywords, its two results imported.
    const int driver = web->backendCombo()->findData(1);
    QVERIFY2(driver >= 0, "the web import window does not offer the configured driver");
    web->backendCombo()->setCurrentIndex(driver);
    web->keywordEdit()->clear();
    QTest::keyClicks(web->keywordEdit(), QStringLiteral("dune"));
    QTest::mouseClick(web->searchButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(web->resultModel()->rowCount() >= 2, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!web->resultModel()->picture(0).isNull(), 20000);
    web->resultList()->selectionModel()->clearSelection();
    for (int row : {0, 1})
        web->resultList()->selectionModel()->select(
            web->shownResults()->mapFromSource(web->resultModel()->index(row, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(web->addButton(), Qt::LeftButton);
    QCOMPARE(web->importList()->topLevelItemCount(), 2);
    savePicture(QStringLiteral("webimport"), web);
    const qint64 books = liveBooks();
    const qint64 lastId = scalar(database(), QStringLiteral("SELECT max(id) FROM book")).toLongLong();
    QSignalSpy finished(web, &WebImportWidget::importFinished);
    QTest::mouseClick(web->importButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(liveBooks(), books + 2);
    QCOMPARE(scalar(database(), QStringLiteral("SELECT count(*) FROM book WHERE title = 'Dune'")).toInt(), 1);
    // The picture of the first result is the collection's cover of its record.
    QSqlQuery made(database());
    QVERIFY(made.exec(QStringLiteral("SELECT id FROM book WHERE id > %1 AND title = 'Dune' ORDER BY id").arg(lastId)));
    QVERIFY(made.next());
    const QImage imported(
        window()->space()->dbFactory()->recordImagePath(QStringLiteral("book"), made.value(0).toLongLong()));
    QVERIFY2(!imported.isNull(), "the imported record has no cover");
    window()->controller()->closeWebImportAndCard();
    // One undo takes the whole import back: the steps that follow work on the first hour's books.
    QAction *undo = nullptr;
    for (QAction *title : window()->menuBar()->actions())
        if (title->menu() && title->text() == QLatin1String("Edition"))
            for (QAction *action : title->menu()->actions())
                if (QKeySequence::keyBindings(QKeySequence::Undo).contains(action->shortcut()))
                    undo = action;
    QVERIFY(undo && undo->isEnabled());
    undo->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(liveBooks(), books, 10000);
    SearchServiceConfiguration::setFilePath(QString());
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 3: the statistics page counts what the database holds; a distribution of the authors
// added in designer mode shows each author's count.
void TestFirstWeek::statisticsCountTheRecords()
{
    ActionItem *statistics = nullptr;
    for (ActionItem *item : window()->findChildren<ActionItem *>())
        if (item->actionElement() && item->actionElement()->guiId() == QLatin1String("statistics"))
            statistics = item;
    QVERIFY2(statistics && statistics->isVisible(), "the panel shows no statistics entry");
    QTest::mouseClick(statistics, Qt::LeftButton, Qt::NoModifier, statistics->rect().center());
    GlobalViewPanel *global = window()->controller()->globalViewPanelWidget();
    QTRY_VERIFY_WITH_TIMEOUT(global && global->isStatisticsMode(), 10000);
    auto *page = qobject_cast<ViewStatistics *>(global->statisticsPage()->widget());
    QVERIFY(page);
    QTRY_VERIFY(page->isVisible());
    const auto counters = [page] {
        QStringList texts;
        for (DynComponentWidget *component : page->components())
            if (auto *counter = qobject_cast<StatCounterContentWidget *>(component))
                for (int row = 0; row < counter->table()->rowCount(); ++row)
                    if (counter->table()->item(row, 0) && counter->table()->item(row, 1))
                        texts << counter->table()->item(row, 1)->text();
        return texts;
    };
    const QString books = QString::number(liveBooks());
    QTRY_VERIFY2_WITH_TIMEOUT(counters().contains(books),
                              qPrintable(QStringLiteral("the counters read %1 where the collection holds %2 books")
                                             .arg(counters().join(QLatin1String(", ")), books)),
                              20000);

    setDesignerMode(true);
    QTRY_VERIFY(page->addDistributionButton()->isVisible());
    QTest::mouseClick(page->addDistributionButton(), Qt::LeftButton);
    auto *distribution = qobject_cast<StatContentWidget *>(page->components().last());
    QVERIFY2(distribution, "the add button made no distribution");
    ModalDriver modals;
    bool chosen = false;
    modals.queue([&chosen](QWidget *dialog) {
        auto *fields = dialog->findChild<QComboBox *>(QStringLiteral("cb_field_repartition"));
        QVERIFY(fields);
        const int authors = fields->findData(QStringLiteral("authors"));
        QVERIFY2(authors >= 0, "the distribution's settings do not offer the authors");
        fields->setCurrentIndex(authors);
        emit fields->activated(authors);
        chosen = true;
        ModalDriver::clickOk(dialog);
    });
    QTest::mouseClick(distribution->settingsButton(), Qt::LeftButton);
    QVERIFY(chosen);
    QStringList expected;
    QSqlQuery grouped(database());
    QVERIFY(grouped.exec(QStringLiteral("SELECT authors, count(*) FROM book WHERE reserved_trash_tag IS NULL "
                                        "GROUP BY authors ORDER BY authors")));
    while (grouped.next())
        expected << grouped.value(0).toString() + QLatin1Char('=') + grouped.value(1).toString();
    const auto shares = [distribution] {
        QStringList texts;
        StatTableWidget *table = distribution->table();
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 1) && table->item(row, 2))
                texts << table->item(row, 1)->text() + QLatin1Char('=') + table->item(row, 2)->text();
        texts.sort();
        return texts;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shares(), expected, 20000);
    savePicture(QStringLiteral("statistics"));
    setDesignerMode(false);
    QCOMPARE(m_answers->messageTexts(), QStringList());
    window()->controller()->activatePanelItemById(QStringLiteral("all_records"));
    QTRY_VERIFY(global->isViewMode());
}

// Step 4, the program's own files: the records exported to an XML folder, read back as new
// records with the same values.
void TestFirstWeek::exportedRecordsReadBack()
{
    QTemporaryDir target;
    window()->controller()->collectionSpaceData()->xmlExportSettings()->custom_target = target.path();
    const QString folder = target.filePath(collectionName + QStringLiteral(".tarvisk_extract"));
    const QStringList columns{"title", "authors", "shelf_mark"};
    const QStringList before = rowsOf(database(), QStringLiteral("book"), columns);
    const qint64 books = liveBooks();

    // Each dialog its own driver: a driver left without answers refuses the next dialog.
    bool exported = false;
    {
        ModalDriver modals(60000);
        modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
        modals.queue([&](QWidget *dialog) {
            auto *exporter = qobject_cast<XmlExportDialog *>(dialog);
            QVERIFY(exporter);
            savePicture(QStringLiteral("export"), exporter);
            QSignalSpy finished(exporter->builder(), &XmlCollectionBuilder::finished);
            QTest::mouseClick(exporter->pbExport, Qt::LeftButton);
            exported = finished.wait(30000) && finished.first().first().toBool();
            QTest::mouseClick(exporter->dbbButtons->button(QDialogButtonBox::Close), Qt::LeftButton);
        });
        menuEntry(QStringLiteral("File"), QStringLiteral("Export collection..."))->trigger();
        QVERIFY(!modals.timedOut());
    }
    QVERIFY2(exported, "the export did not finish");
    const QByteArray xml = [&folder] {
        QFile file(folder + QStringLiteral("/data.xml"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (const QString &row : before) {
        const QString title = row.section(QLatin1String(", "), 0, 0).section(QLatin1Char('='), 1);
        QVERIFY2(xml.contains(title.toUtf8()), qPrintable(QStringLiteral("the exported XML lacks ") + title));
    }

    window()->controller()->collectionSpaceData()->setNativeImportFilePath(folder);
    bool imported = false;
    QStringList log;
    ModalDriver importing(60000);
    importing.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    importing.queue([&](QWidget *dialog) {
        auto *importer = qobject_cast<TarviskImportDialog *>(dialog);
        QVERIFY(importer);
        QSignalSpy finished(importer->importer(), &ThirdPartyImportThread::finished);
        // Told from the import's own thread; read once it has finished.
        QObject::connect(
            importer->importer(), &ThirdPartyImportThread::message, importer,
            [&log](const QString &line) { log << line; }, Qt::DirectConnection);
        QPushButton *ok = importer->dbbButtons->button(QDialogButtonBox::Ok);
        QVERIFY2(
            ok->isEnabled(),
            qPrintable(QStringLiteral("the import of %1 cannot start: %2").arg(folder, importer->edit_folder->text())));
        QTest::mouseClick(ok, Qt::LeftButton);
        imported = (!finished.isEmpty() || finished.wait(30000)) && finished.first().first().toBool();
        // Done, the dialog stays for its log until closed.
        if (importer->isVisible())
            QMetaObject::invokeMethod(importer, "reject", Qt::QueuedConnection);
    });
    menuEntry(QStringLiteral("File"), QStringLiteral("Import collection..."))->trigger();
    QVERIFY(!importing.timedOut());
    QVERIFY2(imported, qPrintable(QStringLiteral("the import of the export failed: ") + log.join(QLatin1Char('\n')) +
                                  m_answers->messageTexts().join(QLatin1Char('\n'))));
    QCOMPARE(liveBooks(), 2 * books);
    // Each record twice, with the same values.
    QStringList twice;
    for (const QString &row : before)
        twice << row << row;
    QCOMPARE(rowsOf(database(), QStringLiteral("book"), columns), twice);
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 4, other programs' files, from fixtures the import tests write: the records come with
// their values and covers.
void TestFirstWeek::otherProgramsFilesImported_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("title");
    QTest::newRow("Delicious Library") << "Delicious Library"
                                       << "Walden & <Thoreau>";
    QTest::newRow("Pedia bundle") << "X Pedia"
                                  << "Émile, ou De l'éducation";
}

void TestFirstWeek::otherProgramsFilesImported()
{
    QFETCH(QString, reader);
    QFETCH(QString, title);
    using namespace ImportFixtures;
    QString source;
    if (reader == QLatin1String("Delicious Library")) {
        source = m_home->path() + QStringLiteral("/Library Media Data.xml");
        QVERIFY(writeFile(source, deliciousXml({DeliciousItem{QStringLiteral("book"),
                                                              {{QStringLiteral("title"), title},
                                                               {QStringLiteral("author"), QStringLiteral("Thoreau")},
                                                               {QStringLiteral("pages"), QStringLiteral("352")}},
                                                              QString()}})));
    } else {
        const QString bundle =
            writeBundle(m_home->path(), QStringLiteral("Shelf"), QStringLiteral("book"),
                        {PediaItem{QStringLiteral("1"),
                                   {{QStringLiteral("title"), plistString(title)},
                                    {QStringLiteral("author"), plistString(QStringLiteral("Rousseau"))},
                                    {QStringLiteral("pages"), plistInteger(420)}}}},
                        {1});
        QVERIFY(!bundle.isEmpty());
        source = bundle + QStringLiteral("/info.xml");
    }
    const qint64 books = liveBooks();
    ModalDriver modals(60000);
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    bool imported = false;
    QStringList offered;
    modals.queue([&](QWidget *dialog) {
        auto *importer = qobject_cast<ThirdPartyImportDialog *>(dialog);
        QVERIFY(importer);
        QAbstractItemModel *readers = importer->lvReaders->model();
        for (int row = 0; row < readers->rowCount(); ++row) {
            const QModelIndex index = readers->index(row, 0);
            offered << index.data().toString();
            if (index.data().toString() == reader)
                QTest::mouseClick(importer->lvReaders->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  importer->lvReaders->visualRect(index).center());
        }
        QVERIFY2(offered.contains(reader), qPrintable(offered.join(QLatin1String(", "))));
        m_answers->queueFile(source);
        QTest::mouseClick(importer->tbFile, Qt::LeftButton);
        if (QTest::currentDataTag() == QByteArray("Delicious Library"))
            savePicture(QStringLiteral("import"), importer);
        QSignalSpy finished(importer->importer(), &ThirdPartyImportThread::finished);
        QPushButton *ok = importer->dbbButtons->button(QDialogButtonBox::Ok);
        QVERIFY2(ok->isEnabled(), "the import cannot start with a reader and a file chosen");
        QTest::mouseClick(ok, Qt::LeftButton);
        imported = finished.wait(30000) && finished.first().first().toBool();
        QTest::mouseClick(importer->dbbButtons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QAction *import = menuEntry(QStringLiteral("File"), QStringLiteral("Import from another application..."));
    QVERIFY(import && import->isEnabled());
    import->trigger();
    QVERIFY(!modals.timedOut());
    QVERIFY2(imported, qPrintable(m_answers->messageTexts().join(QLatin1String(" | "))));
    QCOMPARE(liveBooks(), books + 1);
    QSqlQuery query(database());
    QVERIFY(query.prepare(QStringLiteral("SELECT pages_number FROM book WHERE title = ?")));
    query.addBindValue(title);
    QVERIFY(query.exec());
    QVERIFY2(query.next(), qPrintable(QStringLiteral("no record titled %1").arg(title)));
    QVERIFY(query.value(0).toInt() > 0);
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 4, a workbook: its sheet's rows become records through the Excel wizard, each column
// given to the field chosen for it.
void TestFirstWeek::excelWorkbookImported()
{
    const QString workbook = m_home->path() + QStringLiteral("/shelves.xls");
    QString error;
    QVERIFY2(ImportFixtures::writeXls(workbook, R"({"sheets": [
        {"name": "Shelves", "rows": [["Title", "Pages"], ["Ubik", 202], ["Solaris", 204.6]]}]})",
                                      &error),
             qPrintable(error));
    const qint64 books = liveBooks();
    ModalDriver modals(60000);
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    bool imported = false;
    modals.queue([&](QWidget *dialog) {
        auto *wizard = qobject_cast<UIExcelImport *>(dialog);
        QVERIFY(wizard);
        m_answers->queueFile(workbook);
        QTest::mouseClick(wizard->findChild<QToolButton *>(QStringLiteral("tbExcelFile")), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QCOMPARE(wizard->currentId(), int(UIExcelImport::SheetRangePage));
        // The first row names the columns: the records start on the second.
        auto *first = wizard->findChild<QSpinBox *>(QStringLiteral("sbStartingRow"));
        QVERIFY(first);
        first->setValue(2);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QCOMPARE(wizard->currentId(), int(UIExcelImport::MaskFieldsPage));
        ExcelFieldMappingModel *mapping = wizard->mappingModel();
        QVERIFY(mapping->setData(mapping->index(0, 1), QStringLiteral("title")));
        QVERIFY(mapping->setData(mapping->index(1, 1), QStringLiteral("pages_number")));
        QSignalSpy finished(wizard->importThread(), &ExcelImportThread::finished);
        QTest::mouseClick(wizard->button(QWizard::CommitButton), Qt::LeftButton);
        imported = (!finished.isEmpty() || finished.wait(30000)) && finished.first().first().toBool();
    });
    QAction *import = menuEntry(QStringLiteral("File"), QStringLiteral("Import from excel file..."));
    QVERIFY(import && import->isEnabled());
    import->trigger();
    QVERIFY(!modals.timedOut());
    // The wizard tells its end; the text is a key of the English catalogue.
    const QStringList told = m_answers->messageTexts();
    m_answers->clear();
    QVERIFY2(imported, qPrintable(told.join(QLatin1String(" | "))));
    QCOMPARE(told, QStringList{QCoreApplication::translate("UIExcelImport",
                                                           "excel-import: The excel import process was successful.")});
    QCOMPARE(liveBooks(), books + 2);
    QCOMPARE(scalar(database(), QStringLiteral("SELECT pages_number FROM book WHERE title = 'Solaris'")).toDouble(),
             205.0);
}

// Step 5: the collection published as a site into a folder, then to the FTP server; after
// one record changed, only its files go again. Every record value is escaped in the pages.
void TestFirstWeek::siteToAFolderAndToFtp()
{
    UrlCatcher browser;
    for (const char *scheme : {"file", "http", "https", "ftp"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "open");
    HtmlExportSettings *settings = window()->controller()->collectionSpaceData()->publicationSettings();
    const QString sites = m_home->makeDir(QStringLiteral("Sites"));
    settings->type_publication = HtmlExportSettings::LocalFolder;
    settings->custom_local_folder = sites;
    settings->sub_folder = QStringLiteral("books/");
    // Publishes what every panel filter shows through the dialog's button of that name.
    QString log;
    const auto publish = [this, &log](const char *button, bool picture) {
        log.clear();
        ModalDriver modals(120000);
        modals.queue([&](QWidget *dialog) {
            auto *publication = qobject_cast<WebPublicationDialog *>(dialog);
            QVERIFY(publication);
            publication->resize(900, 640);
            auto *contents = publication->findChild<QListWidget *>(QStringLiteral("listContentToPublish"));
            QVERIFY(contents);
            for (int i = 0; i < contents->count(); ++i)
                contents->item(i)->setCheckState(Qt::Checked);
            if (picture)
                savePicture(QStringLiteral("publication"), publication);
            auto *start = publication->findChild<QToolButton *>(QLatin1String(button));
            QVERIFY(start && start->isEnabled());
            QTest::mouseClick(start, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!publication->isBusy(), 120000);
            log = publication->logView()->toPlainText();
            QTest::keyClick(publication, Qt::Key_Escape);
        });
        QAction *entry = menuEntry(QStringLiteral("File"), QStringLiteral("Publish on web"));
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        QVERIFY(!modals.timedOut());
    };
    publish("bt_preview", true);
    if (QTest::currentTestFailed())
        return;
    const QString index = sites + QStringLiteral("books/index.html");
    QVERIFY2(QFile::exists(index), qPrintable(log));
    // Every page of the site: the imported title with its markup shows escaped, never as tags.
    QString pages;
    QStringList files;
    QDirIterator it(sites + QStringLiteral("books"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile page(it.next());
        files << page.fileName().mid(sites.size());
        if (!QImage(page.fileName()).isNull() || !page.open(QIODevice::ReadOnly))
            continue;
        pages += QString::fromUtf8(page.readAll());
    }
    // A page of its own for every record, with its values.
    QSqlQuery ids(database());
    QVERIFY(ids.exec(QStringLiteral("SELECT id FROM book WHERE reserved_trash_tag IS NULL")));
    while (ids.next())
        QVERIFY2(files.contains(QStringLiteral("books/db/it_book_%1.js").arg(ids.value(0).toLongLong())),
                 qPrintable(QStringLiteral("no page of record %1 among: %2")
                                .arg(ids.value(0).toLongLong())
                                .arg(files.join(QLatin1String(", ")))));
    const qint64 walden =
        scalar(database(), QStringLiteral("SELECT id FROM book WHERE authors = 'Thoreau'")).toLongLong();
    QFile waldenPage(sites + QStringLiteral("books/db/it_book_%1.js").arg(walden));
    QVERIFY(waldenPage.open(QIODevice::ReadOnly));
    const QByteArray waldenValues = waldenPage.readAll();
    // A record's page holds the values of the fields chosen for the site, and the tab that
    // chooses them is still to come: no value is published yet.
    QEXPECT_FAIL("", "no field is chosen for the site's record pages yet", Continue);
    QVERIFY2(waldenValues.contains("Walden"), waldenValues.constData());
    QVERIFY2(!pages.contains(QLatin1String("<Thoreau>")), "a record's value reaches a page as markup");

    FtpTestServer server;
    QVERIFY2(server.isRunning(), "the FTP server (pyftpdlib) did not start");
    settings->type_publication = HtmlExportSettings::Ftp;
    settings->sub_folder = QStringLiteral("site/");
    FtpSettings *ftp = settings->ftpSettings();
    ftp->host = QStringLiteral("127.0.0.1");
    ftp->port = server.port();
    ftp->login = QStringLiteral("user");
    ftp->setPassword(QStringLiteral("secret"));
    publish("bt_publish", false);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(log.contains(QStringLiteral("HTML publication finished !")), qPrintable(log));
    QVERIFY(QFile::exists(server.root() + QStringLiteral("site/index.html")));
    const int sentAtFirst = server.commands().filter(QRegularExpression(QStringLiteral("^STOR "))).size();
    QVERIFY(sentAtFirst > 1);

    // One record changed on its card: its files go again, the others' stay.
    CardCollectionWidget *card = openCard(QStringLiteral("Book 002"));
    QVERIFY(card);
    auto *title = field<FieldStringWidget>(card, QStringLiteral("title"));
    QVERIFY(title);
    title->lineEdit()->setFocus();
    QTest::keyClick(title->lineEdit(), Qt::Key_End);
    QTest::keyClicks(title->lineEdit(), QStringLiteral(" revised"));
    QVERIFY(closeCard(card, true));
    server.clearEvents();
    publish("bt_publish", false);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(log.contains(QStringLiteral("HTML publication finished !")), qPrintable(log));
    const QStringList sent = server.commands().filter(QRegularExpression(QStringLiteral("^STOR ")));
    QVERIFY2(!sent.isEmpty() && sent.size() < sentAtFirst, qPrintable(QStringLiteral("%1 files sent again of %2: %3")
                                                                          .arg(sent.size())
                                                                          .arg(sentAtFirst)
                                                                          .arg(sent.join(QLatin1String(", ")))));
    QVERIFY(!log.contains(QStringLiteral("secret")));
    for (const char *scheme : {"file", "http", "https", "ftp"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 6: the list printed into a PDF whose first page shows the records, and the preview.
void TestFirstWeek::printedListAndPreview()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils are missing: scripts/install-deps.sh installs them");
    window()->controller()->activatePanelItemById(QStringLiteral("all_records"));
    const QString pdf = m_home->path() + QStringLiteral("/list.pdf");
    m_answers->queuePrint([pdf](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    });
    ModalDriver modals(60000);
    QString preview;
    modals.queue([&preview, this](QWidget *setup) {
        QVERIFY2(setup->inherits("PrintSetupDialog"), setup->metaObject()->className());
        auto *button = setup->findChild<QWidget *>(QStringLiteral("sbPreview"));
        QVERIFY2(button && button->isEnabled(), "the print set-up has no preview");
        // From the set-up's loop: the preview window runs one of its own, where a timer takes
        // its picture and closes it; back in the set-up, Print.
        QTimer::singleShot(0, button, [&preview, this, button, setup] {
            QDeadlineTimer deadline(20000);
            auto *poll = new QTimer(button);
            poll->setInterval(20);
            connect(poll, &QTimer::timeout, button, [&preview, this, poll, deadline] {
                auto *shown = qobject_cast<BwPrintPreviewWindow *>(QApplication::activeModalWidget());
                if (!shown && !deadline.hasExpired())
                    return;
                poll->stop();
                poll->deleteLater();
                if (!shown)
                    return;
                shown->resize(900, 700);
                preview = savePicture(QStringLiteral("print-preview"), shown);
                QMetaObject::invokeMethod(shown, "reject", Qt::QueuedConnection);
            });
            poll->start();
            QTest::mouseClick(button, Qt::LeftButton);
            ModalDriver::clickOk(setup);
        });
    });
    QAction *print = menuEntry(QStringLiteral("File"), QStringLiteral("Print"));
    QVERIFY(print && print->isEnabled());
    print->trigger();
    QVERIFY(!modals.timedOut());
    QCOMPARE(modals.seen(), QStringList{"PrintSetupDialog"});
    QVERIFY2(!preview.isEmpty(), "the print set-up's Preview showed no preview window");
    QVERIFY2(QFileInfo(pdf).size() > 0, "nothing was printed into the PDF file");
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString firstPage = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *title : {"Book 000", "Book 005"})
        QVERIFY2(firstPage.contains(QLatin1String(title)),
                 qPrintable(QStringLiteral("the first page lacks %1: %2").arg(QLatin1String(title), firstPage)));
    // The first page as a reader sees it.
    const QString prefix = QStringLiteral(ACCEPTANCE_PICTURES) + QStringLiteral("/firstweek-print");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefix});
    QVERIFY(render.waitForFinished(30000));
    QImage page(prefix + QStringLiteral(".png"));
    QVERIFY2(!page.isNull(), "pdftoppm drew no first page");
    qInfo("picture: %s.png", qPrintable(prefix));
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 7: a backup, then a record and a picture lost, then the restore: every file as backed up,
// the database with the backup's records.
void TestFirstWeek::backupRestoresTheDamagedCollection()
{
    ApplicationSettings::instance()->setSecondsSinceBackupWarning(5000);
    QString chosen;
    {
        ModalDriver modals(60000);
        modals.queue([&chosen](QWidget *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("edit_backup_name"));
            QVERIFY(name);
            chosen = name->text();
            ModalDriver::clickOk(dialog);
        });
        modals.queue([](QWidget *dialog) {
            auto *wizard = qobject_cast<UIBackupManager *>(dialog);
            QVERIFY(wizard);
            QTRY_VERIFY_WITH_TIMEOUT(!wizard->isRunning() && wizard->logText().contains("Opening collection"), 60000);
            QTest::mouseClick(wizard->findChild<QPushButton *>(QStringLiteral("pbClose")), Qt::LeftButton);
        });
        menuEntry(QStringLiteral("File"), QStringLiteral("Save backup..."))->trigger();
        QCOMPARE(modals.seen(), (QStringList{"DirectoryChooserDialog", "UITarviskBackupManager"}));
    }
    const QString backup =
        ApplicationSettings::instance()->backupsFolderPath() + QLatin1Char('/') + chosen + QStringLiteral(".tarvisk");
    const QMap<QString, QByteArray> saved = digests(backup);
    QVERIFY2(saved.contains(QStringLiteral("datas/db.sqlite3")), qPrintable(saved.keys().join(", ")));
    const qint64 covered =
        scalar(database(), QStringLiteral("SELECT id FROM book WHERE image IS NOT NULL ORDER BY id")).toLongLong();
    const QString cover = QDir(m_folder).relativeFilePath(
        window()->space()->dbFactory()->recordImagePath(QStringLiteral("book"), covered));
    QVERIFY2(saved.contains(cover), qPrintable(QStringLiteral("the backup lacks the cover ") + cover));

    // The damage: a record gone for good and the cover's file lost.
    const qint64 books = liveBooks();
    const int copies = scalar(database(), QStringLiteral("SELECT count(*) FROM book WHERE title = 'Book 003'")).toInt();
    QVERIFY(copies > 0);
    QSqlQuery remove(database());
    QVERIFY(remove.exec(QStringLiteral("DELETE FROM book WHERE title = 'Book 003'")));
    QVERIFY(QFile::remove(m_folder + cover));
    QCOMPARE(liveBooks(), books - copies);

    DialogAnswerer answers;
    answers.queueFile(backup);
    answers.queueButton(QMessageBox::Yes);
    menuEntry(QStringLiteral("File"), QStringLiteral("Restore backup..."))->trigger();
    auto *wizard = window()->findChild<UITarviskBackupManager *>();
    QVERIFY2(wizard, "the restore did not start");
    // The wizard starts from its own loop: its end is waited for.
    QSignalSpy finished(wizard, &UIBackupManager::finished);
    QVERIFY2(finished.wait(60000), qPrintable(wizard->logText()));
    QVERIFY2(finished.first().at(0).toBool(), qPrintable(wizard->logText()));
    savePicture(QStringLiteral("restore"), wizard);
    const QString restoreLog = wizard->logText();
    wizard->close();
    QCOMPARE(answers.messageTexts(), QStringList{"Are you sure you want to restore your collection?"});
    QTRY_VERIFY_WITH_TIMEOUT(window()->space()->isOpen(), 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(liveBooks() == books, qPrintable(restoreLog), 20000);
    QCOMPARE(scalar(database(), QStringLiteral("SELECT count(*) FROM book WHERE title = 'Book 003'")).toInt(), copies);
    QVERIFY(QFileInfo::exists(m_folder + cover));
    // Closed, the folder is the backup byte for byte; the database, which the reopening after
    // the restore writes to, holds the backup's records.
    window()->closeCollection();
    QMap<QString, QByteArray> restored = digests(m_folder);
    QMap<QString, QByteArray> files = saved;
    const QString databaseFile = QStringLiteral("datas/db.sqlite3");
    QVERIFY(restored.remove(databaseFile) && files.remove(databaseFile));
    QVERIFY2(restored == files, qPrintable(differences(restored, files)));
    QCOMPARE(integrityOf(m_folder + databaseFile), QStringLiteral("ok"));
    QCOMPARE(recordsOf(m_folder + databaseFile), recordsOf(backup + QLatin1Char('/') + databaseFile));
    QVERIFY2(openFromStartPage(collectionName),
             qPrintable(QStringLiteral("the restored collection does not open again from the start page: ") +
                        window()->windowTitle() + QLatin1Char(' ') +
                        m_answers->messageTexts().join(QLatin1String(" | "))));
}

// Step 8: another interface language chosen in the settings, every open window in it, and back.
void TestFirstWeek::languageSwitchedAndBack()
{
    // A second window open meanwhile: the undo history.
    QAction *history = menuEntry(QStringLiteral("View"), QStringLiteral("Show undo history"));
    QVERIFY(history);
    history->trigger();
    QWidget *undo = nullptr;
    QTRY_VERIFY([&undo] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->inherits("UndoDialog"))
                undo = widget;
        return undo != nullptr;
    }());
    // What each shows, read the way a user reads it: window titles, menus, buttons with their
    // tips, labels.
    const auto shown = [this, undo] {
        QStringList texts;
        for (QWidget *top : {static_cast<QWidget *>(window()), undo}) {
            texts << top->windowTitle();
            for (QWidget *widget : top->findChildren<QWidget *>()) {
                if (!widget->isVisible())
                    continue;
                if (auto *button = qobject_cast<QAbstractButton *>(widget))
                    texts << button->text() << button->toolTip();
                else if (auto *label = qobject_cast<QLabel *>(widget))
                    texts << label->text();
            }
        }
        for (QAction *title : window()->menuBar()->actions()) {
            if (!title->isVisible() || !title->menu())
                continue;
            texts << title->text();
            for (QAction *entry : title->menu()->actions())
                if (entry->isVisible() && !entry->isSeparator())
                    texts << entry->text();
        }
        texts.removeAll(QString());
        return texts;
    };
    // The shipped French catalogue names few texts of these windows; the pseudo language,
    // which translates every text into itself behind a marker, is installed beside it and
    // offered by the settings as any language is.
    ApplicationSettings *settings = ApplicationSettings::instance();
    const QStringList folders{settings->dataFolderPath() + QStringLiteral("languages"),
                              QStringLiteral(PSEUDO_CATALOGUE_DIR)};
    BwLocalization::setAvailableLanguages({QStringLiteral("en"), QStringLiteral("fr"), PseudoLanguage::code()});
    BwLocalization::setTranslationFolders(folders);
    QVERIFY(BwLocalization::loadTranslators(folders, {QStringLiteral("tarvisk")}));
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("en")));
    const auto marked = [&shown] {
        QStringList texts = shown();
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                                   [](const QString &text) { return !text.contains(PseudoLanguage::marker()); }),
                    texts.end());
        return texts;
    };
    const QStringList english = shown();
    QVERIFY(english.contains(QStringLiteral("File")));
    QCOMPARE(marked(), QStringList());
    const auto switchTo = [this](const QString &code) {
        ModalDriver modals(30000);
        bool offered = false;
        modals.queue([&offered, code](QWidget *dialog) {
            auto *settings = qobject_cast<UISettings *>(dialog);
            QVERIFY(settings);
            settings->aLanguages->trigger();
            const int index = settings->cbApplicationLanguages->findData(code);
            offered = index >= 0;
            if (offered) {
                settings->cbApplicationLanguages->setCurrentIndex(index);
                emit settings->cbApplicationLanguages->activated(index);
            }
            // Clicked once laid out: a button not yet sized takes no click.
            QPushButton *ok = settings->dbbButtons->button(QDialogButtonBox::Ok);
            QVERIFY(QTest::qWaitForWindowExposed(settings));
            QTRY_VERIFY(ok->isVisible() && !ok->rect().isEmpty());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QAction *preferences = menuEntryWithRole(QAction::PreferencesRole);
        QVERIFY(preferences);
        preferences->trigger();
        QVERIFY2(offered, qPrintable(QStringLiteral("the settings do not offer the language %1").arg(code)));
        QVERIFY2(!modals.timedOut(), qPrintable(QStringLiteral("the settings did not close on OK after choosing %1: %2")
                                                    .arg(code, m_answers->messageTexts().join(QLatin1String(" | ")))));
    };
    switchTo(PseudoLanguage::code());
    if (QTest::currentTestFailed())
        return;
    const QString file = PseudoLanguage::marker() + QStringLiteral("File");
    (void)QTest::qWaitFor([&shown, &file] { return shown().contains(file); }, 5000);
    const QStringList switched = shown();
    savePicture(QStringLiteral("language"));
    // Back to English before anything is checked: the steps that follow read English.
    switchTo(QStringLiteral("en"));
    // Every text English showed that the catalogue knows shows the marker in both windows.
    QStringList kept;
    for (const QString &text : english)
        if (!switched.contains(text) && !switched.contains(PseudoLanguage::marker() + text))
            continue;
        else if (switched.contains(text) &&
                 BwLocalization::translateInLanguage("MainWindow", qPrintable(text), PseudoLanguage::code()) != text)
            kept << text;
    QVERIFY2(switched.contains(file),
             qPrintable(QStringLiteral("after the switch the windows show: ") + switched.join(QLatin1String(" | "))));
    QVERIFY2(switched.contains(PseudoLanguage::marker() + QStringLiteral("Undo redo history dialog")),
             "the undo history's window did not follow the switch");
    QVERIFY2(kept.isEmpty(), qPrintable(QStringLiteral("not retranslated: ") + kept.join(QLatin1String(" | "))));
    QTRY_COMPARE(shown(), english);
    QCOMPARE(marked(), QStringList());
    // The interface texts' exchange file (export, a translated file imported, the new language
    // offered) is still to come; it follows here, on the settings' languages page.
    undo->close();
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 9: the manual on its first topic, a link followed, a word found on the page.
void TestFirstWeek::manualTopicLinkAndSearch()
{
    QAction *help = menuEntry(QStringLiteral("Help"), QStringLiteral("Help Manual"));
    QVERIFY(help && help->isEnabled());
    help->trigger();
    HelpWindow *manual = HelpWindow::existingInstance();
    QVERIFY2(manual, "Help Manual opened no window");
    QVERIFY(QTest::qWaitForWindowExposed(manual));
    manual->resize(900, 640);
    QVERIFY(HelpWindow::showTopic(QStringLiteral("index")));
    HelpViewer *viewer = manual->viewer();
    QTRY_VERIFY2_WITH_TIMEOUT(viewer->toPlainText().contains(QLatin1String("Welcome to Tarvisk")),
                              qPrintable(viewer->toPlainText().left(200)), 10000);
    // A link of the page to another of the manual, clicked where it is written.
    QTextCursor link;
    QString target;
    for (QTextBlock block = viewer->document()->begin(); block.isValid() && target.isEmpty(); block = block.next())
        for (auto it = block.begin(); !it.atEnd() && target.isEmpty(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString href = format.anchorHref();
            if (format.isAnchor() && !href.isEmpty() && !href.startsWith(QLatin1Char('#')) &&
                !href.contains(QLatin1String("://")) && !href.startsWith(QLatin1String("helpwindow:"))) {
                target = href;
                link = QTextCursor(viewer->document());
                link.setPosition(it.fragment().position() + 1);
            }
        }
    QVERIFY2(!target.isEmpty(), "the manual's first page links to no other page");
    const QUrl before = viewer->source();
    viewer->setTextCursor(link);
    viewer->ensureCursorVisible();
    const QPoint on = viewer->cursorRect(link).center();
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, Qt::NoModifier, on);
    QTRY_VERIFY2_WITH_TIMEOUT(
        viewer->source() != before && viewer->source().toString().contains(target.section(QLatin1Char('#'), 0, 0)),
        qPrintable(QStringLiteral("the link to %1 led to %2").arg(target, viewer->source().toString())), 10000);
    // A word of the page found by the find bar.
    const QString word = QStringLiteral("collection");
    QVERIFY2(viewer->toPlainText().contains(word, Qt::CaseInsensitive), "the linked page has no word to find");
    manual->form().aFind->trigger();
    QTRY_VERIFY(manual->form().leFind->isVisible());
    QTest::keyClicks(manual->form().leFind, word);
    QTRY_COMPARE(viewer->textCursor().selectedText().toLower(), word);
    savePicture(QStringLiteral("manual"), manual);
    manual->close();
    // The update check against a loopback version list is still to come; it follows here, from
    // the Help menu's "Check app changes".
}

QTEST_MAIN(TestFirstWeek)
#include "tst_firstweek.moc"
