// A user's first hour with the program, in order, on the real main window started the way the
// program starts: the start page, a collection from every template, records typed on the card,
// search, views, undo, removal, a restart that reopens everything, a second start, and broken
// files that are told and left as they were. Each step builds on the one before.
#include "abstractflyeritem.h"
#include "actiontoolbar.h"
#include "applicationsettings.h"
#include "cardcollectiontoolbar.h"
#include "cardcollectionwidget.h"
#include "categorysortingdialog.h"
#include "collectionspace.h"
#include "collectiontemplatemodel.h"
#include "collectionwidget.h"
#include "commonfieldwidget.h"
#include "datetimeeditcustom.h"
#include "dialoganswerer.h"
#include "fieldcheckwidget.h"
#include "fieldcotationwidget.h"
#include "fielddatewidget.h"
#include "fieldimagewidget.h"
#include "fieldnumberwidget.h"
#include "fieldrankwidget.h"
#include "fieldstringwidget.h"
#include "firstmaskdialog.h"
#include "graphicsview.h"
#include "mainwindow.h"
#include "mainwindowstatusbar.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldrankdata.h"
#include "modaldriver.h"
#include "newcollectionnamedialog.h"
#include "newcollectiontemplatedialog.h"
#include "popupdriver.h"
#include "program.h"
#include "searchedit.h"
#include "searchedit_win.h"
#include "startpagedriver.h"
#include "stylizedbutton.h"
#include "testsupport.h"
#include "ui_welcomewidget.h"
#include "uisettings.h"
#include "viewcustomizationdialog.h"
#include "viewdisplaydata.h"
#include "welcomewidget.h"
#include "wkgraphicswidget.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>
#include <QtTest>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace
{

// Every message of the "tarvisk.startup" category, for the second start's hand-over.
QStringList startupLines;
QtMessageHandler previousHandler = nullptr;

void keepStartupLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "tarvisk.startup") == 0)
        startupLines << message;
    previousHandler(type, context, message);
}

QPushButton *okButton(QWidget *dialog)
{
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
            return ok;
    return nullptr;
}

void replaceText(QWidget *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// A book as typed on the card, and its weight and price as the saved record shows them.
struct TypedBook {
    QString title, pages, weight, price;
    QDate date;
    bool read;
    int stars;
    QString weightShown, priceShown;
};

template <class Widget> Widget *field(QWidget *card, const QString &code)
{
    for (Widget *widget : card->findChildren<Widget *>())
        if (widget->fieldCode() == code)
            return widget;
    return nullptr;
}

CardCollectionWidget *shownCard()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        for (auto *card : widget->findChildren<CardCollectionWidget *>(QString(), Qt::FindChildrenRecursively) +
                              QList<CardCollectionWidget *>{qobject_cast<CardCollectionWidget *>(widget)})
            if (card && card->isVisible())
                return card;
    return nullptr;
}

// The shown table, the one a user reads the records from: the pane of its own under the
// cover flow and thumbnails, at a height that shows rows.
QAbstractItemView *shownView(QWidget *window)
{
    for (QTableView *view : window->findChildren<QTableView *>())
        if (view->isVisible() && view->viewport()->height() > 0 && view->model() && view->model()->columnCount() > 0)
            return view;
    return nullptr;
}

// The texts of every row of a column whose header is that title.
QStringList columnTexts(QAbstractItemView *view, const QString &header)
{
    QStringList texts;
    if (!view)
        return texts;
    QAbstractItemModel *model = view->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString() != header)
            continue;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
    }
    texts.sort();
    return texts;
}

// The total of the status bar's "%1 element(s)" or, with a selection, "%1 / %2 element(s)",
// either followed by the categories the rows are sorted by.
int totalShown(MainWindow *window)
{
    static const QRegularExpression counts(QStringLiteral("^(?:\\d+ / )?(\\d+) element\\(s\\)(?: sorted by .+)?$"));
    const QRegularExpressionMatch match = counts.match(window->statusBarWidget()->itemsText());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The tiles of the shown thumbnails as a user reads them, in grid order (rows from the top,
// each from the left): a group as its caption and the count on its badge, a record as its
// description.
QStringList thumbnailTiles(QWidget *window)
{
    for (WKGraphicsWidget *grid : window->findChildren<WKGraphicsWidget *>()) {
        QGraphicsScene *scene = grid->graphicsView() ? grid->graphicsView()->scene() : nullptr;
        if (!grid->isVisible() || !scene)
            continue;
        QList<AbstractFlyerItem *> tiles;
        for (QGraphicsItem *item : scene->items())
            if (AbstractFlyerItem *tile = asFlyer(item))
                if (tile->isVisible())
                    tiles << tile;
        std::sort(tiles.begin(), tiles.end(), [](AbstractFlyerItem *a, AbstractFlyerItem *b) {
            const QPointF p = a->sceneBoundingRect().topLeft(), q = b->sceneBoundingRect().topLeft();
            return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
        });
        QStringList shown;
        for (AbstractFlyerItem *tile : qAsConst(tiles)) {
            const QPersistentModelIndexList *records = tile->indexes();
            if (tile->flyerType() == 2 && records && !records->isEmpty())
                shown << QStringLiteral("%1 (%2)")
                             .arg(grid->itemDescription(true, records->first()))
                             .arg(records->size());
            else
                shown << QStringLiteral("record %1").arg(grid->itemDescription(false, tile->index()));
        }
        return shown;
    }
    return QStringList();
}

QAbstractButton *buttonWithText(QWidget *parent, const QString &text)
{
    for (QAbstractButton *button : parent->findChildren<QAbstractButton *>())
        if (button->text() == text && button->isVisible())
            return button;
    return nullptr;
}

QString integrityOf(const QString &path)
{
    sqlite3 *db = nullptr;
    QString answer;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

// Every file of a folder but the database (which a connection may touch) with its bytes.
QMap<QString, QByteArray> filesOf(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("db.sqlite3")) || path.endsWith(QLatin1String("interface.xml")) ||
            path.endsWith(QLatin1String("screen.png")))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(path.mid(folder.size()), file.readAll());
    }
    return files;
}

// The files of `before` that are gone or changed in `after`; files added since (caches) do not count.
QStringList lostFiles(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList lost;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value())
            lost << it.key();
    return lost;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFirstHour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstStartShowsTheStartPage();
    void everyTemplateMakesACollection();
    void recordsTypedOnTheCard();
    void quickSearch_data();
    void quickSearch();
    void viewsSortAndTheirState();
    void undoRedoAndRemoval();
    void restartReopensEverything();
    void secondStartHandsOver();
    void badInputIsToldAndKept_data();
    void badInputIsToldAndKept();

private:
    void startProgram();
    void stopProgram();
    QAction *menuEntry(const QString &menu, const QString &text) const;
    QAction *menuEntry(const QString &menu, QKeySequence::StandardKey shortcut) const;
    // Opens a collection from the start page, as a user picks it there.
    bool openFromStartPage(const QString &name);
    void createCollection(const QString &templateName, const QString &name);
    StylizedButton *toolBarButton(const QString &text) const;
    CardCollectionWidget *newCard();
    // A new record's card of the open collection, pictured and closed again.
    void newCardShowsItsFields(const QString &templateName);
    void typeRecord(CardCollectionWidget *card, const TypedBook &book);
    bool selectRow(const QString &title);
    // Selects the row and opens its card from the tool bar.
    CardCollectionWidget *openCard(const QString &title);
    // Selects the row, opens its card from the tool bar, types the new title and saves or closes.
    void editTitle(const QString &from, const QString &to, bool save);
    // Clicks the view bar's button of that view type.
    bool showView(int type);
    // Groups the upper pane by a field, descending, through "Customize main view".
    void groupUpperPaneBy(const QString &fieldLabel);
    // The main window's picture, or that widget's.
    void savePicture(const QString &name, QWidget *widget = nullptr);
    MainWindow *window() const { return m_program ? m_program->window() : nullptr; }

    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<DialogAnswerer> m_answers;
    std::unique_ptr<Program> m_program;
    QString m_cover;
};

void TestFirstHour::initTestCase()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    QLoggingCategory::setFilterRules(QStringLiteral("tarvisk.startup.info=true"));
    previousHandler = qInstallMessageHandler(keepStartupLines);
    m_answers = std::make_unique<DialogAnswerer>();
    m_cover = m_home->path() + QStringLiteral("/cover.png");
    QImage cover(120, 180, QImage::Format_RGB32);
    cover.fill(QColor(40, 90, 160));
    QVERIFY(cover.save(m_cover));
}

void TestFirstHour::cleanupTestCase()
{
    stopProgram();
    m_answers.reset();
    qInstallMessageHandler(previousHandler);
    m_home.reset();
}

void TestFirstHour::startProgram()
{
    m_program = std::make_unique<Program>();
    QVERIFY(m_program->start());
    QSettings().setValue(QStringLiteral("collection_spaces_path"), m_home->spacesPath());
    MainWindow *shown = m_program->showWindow();
    QVERIFY(shown);
    shown->resize(1100, 760);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
}

void TestFirstHour::stopProgram()
{
    if (!m_program)
        return;
    if (window() && window()->isVisible())
        window()->close();
    QApplication::setQuitOnLastWindowClosed(false);
    m_program.reset();
    QCoreApplication::processEvents();
}

QAction *TestFirstHour::menuEntry(const QString &menu, const QString &text) const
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

QAction *TestFirstHour::menuEntry(const QString &menu, QKeySequence::StandardKey shortcut) const
{
    for (QAction *title : window()->menuBar()->actions()) {
        if (!title->menu() || title->text() != menu)
            continue;
        for (QAction *action : title->menu()->actions())
            if (QKeySequence::keyBindings(shortcut).contains(action->shortcut()))
                return action;
    }
    return nullptr;
}

void TestFirstHour::savePicture(const QString &name, QWidget *widget)
{
    const QString path = QStringLiteral(ACCEPTANCE_PICTURES) + QStringLiteral("/acceptance-%1.png").arg(name);
    QVERIFY((widget ? widget : window())->grab().save(path));
    qInfo("picture: %s", qPrintable(path));
}

// Step 1, and the first collection made from it.
void TestFirstHour::firstStartShowsTheStartPage()
{
    startProgram();
    ModalDriver modals(60000);
    modals.ignore(QStringLiteral("QtCopyDialog"));
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    bool pageShown = false;
    bool nothingOpen = false;
    int messagesMeanwhile = -1;
    modals.queue([&](QWidget *dialog) {
        auto *page = qobject_cast<WelcomeWidget *>(dialog);
        pageShown = page && page->isVisible();
        nothingOpen = !window()->space()->isOpen() && window()->windowTitle() == QLatin1String("Tarvisk");
        messagesMeanwhile = m_answers->messages().size();
        // Once this answer has returned: the driver's timer does not fire inside its own call,
        // and the new-collection dialogs come in a loop the click runs.
        if (page)
            QTimer::singleShot(0, page, [page] { QTest::mouseClick(page->form()->sbNew, Qt::LeftButton); });
    });
    modals.queue([](QWidget *dialog) {
        auto *chooser = qobject_cast<NewCollectionTemplateDialog *>(dialog);
        QVERIFY(chooser);
        CollectionTemplateModel *model = chooser->templateModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            if (QFileInfo(index.data(CollectionTemplateModel::FolderPathRole).toString()).fileName() == "cd") {
                const QRect place = chooser->ui.lvTemplates->visualRect(index);
                QTest::mouseClick(chooser->ui.lvTemplates->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
            }
        }
        QTest::mouseClick(okButton(chooser), Qt::LeftButton);
    });
    modals.queue([](QWidget *dialog) {
        auto *naming = qobject_cast<NewCollectionNameDialog *>(dialog);
        QVERIFY(naming);
        replaceText(naming->ui.leName, QStringLiteral("My cd"));
        QTest::mouseClick(okButton(naming), Qt::LeftButton);
    });
    // The start page comes back to the top while the copy runs: it opens the new collection itself.
    modals.queue([](QWidget *) {});
    QVERIFY(!m_program->openAtStart());
    QVERIFY(pageShown);
    QVERIFY(nothingOpen);
    QCOMPARE(messagesMeanwhile, 0);
    QCOMPARE(modals.seen().mid(0, 3),
             (QStringList{"WelcomeWidget", "NewCollectionTemplateDialog", "NewCollectionNameDialog"}));
    QTRY_COMPARE_WITH_TIMEOUT(window()->windowTitle(), QStringLiteral("Tarvisk - My cd"), 20000);
    QCOMPARE(window()->space()->maskFactory()->maskNames(), QStringList{"cd"});
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

void TestFirstHour::createCollection(const QString &templateName, const QString &name)
{
    ModalDriver modals(60000);
    modals.ignore(QStringLiteral("QtCopyDialog"));
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    modals.queue([templateName, name](QWidget *dialog) {
        auto *chooser = qobject_cast<NewCollectionTemplateDialog *>(dialog);
        QVERIFY(chooser);
        if (templateName == QLatin1String("empty")) {
            QTest::mouseClick(chooser->ui.sbCustomTemplate, Qt::LeftButton);
            replaceText(chooser->ui.leCollectionName, name);
        } else {
            CollectionTemplateModel *model = chooser->templateModel();
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row);
                if (QFileInfo(index.data(CollectionTemplateModel::FolderPathRole).toString()).fileName() ==
                    templateName) {
                    chooser->ui.lvTemplates->scrollTo(index);
                    const QRect place = chooser->ui.lvTemplates->visualRect(index);
                    QTest::mouseClick(chooser->ui.lvTemplates->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      place.center());
                }
            }
        }
        QPushButton *ok = okButton(chooser);
        QVERIFY(ok && ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    if (templateName != QLatin1String("empty")) {
        modals.queue([name](QWidget *dialog) {
            auto *naming = qobject_cast<NewCollectionNameDialog *>(dialog);
            QVERIFY(naming);
            replaceText(naming->ui.leName, name);
            QTest::mouseClick(okButton(naming), Qt::LeftButton);
        });
    } else {
        modals.queue([](QWidget *dialog) {
            auto *first = qobject_cast<FirstMaskDialog *>(dialog);
            QVERIFY(first);
            replaceText(first->ui.edit_mask_title, QStringLiteral("stamps"));
            QTest::mouseClick(first->ui.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
    }
    QAction *create = menuEntry(QStringLiteral("File"), QStringLiteral("Create a new collection..."));
    QVERIFY(create);
    create->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(window()->windowTitle(), QStringLiteral("Tarvisk - ") + name, 20000);
    if (templateName == QLatin1String("empty")) {
        QTRY_VERIFY_WITH_TIMEOUT(modals.seen().contains(QStringLiteral("FirstMaskDialog")), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(window()->space()->maskFactory()->maskNames(), QStringList{"stamps"}, 20000);
    } else {
        QStringList masks =
            QDir(ApplicationSettings::instance()->templatesFolderPath() + templateName + QStringLiteral("/mask"))
                .entryList({QStringLiteral("*.xml")}, QDir::Files);
        for (QString &mask : masks)
            mask.chop(4);
        QStringList open = window()->space()->maskFactory()->maskNames();
        open.sort();
        QCOMPARE(open, masks);
    }
    // The views come once the structure check that follows the opening has ended; then an
    // empty table, no row anywhere.
    QTRY_VERIFY_WITH_TIMEOUT(shownView(window()), 60000);
    for (QAbstractItemView *view : window()->findChildren<QAbstractItemView *>())
        if (view->isVisible() && view->model() && !view->inherits("QListView"))
            QCOMPARE(view->model()->rowCount(), 0);
}

// Step 2: the other templates through File > Create a new collection.
void TestFirstHour::everyTemplateMakesACollection()
{
    QVERIFY(window());
    const QStringList templates =
        QDir(ApplicationSettings::instance()->templatesFolderPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(templates.contains(QStringLiteral("empty")));
    // The books last: the next steps type records into the collection left open.
    QStringList order = templates;
    order.removeAll(QStringLiteral("cd"));
    order.removeAll(QStringLiteral("book"));
    order << QStringLiteral("book");
    // The cd collection of the first start is still open.
    newCardShowsItsFields(QStringLiteral("cd"));
    for (const QString &name : qAsConst(order)) {
        if (QTest::currentTestFailed())
            return;
        createCollection(name, name == QLatin1String("book") ? QStringLiteral("Books") : QStringLiteral("My ") + name);
        if (QTest::currentTestFailed())
            return;
        newCardShowsItsFields(name);
    }
    savePicture(QStringLiteral("2-collections"));
    QVERIFY2(m_answers->messageTexts().isEmpty(), qPrintable(m_answers->messageTexts().join(QLatin1String(" | "))));
}

bool TestFirstHour::openFromStartPage(const QString &name)
{
    if (!::openFromStartPage(menuEntry(QStringLiteral("File"), QStringLiteral("Welcome dialog...")), window(), name))
        return false;
    // Opened, its views come once the structure check has ended.
    return QTest::qWaitFor([this] { return shownView(window()) != nullptr; }, 60000);
}

StylizedButton *TestFirstHour::toolBarButton(const QString &text) const
{
    if (!window()->toolBar())
        return nullptr;
    for (StylizedButton *button : window()->toolBar()->findChildren<StylizedButton *>())
        if (button->toolTip() == text && button->isVisible())
            return button;
    return nullptr;
}

CardCollectionWidget *TestFirstHour::newCard()
{
    StylizedButton *add = toolBarButton(QStringLiteral("Add"));
    if (!add)
        return nullptr;
    QTest::mouseClick(add, Qt::LeftButton);
    CardCollectionWidget *card = nullptr;
    return QTest::qWaitFor([&card] { return (card = shownCard()) != nullptr; }, 10000) ? card : nullptr;
}

void TestFirstHour::newCardShowsItsFields(const QString &templateName)
{
    // The card saves its empty record at once: the views must be there, and the undo takes it back.
    QTRY_VERIFY_WITH_TIMEOUT(shownView(window()), 60000);
    QAction *undo = menuEntry(QStringLiteral("Edition"), QKeySequence::Undo);
    QVERIFY(undo);
    QStringList titles;
    for (MaskLayoutData *mask : window()->space()->maskFactory()->masks())
        titles << mask->title(true);
    QVERIFY(!titles.isEmpty());
    for (const QString &title : qAsConst(titles)) {
        CardCollectionWidget *card = nullptr;
        if (titles.size() == 1) {
            card = newCard();
        } else {
            // Several masks: the Add button asks which record to make.
            PopupDriver driver([&title](QWidget *popup) {
                auto *menu = qobject_cast<QMenu *>(popup);
                for (QAction *action : menu->actions())
                    if (action->text() == QStringLiteral("Create ") + title)
                        menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            });
            card = newCard();
            QVERIFY(driver.sawPopup());
        }
        QVERIFY(card);
        // Every line a value is typed on has room for a line of its text, on a card a
        // 768-pixel-high screen shows whole.
        int lines = 0;
        for (QLineEdit *edit : card->findChildren<QLineEdit *>()) {
            if (!edit->isVisible())
                continue;
            ++lines;
            QWidget *owner = edit;
            while (owner && !qobject_cast<CommonFieldWidget *>(owner))
                owner = owner->parentWidget();
            const QString where =
                title + QLatin1Char(' ') + (owner ? qobject_cast<CommonFieldWidget *>(owner)->fieldCode() : QString());
            QVERIFY2(edit->height() >= edit->fontMetrics().height(), qPrintable(where));
        }
        QVERIFY(lines > 0);
        QVERIFY2(card->height() <= 768, qPrintable(QString::number(card->height())));
        savePicture(QStringLiteral("2-card-%1%2").arg(templateName, titles.size() > 1 ? "-" + title.toLower() : ""),
                    card);
        QTest::keyClick(card, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!card->isVisible(), 10000);
        undo->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(shownView(window())->model()->rowCount(), 0, 10000);
    }
}

void TestFirstHour::typeRecord(CardCollectionWidget *card, const TypedBook &book)
{
    auto *titleField = field<FieldStringWidget>(card, QStringLiteral("title"));
    auto *pagesField = field<FieldNumberWidget>(card, QStringLiteral("pages_number"));
    auto *weightField = field<FieldNumberWidget>(card, QStringLiteral("weight"));
    auto *priceField = field<FieldCotationWidget>(card, QStringLiteral("buy_price"));
    auto *dateField = field<FieldDateWidget>(card, QStringLiteral("publication_date"));
    auto *readField = field<FieldCheckWidget>(card, QStringLiteral("read"));
    auto *rankField = field<FieldRankWidget>(card, QStringLiteral("rank"));
    QVERIFY(titleField && pagesField && weightField && priceField && dateField && readField && rankField);
    replaceText(titleField->lineEdit(), book.title);
    replaceText(pagesField->lineEdit(), book.pages);
    QCOMPARE(pagesField->lineEdit()->text(), book.pages);
    // The weight's validator takes its two decimals, in the locale's form.
    replaceText(weightField->lineEdit(), book.weight);
    QCOMPARE(weightField->lineEdit()->text(), book.weight);
    replaceText(priceField->lineEdit(), book.price);
    QCOMPARE(priceField->lineEdit()->text(), book.price);
    // Typed in the form the field asks for (its placeholder), which follows the locale.
    DateTimeEditCustom *dateEdit = dateField->dateEdit();
    replaceText(dateEdit->lineEdit(),
                book.date.toString(DateTimeEditCustom::editableDateFormat(dateEdit->effectiveDateFormat())));
    QCOMPARE(dateEdit->textDate(), book.date);
    if (readField->checkBox()->isChecked() != book.read)
        QTest::mouseClick(readField->checkBox(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, readField->checkBox()->height() / 2));
    // The stars take a part of the field only: a click on the right edge of the last one wanted.
    auto *rankItem = qobject_cast<MaskLayoutFieldRankData *>(rankField->itemData());
    QVERIFY(rankItem);
    const QRect star = rankItem->starRect(rankField->innerRect(), book.stars - 1);
    QTest::mouseClick(rankField, Qt::LeftButton, Qt::NoModifier, QPoint(star.right(), star.center().y()));
}

bool TestFirstHour::selectRow(const QString &title)
{
    QAbstractItemView *view = shownView(window());
    if (!view)
        return false;
    QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data().toString() != title)
                continue;
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
            return view->selectionModel() && view->selectionModel()->isSelected(index);
        }
    }
    return false;
}

bool TestFirstHour::showView(int type)
{
    auto *views = window()->findChild<CollectionWidget *>();
    if (!views)
        return false;
    // The default views are two panes: cover flow and thumbnails with their buttons, and
    // under them the table alone, which needs no button.
    if (type == ViewDisplayData::Table)
        return shownView(window()) != nullptr;
    for (QAction *action : views->findChildren<QAction *>()) {
        auto *data = action->data().value<ViewDisplayData *>();
        if (!data || data->typeView() != type)
            continue;
        for (QWidget *button : action->associatedWidgets())
            if (button->isVisible() && button->inherits("QAbstractButton")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        // No button of its own: the entry of the view bar's menu.
        action->trigger();
        return true;
    }
    return false;
}

void TestFirstHour::groupUpperPaneBy(const QString &fieldLabel)
{
    // Customizing asks for the designer mode: unlocked first, locked again once done.
    const QString menu = QStringLiteral("Advanced customization");
    QAction *customize = menuEntry(menu, QStringLiteral("Customize main view"));
    QAction *unlock = menuEntry(menu, QStringLiteral("Unlock"));
    QVERIFY(customize && unlock);
    QVERIFY(!customize->isEnabled());
    unlock->trigger();
    QVERIFY(customize->isEnabled());

    ModalDriver modals(30000);
    bool groupedAtFirst = true;
    bool toldUsedInGroupedView = false;
    QString summary;
    modals.queue([&groupedAtFirst](QWidget *dialog) {
        QVERIFY(qobject_cast<ViewCustomizationDialog *>(dialog));
        // The first view is the upper pane, shown when the dialog opens.
        auto *grouped = dialog->findChild<QCheckBox *>(QStringLiteral("cb_is_categorized_view"));
        QVERIFY(grouped && grouped->isVisible());
        groupedAtFirst = grouped->isChecked();
        QTest::mouseClick(grouped, Qt::LeftButton, Qt::NoModifier, QPoint(12, grouped->height() / 2));
        QVERIFY(grouped->isChecked());
        auto *sorting = dialog->findChild<QAbstractButton *>(QStringLiteral("bt_category_sorting"));
        QVERIFY(sorting && sorting->isVisible());
        // Once this answer has returned: the category sorting runs in a loop the click starts.
        QTimer::singleShot(0, sorting, [sorting] { QTest::mouseClick(sorting, Qt::LeftButton); });
    });
    modals.queue([&toldUsedInGroupedView, fieldLabel](QWidget *dialog) {
        QVERIFY(qobject_cast<CategorySortingDialog *>(dialog));
        auto *told = dialog->findChild<QLabel *>(QStringLiteral("label_used_with_grouped_view"));
        toldUsedInGroupedView = told && told->isVisible();
        // The panel follows its mask's sorting until "Custom sorting" is ticked.
        auto *custom = dialog->findChild<QGroupBox *>(QStringLiteral("groupBox"));
        QVERIFY(custom);
        if (custom->isCheckable() && !custom->isChecked()) {
            custom->setFocus();
            QTest::keyClick(custom, Qt::Key_Space);
        }
        QVERIFY(!custom->isCheckable() || custom->isChecked());
        auto *first = dialog->findChild<QComboBox *>(QStringLiteral("cb_categorized_field_0"));
        QVERIFY(first && first->isEnabled());
        // Typed on the closed box, which picks the entry that starts so.
        first->setFocus();
        QTest::keyClicks(first, fieldLabel);
        QStringList offered;
        for (int i = 0; i < first->count(); ++i)
            offered << first->itemText(i);
        QVERIFY2(first->currentText() == fieldLabel,
                 qPrintable(QStringLiteral("picked '%1' among: %2").arg(first->currentText(), offered.join(", "))));
        auto *ascending = dialog->findChild<QCheckBox *>(QStringLiteral("cb_ascendant_order"));
        QVERIFY(ascending && ascending->isVisible());
        if (ascending->isChecked())
            QTest::mouseClick(ascending, Qt::LeftButton, Qt::NoModifier, QPoint(6, ascending->height() / 2));
        QVERIFY(!ascending->isChecked());
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    modals.queue([&summary](QWidget *dialog) {
        // Back in the customization: its summary names the chosen category.
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("label_category_sorting")))
            summary = label->text();
        QAbstractButton *ok = buttonWithText(dialog, QStringLiteral("Ok"));
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    customize->trigger();
    QCOMPARE(modals.seen(),
             (QStringList{"ViewCustomizationDialog", "CategorySortingDialog", "ViewCustomizationDialog"}));
    QVERIFY(!modals.timedOut());
    QVERIFY(!groupedAtFirst);
    QVERIFY(toldUsedInGroupedView);
    QCOMPARE(summary, QStringLiteral("Category sorting : ( %1 )").arg(fieldLabel));
    QCOMPARE(m_answers->messageTexts(), QStringList());

    QAction *lock = menuEntry(menu, QStringLiteral("Lock"));
    QVERIFY(lock);
    lock->trigger();
    QVERIFY(!customize->isEnabled());
}

CardCollectionWidget *TestFirstHour::openCard(const QString &title)
{
    StylizedButton *view = toolBarButton(QStringLiteral("View records"));
    if (!selectRow(title) || !view)
        return nullptr;
    QTest::mouseClick(view, Qt::LeftButton);
    CardCollectionWidget *card = nullptr;
    return QTest::qWaitFor([&card] { return (card = shownCard()) != nullptr; }, 10000) ? card : nullptr;
}

void TestFirstHour::editTitle(const QString &from, const QString &to, bool save)
{
    CardCollectionWidget *card = openCard(from);
    QVERIFY(card);
    auto *title = field<FieldStringWidget>(card, QStringLiteral("title"));
    QVERIFY(title);
    // Shown read-only: the card's edit button first, as a user does to change it.
    if (!card->isEditMode())
        QTest::mouseClick(card->toolbar()->editButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(card->isEditMode(), 10000);
    replaceText(title->lineEdit(), to);
    QVERIFY(card->isModified());
    if (save) {
        QTest::mouseClick(card->toolbar()->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!card->isModified(), 10000);
    } else {
        m_answers->queueButton(QMessageBox::No);
    }
    QTest::keyClick(card, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!card->isVisible(), 10000);
}

// Step 3.
void TestFirstHour::recordsTypedOnTheCard()
{
    if (window()->windowTitle() != QLatin1String("Tarvisk - Books"))
        QVERIFY(openFromStartPage(QStringLiteral("Books")));
    QVERIFY2(showView(ViewDisplayData::Table), qPrintable(QStringLiteral("%1 view actions, %2 tables")
                                                              .arg(window()->findChildren<QAction *>().size())
                                                              .arg(window()->findChildren<QTableView *>().size())));
    // A bare price is in the default currency (EUR here); another keeps the one typed.
    const QList<TypedBook> records{
        {"Dune", "412", "1.25", "12.5", QDate(1965, 8, 1), true, 5, "1.25 kg", "12.50 €"},
        {"École du soir axb 1000", "96", "0.3", "9.99 $", QDate(1953, 7, 14), false, 3, "0.30 kg", "9.99 $"},
        {"100% coton a_b", "12", "0.05", "7.9 EUR", QDate(1899, 12, 31), true, 1, "0.05 kg", "7.90 €"}};
    for (const TypedBook &typed : records) {
        CardCollectionWidget *card = newCard();
        QVERIFY(card);
        typeRecord(card, typed);
        if (QTest::currentTestFailed())
            return;
        if (&typed == &records.first()) {
            // A cover for the first, through the file dialog the picture field opens.
            auto *cover = field<FieldImageWidget>(card, QStringLiteral("image"));
            QVERIFY(cover);
            m_answers->queueFile(m_cover);
            QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, cover->rect().center());
            savePicture(QStringLiteral("3-card"), card);
        }
        QVERIFY(card->toolbar()->saveButton()->isEnabled());
        QTest::mouseClick(card->toolbar()->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!card->isModified(), 10000);
        QTest::keyClick(card, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!card->isVisible(), 10000);
    }
    QCOMPARE(m_answers->messageTexts(), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(totalShown(window()), 3, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(shownView(window()), QStringLiteral("Title")),
                              (QStringList{"100% coton a_b", "Dune", "École du soir axb 1000"}), 10000);
    // Opened again, each card reads the weight with its decimals and unit, the price with its currency.
    for (const TypedBook &typed : records) {
        CardCollectionWidget *card = openCard(typed.title);
        QVERIFY(card);
        auto *weight = field<FieldNumberWidget>(card, QStringLiteral("weight"));
        auto *price = field<FieldCotationWidget>(card, QStringLiteral("buy_price"));
        QVERIFY(weight && price);
        QCOMPARE(weight->displayData(Qt::DisplayRole).toString(), typed.weightShown);
        QCOMPARE(price->displayData(Qt::DisplayRole).toString(), typed.priceShown);
        auto *rank = field<FieldRankWidget>(card, QStringLiteral("rank"));
        QVERIFY(rank);
        QCOMPARE(rank->displayData(Qt::DisplayRole).toString(), QStringLiteral("%1/5").arg(typed.stars));
        QTest::keyClick(card, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!card->isVisible(), 10000);
    }
    QCOMPARE(m_answers->messageTexts(), QStringList());

    // Edited, closed and not saved: the row stays.
    editTitle(QStringLiteral("Dune"), QStringLiteral("Dune Messiah"), false);
    QCOMPARE(m_answers->messageTexts(), QStringList{"Do you want to save changes ?"});
    m_answers->clear();
    QCOMPARE(columnTexts(shownView(window()), QStringLiteral("Title")),
             (QStringList{"100% coton a_b", "Dune", "École du soir axb 1000"}));

    // Edited and saved: the table shows it.
    editTitle(QStringLiteral("Dune"), QStringLiteral("Dune Messiah"), true);
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(shownView(window()), QStringLiteral("Title")),
                              (QStringList{"100% coton a_b", "Dune Messiah", "École du soir axb 1000"}), 10000);
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 4.
void TestFirstHour::quickSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("a word") << "Messiah" << QStringList{"Dune Messiah"};
    QTest::newRow("accented word typed without accents") << "ecole" << QStringList{"École du soir axb 1000"};
    QTest::newRow("percent sign") << "100%" << QStringList{"100% coton a_b"};
    QTest::newRow("underscore") << "a_b" << QStringList{"100% coton a_b"};
    QTest::newRow("nothing typed") << "" << QStringList{"100% coton a_b", "Dune Messiah", "École du soir axb 1000"};
}

void TestFirstHour::quickSearch()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    if (QTest::currentDataTag() == QByteArray("a word"))
        savePicture(QStringLiteral("3-records"));
    QVERIFY(window() && window()->toolBar() && window()->toolBar()->searchField());
    QWidget *edit = window()->toolBar()->searchField()->edit();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(shownView(window()), QStringLiteral("Title")), found, 10000);
}

// Step 5.
void TestFirstHour::viewsSortAndTheirState()
{
    QVERIFY(window());
    auto *views = window()->findChild<CollectionWidget *>();
    QVERIFY(views);
    const auto shownViews = [this](const char *className) {
        int shown = 0;
        for (QWidget *view : window()->findChildren<QWidget *>())
            shown += view->inherits(className) && view->isVisible() && view->height() > 0;
        return shown;
    };
    QVERIFY(showView(ViewDisplayData::Thumbnails));
    QTRY_COMPARE_WITH_TIMEOUT(shownViews("WKGraphicsWidget"), 1, 10000);
    QCOMPARE(shownViews("WKCoverFlowWidget"), 0);
    QVERIFY(showView(ViewDisplayData::CoverFlow));
    QTRY_COMPARE_WITH_TIMEOUT(shownViews("WKCoverFlowWidget"), 1, 10000);
    QCOMPARE(shownViews("WKGraphicsWidget"), 0);
    QVERIFY(showView(ViewDisplayData::Table));
    // Sorted by a click on the title's header, twice: descending.
    QAbstractItemView *table = shownView(window());
    auto *tableView = qobject_cast<QTableView *>(table);
    QVERIFY(tableView);
    QHeaderView *header = tableView->horizontalHeader();
    int titleColumn = -1;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        if (table->model()->headerData(column, Qt::Horizontal).toString() == QLatin1String("Title"))
            titleColumn = column;
    QVERIFY(titleColumn >= 0);
    const QPoint onTitle(header->sectionViewportPosition(titleColumn) + header->sectionSize(titleColumn) / 2,
                         header->height() / 2);
    const auto rowOrder = [this, titleColumn] {
        QStringList titles;
        if (QAbstractItemView *view = shownView(window()))
            for (int row = 0; row < view->model()->rowCount(); ++row)
                titles << view->model()->index(row, titleColumn).data().toString();
        return titles;
    };
    const QStringList ascending{"100% coton a_b", "Dune Messiah", "École du soir axb 1000"};
    const QStringList descending{"École du soir axb 1000", "Dune Messiah", "100% coton a_b"};
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
    QTRY_VERIFY_WITH_TIMEOUT(rowOrder() == ascending || rowOrder() == descending, 10000);
    const QStringList other = rowOrder() == ascending ? descending : ascending;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
    QTRY_COMPARE_WITH_TIMEOUT(rowOrder(), other, 10000);
    // Thumbnails chosen and grouped by whether the book was read, descending ("Yes" first,
    // which no order of the captions gives): one tile per value, its records counted on it,
    // and no record tile of its own.
    QVERIFY(showView(ViewDisplayData::Thumbnails));
    QTRY_COMPARE_WITH_TIMEOUT(shownViews("WKGraphicsWidget"), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailTiles(window()).size(), 3, 10000);
    groupUpperPaneBy(QStringLiteral("Read"));
    if (QTest::currentTestFailed())
        return;
    const QStringList groups{"Yes (2)", "No (1)"};
    QTRY_COMPARE_WITH_TIMEOUT(shownViews("WKGraphicsWidget"), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailTiles(window()), groups, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(window()->statusBarWidget()->itemsText(), QStringLiteral("3 element(s) sorted by Read"),
                              10000);
    // Then the collection closed and opened again.
    QVERIFY(openFromStartPage(QStringLiteral("My cd")));
    QVERIFY(openFromStartPage(QStringLiteral("Books")));
    views = window()->findChild<CollectionWidget *>();
    QVERIFY(views);
    // The upper pane shows the grouped thumbnails again, not the cover flow.
    QTRY_COMPARE_WITH_TIMEOUT(shownViews("WKGraphicsWidget"), 1, 10000);
    QCOMPARE(shownViews("WKCoverFlowWidget"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailTiles(window()), groups, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(window()->statusBarWidget()->itemsText(), QStringLiteral("3 element(s) sorted by Read"),
                              10000);
    QVERIFY(showView(ViewDisplayData::Table));
    // A header's order is not part of the saved view state: the rows come back, in any order.
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(shownView(window()), QStringLiteral("Title")), ascending, 10000);
}

// Step 6.
void TestFirstHour::undoRedoAndRemoval()
{
    QVERIFY(window());
    // The thumbnails the reopening built catch up with the rows a moment after the table.
    QTRY_COMPARE_WITH_TIMEOUT(totalShown(window()), 3, 10000);
    savePicture(QStringLiteral("5-views"));
    // The stack starts anew with each opening: the last edit is made here.
    editTitle(QStringLiteral("Dune Messiah"), QStringLiteral("Dune Messiah II"), true);
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(shownView(window()), QStringLiteral("Title")),
                              (QStringList{"100% coton a_b", "Dune Messiah II", "École du soir axb 1000"}), 10000);
    QUndoStack *stack = window()->undoStack();
    QVERIFY(stack && stack->canUndo());
    // The entries read as the command they undo and redo: found by their shortcuts.
    QAction *undo = menuEntry(QStringLiteral("Edition"), QKeySequence::Undo);
    QAction *redo = menuEntry(QStringLiteral("Edition"), QKeySequence::Redo);
    QVERIFY(undo && redo);
    undo->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(shownView(window()), QStringLiteral("Title")),
                              (QStringList{"100% coton a_b", "Dune Messiah", "École du soir axb 1000"}), 10000);
    redo->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(shownView(window()), QStringLiteral("Title")),
                              (QStringList{"100% coton a_b", "Dune Messiah II", "École du soir axb 1000"}), 10000);
    undo->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(shownView(window()), QStringLiteral("Title")),
                              (QStringList{"100% coton a_b", "Dune Messiah", "École du soir axb 1000"}), 10000);

    QVERIFY(selectRow(QStringLiteral("École du soir axb 1000")));
    QCOMPARE(m_answers->messageTexts(), QStringList());
    m_answers->queueButton(QMessageBox::Yes);
    QTest::mouseClick(toolBarButton(QStringLiteral("Remove records")), Qt::LeftButton);
    // Asked first, then to the trash.
    QCOMPARE(m_answers->messages().size(), 1);
    m_answers->clear();
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(shownView(window()), QStringLiteral("Title")),
                              (QStringList{"100% coton a_b", "Dune Messiah"}), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(totalShown(window()), 2, 10000);
    // Its group had no other record: the tile goes with it, and comes back with the undo.
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailTiles(window()), QStringList{"Yes (2)"}, 10000);
    undo->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(shownView(window()), QStringLiteral("Title")),
                              (QStringList{"100% coton a_b", "Dune Messiah", "École du soir axb 1000"}), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(totalShown(window()), 3, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailTiles(window()), (QStringList{"Yes (2)", "No (1)"}), 10000);
}

// Step 7.
void TestFirstHour::restartReopensEverything()
{
    QVERIFY(window());
    const QString folder = m_home->spacesPath() + QStringLiteral("Books/");
    const QMap<QString, QByteArray> files = filesOf(folder);
    bool picture = false;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        picture = picture || !QImage::fromData(it.value()).isNull();
    QVERIFY2(picture, "the cover was not written into the collection");

    ModalDriver modals(20000);
    bool unticked = false;
    modals.queue([&unticked](QWidget *dialog) {
        auto *page = qobject_cast<WelcomeWidget *>(dialog);
        QVERIFY(page);
        QCheckBox *box = page->form()->cbShowAtStartup;
        QVERIFY(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
        unticked = !box->isChecked();
        QTest::mouseClick(page->form()->sbClose, Qt::LeftButton);
    });
    menuEntry(QStringLiteral("File"), QStringLiteral("Welcome dialog..."))->trigger();
    QVERIFY(unticked);
    QCOMPARE(window()->windowTitle(), QStringLiteral("Tarvisk - Books"));
    QVERIFY(window()->close());
    stopProgram();
    QCOMPARE(integrityOf(folder + QStringLiteral("datas/db.sqlite3")), QStringLiteral("ok"));

    startProgram();
    ModalDriver none(5000);
    QVERIFY(!m_program->openAtStart());
    QCOMPARE(none.seen(), QStringList());
    QCOMPARE(window()->windowTitle(), QStringLiteral("Tarvisk - Books"));
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(shownView(window()), QStringLiteral("Title")),
                              (QStringList{"100% coton a_b", "Dune Messiah", "École du soir axb 1000"}), 10000);
    // The grouping was written with the collection, not only kept by the closed program.
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailTiles(window()), (QStringList{"Yes (2)", "No (1)"}), 10000);
    QCOMPARE(lostFiles(files, filesOf(folder)), QStringList());
    QCOMPARE(integrityOf(folder + QStringLiteral("datas/db.sqlite3")), QStringLiteral("ok"));
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 8: this process holds the program's instance; the program started again hands over.
void TestFirstHour::secondStartHandsOver()
{
    QVERIFY(window());
    startupLines.clear();
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(TARVISK_PROGRAM), QStringList());
    QVERIFY(second.waitForStarted(10000));
    QVERIFY(QTest::qWaitFor([&second] { return second.state() == QProcess::NotRunning; }, 30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(startupLines.contains(QStringLiteral("activateWindow")), 10000);
    QVERIFY(window()->isVisible());
    QCOMPARE(window()->windowTitle(), QStringLiteral("Tarvisk - Books"));
}

// Step 9.
void TestFirstHour::badInputIsToldAndKept_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::newRow("db.sqlite3 not a database") << "database";
    QTest::newRow("interface.xml cut in half") << "interface";
    QTest::newRow("spaces folder under a regular file") << "spaces";
}

void TestFirstHour::badInputIsToldAndKept()
{
    QFETCH(QString, breakage);
    QVERIFY(window());
    m_answers->clear();
    const QString books = m_home->spacesPath() + QStringLiteral("Books/");
    const QMap<QString, QByteArray> booksFiles = filesOf(books);
    if (breakage == QLatin1String("spaces")) {
        const QString plain = m_home->writeFile(QStringLiteral("plain-file"), "not a folder");
        const QString before = ApplicationSettings::instance()->spacesFolderPath();
        ModalDriver modals(20000);
        m_answers->queueFile(plain + QStringLiteral("/Spaces"));
        modals.queue([](QWidget *dialog) {
            auto *preferences = qobject_cast<UISettings *>(dialog);
            QVERIFY(preferences);
            // Space on a checkable group box ticks it, as a click on its box does.
            if (!preferences->gbWorkingPath->isChecked())
                QTest::keyClick(preferences->gbWorkingPath, Qt::Key_Space);
            QTest::mouseClick(preferences->tbWorkingPath, Qt::LeftButton);
            QTest::mouseClick(preferences->dbbButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            // Refused, the preferences stay for another choice; the user leaves them.
            if (preferences->isVisible())
                QTest::mouseClick(preferences->dbbButtons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        menuEntry(QStringLiteral("Options"), QStringLiteral("Settings..."))->trigger();
        QVERIFY2(!m_answers->messages().isEmpty(), "nothing told about an unwritable spaces folder");
        QVERIFY(!m_answers->messages().first().text.isEmpty());
        QCOMPARE(ApplicationSettings::instance()->spacesFolderPath(), before);
        QCOMPARE(bytesOf(plain), QByteArray("not a folder"));
    } else {
        const QString name = breakage == QLatin1String("database") ? QStringLiteral("Broken database")
                                                                   : QStringLiteral("Broken interface");
        const QString folder = m_home->spacesPath() + name + QLatin1Char('/');
        QDirIterator it(books, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = folder + file.mid(books.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            QVERIFY(QFile::copy(file, target));
        }
        const QString broken = folder + (breakage == QLatin1String("database") ? QStringLiteral("datas/db.sqlite3")
                                                                               : QStringLiteral("interface.xml"));
        QByteArray bytes = bytesOf(broken);
        bytes = breakage == QLatin1String("database") ? QByteArray(4096, 'x') : bytes.left(bytes.size() / 2);
        QFile::remove(broken);
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QVERIFY(!openFromStartPage(name));
        QVERIFY2(m_answers->messages().size() == 1, qPrintable(m_answers->messageTexts().join(QLatin1String(" | "))));
        QCOMPARE(m_answers->messages().first().text, QStringLiteral("Can't open the collection '%1'.").arg(name));
        QVERIFY(!m_answers->messages().first().informativeText.isEmpty());
        QCOMPARE(bytesOf(broken), bytes);
        QVERIFY(openFromStartPage(QStringLiteral("Books")));
    }
    const QStringList lost = lostFiles(booksFiles, filesOf(books));
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1String(", "))));
    QCOMPARE(integrityOf(books + QStringLiteral("datas/db.sqlite3")), QStringLiteral("ok"));
}

QTEST_MAIN(TestFirstHour)
#include "tst_firsthour.moc"
