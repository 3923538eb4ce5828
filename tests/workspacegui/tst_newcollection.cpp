#include "applicationsettings.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "collectiontemplatemodel.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "dialoganswerer.h"
#include "gui_actionitem.h"
#include "gui_collection.h"
#include "guilocalizationcontext.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"
#include "maskreadability.h"
#include "modaldriver.h"
#include "newcollectionmanager.h"
#include "newcollectionnamedialog.h"
#include "newcollectiontemplatedialog.h"
#include "testcontroller.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTranslator>
#include <QtTest>

namespace
{

const QStringList shippedTemplates{"empty", "book", "comics", "video", "cd", "videogame", "multimedia"};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path),
                     QFileInfo(path).isDir() ? QByteArray("<dir>") : fileBytes(path));
    }
    return files;
}

QPushButton *okButton(QWidget *dialog)
{
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
            return ok;
    return nullptr;
}

// Chooses the template of that folder name in the template dialog, or types the name on its
// custom page for "empty".
void chooseTemplate(QWidget *widget, const QString &name, const QString &customName)
{
    auto *dialog = qobject_cast<NewCollectionTemplateDialog *>(widget);
    QVERIFY(dialog);
    if (name == QLatin1String("empty")) {
        QTest::mouseClick(dialog->ui.sbCustomTemplate, Qt::LeftButton);
        dialog->ui.leCollectionName->setText(customName);
    } else {
        CollectionTemplateModel *model = dialog->templateModel();
        bool found = false;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            if (QFileInfo(index.data(CollectionTemplateModel::FolderPathRole).toString()).fileName() == name) {
                dialog->ui.lvTemplates->setCurrentIndex(index);
                found = true;
            }
        }
        QVERIFY(found);
    }
    QPushButton *ok = okButton(dialog);
    QVERIFY(ok && ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
}

void nameCollection(QWidget *widget, const QString &name)
{
    auto *dialog = qobject_cast<NewCollectionNameDialog *>(widget);
    QVERIFY(dialog);
    dialog->ui.leName->selectAll();
    QTest::keyClicks(dialog->ui.leName, name);
    QPushButton *ok = okButton(dialog);
    QVERIFY(ok && ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
}

} // namespace

// New collections from the shipped templates: the template and name dialogs, the copy and
// the completion of the new "interface.xml".
class TestNewCollection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void templateOrder_data();
    void templateOrder();
    void templateRoles();
    void names_data();
    void names();
    void refusedNamesTouchNothing_data();
    void refusedNamesTouchNothing();
    void refusalSaysWhy_data();
    void refusalSaysWhy();
    void typedBlanksAreNotKept();
    void dialogsCentredOverTheirWindow_data();
    void dialogsCentredOverTheirWindow();
    void everyShippedTemplate_data();
    void everyShippedTemplate();
    void importedValuesHaveAField_data();
    void importedValuesHaveAField();
    void failedCopyRemovesOnlyItsFolder();
    void collectionNames();
    void templateDialogModes();
    void nameDialogTexts();

private:
    static void addNames(bool withValid);

    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<DialogAnswerer> m_answers;
    QTranslator m_catalogue;
    QString m_spaces;
};

void TestNewCollection::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_newcollection"));
    QVERIFY(m_catalogue.load(ApplicationSettings::instance()->dataFolderPath() +
                             QStringLiteral("languages/tarvisk_en.qm")));
    QCoreApplication::installTranslator(&m_catalogue);
}

void TestNewCollection::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    m_spaces = m_home->spacesPath();
    m_answers = std::make_unique<DialogAnswerer>();
}

void TestNewCollection::cleanup()
{
    m_answers.reset();
    m_home.reset();
}

void TestNewCollection::templateOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("ordered");

    QTest::newRow("fixed names first, the others by code")
        << QStringList{"book", "Films", "multimedia", "Comics"} << QStringList{"multimedia", "book", "Comics", "Films"};
    QTest::newRow("shipped") << QStringList(shippedTemplates.mid(1))
                             << QStringList{"multimedia", "book", "video", "comics", "cd", "videogame"};
}

void TestNewCollection::templateOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, ordered);
    QStringList paths;
    for (const QString &name : names)
        paths << QStringLiteral("/t/") + name;
    QStringList result;
    for (const QString &path : CollectionTemplateModel::sortTemplates(paths))
        result << QFileInfo(path).fileName();
    QCOMPARE(result, ordered);
    // Of two paths with one name, the later stays.
    const QStringList twice = CollectionTemplateModel::sortTemplates({"/a/book", "/b/book"});
    QCOMPARE(twice, QStringList{"/b/book"});
}

void TestNewCollection::templateRoles()
{
    const QString root = m_home->makeDir(QStringLiteral("templates"));
    QVERIFY(QImage(10, 10, QImage::Format_RGB32)
                .save(m_home->makeDir(QStringLiteral("templates/Book.old")) + QStringLiteral("screen.png")));
    QVERIFY(QImage(10, 10, QImage::Format_RGB32)
                .save(m_home->makeDir(QStringLiteral("templates/jpeg")) + QStringLiteral("screen.jpg")));
    m_home->makeDir(QStringLiteral("templates/Notes"));
    m_home->makeDir(QStringLiteral("templates/Empty"));
    CollectionTemplateModel model;
    model.setStringList({root + "Book.old", root + "jpeg", root + "Notes", root + "Empty"});
    const auto role = [&model](int row, int role) { return model.data(model.index(row), role); };
    QCOMPARE(role(0, CollectionTemplateModel::PicturePathRole).toString(), root + "Book.old/screen.png");
    QCOMPARE(role(1, CollectionTemplateModel::PicturePathRole).toString(), root + "jpeg/screen.jpg");
    QVERIFY(!role(1, Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(role(2, CollectionTemplateModel::PicturePathRole).toString(),
             QStringLiteral(":/new-collection/icon-x.png"));
    QCOMPARE(role(3, CollectionTemplateModel::PicturePathRole).toString(),
             QStringLiteral(":/new-collection/icon-new.png"));
    // "Book.old" is looked up as "book"; "Notes" has no catalogue text: its name, case kept.
    QCOMPARE(role(0, Qt::DisplayRole).toString(), QStringLiteral("Books"));
    QVERIFY(!role(0, CollectionTemplateModel::DescriptionRole).toString().isEmpty());
    QCOMPARE(role(2, Qt::DisplayRole).toString(), QStringLiteral("Notes"));
    QVERIFY(role(2, CollectionTemplateModel::DescriptionRole).toString().isEmpty());
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(role(row, Qt::SizeHintRole).toSize(), QSize(135, 155));
    QCOMPARE(role(0, CollectionTemplateModel::FolderPathRole).toString(), root + "Book.old");
    QCOMPARE(role(0, CollectionTemplateModel::GapRole).toInt(), 4);
    QCOMPARE(role(0, CollectionTemplateModel::PictureSizeRole).toSize(), QSize(83, 83));
}

void TestNewCollection::names_data()
{
    addNames(true);
}

void TestNewCollection::addNames(bool withValid)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
    QTest::newRow("existing folder in another case") << "BOOKS" << false;
    QTest::newRow("folder that is no collection") << "loose" << false;
    QTest::newRow("tilde inside") << "x~y" << false;
    QTest::newRow("dollar") << "$t" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("current") << "." << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("leading dot") << ".hidden" << false;
    if (!withValid)
        return;
    QTest::newRow("one character") << "x" << true;
    QTest::newRow("one more character") << "Books2" << true;
    QTest::newRow("spaces kept") << " My films " << true;
}

void TestNewCollection::names()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Books/interface.xml"), "<collection/>");
    m_home->makeDir(QStringLiteral("Documents/Tarvisk/loose"));
    QLineEdit edit;
    QCOMPARE(NewCollectionNameDialog::isValidName(name, &edit, false), valid);
    QCOMPARE(edit.palette().color(edit.backgroundRole()) == QColor(255, 0, 0, 100), !valid);
}

void TestNewCollection::refusedNamesTouchNothing_data()
{
    addNames(false);
}

void TestNewCollection::refusedNamesTouchNothing()
{
    QFETCH(QString, name);
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Books/interface.xml"), "<collection/>");
    m_home->makeDir(QStringLiteral("Documents/Tarvisk/loose"));
    const auto before = snapshot(m_home->path());
    CollectionSpace space(nullptr, TestController::spaceFactory());
    NewCollectionManager manager(&space, nullptr);
    ModalDriver driver;
    bool okEnabled = true;
    driver.queue([](QWidget *dialog) { chooseTemplate(dialog, QStringLiteral("book"), QString()); });
    driver.queue([&](QWidget *widget) {
        auto *dialog = qobject_cast<NewCollectionNameDialog *>(widget);
        dialog->ui.leName->setText(name);
        okEnabled = okButton(dialog)->isEnabled();
        dialog->reject();
    });
    QCOMPARE(manager.createNewCollection(), 0);
    QVERIFY(!okEnabled);
    QCOMPARE(driver.seen(), (QStringList{"NewCollectionTemplateDialog", "NewCollectionNameDialog"}));
    QCOMPARE(snapshot(m_home->path()), before);
}

void TestNewCollection::refusalSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");

    QTest::newRow("empty") << ""
                           << "Type a name.";
    QTest::newRow("blank") << "  "
                           << "Type a name.";
    QTest::newRow("trailing space beside the collection") << "Books "
                                                          << "already exists";
    QTest::newRow("leading space, other case") << " books"
                                               << "already exists";
    QTest::newRow("folder that is no collection") << "LOOSE"
                                                  << "already exists";
    QTest::newRow("file of the spaces folder") << "notes.TXT"
                                               << "is the name of a file in the spaces folder";
    QTest::newRow("slash") << "a/b"
                           << "contains '/'";
    QTest::newRow("tilde") << "x~y"
                           << "contains '~'";
    QTest::newRow("dollar") << "$t"
                            << "contains '$'";
    QTest::newRow("leading dot") << ".hidden"
                                 << "starts with a dot";
    QTest::newRow("tab") << "a\tb"
                         << "control character";
    QTest::newRow("one byte too long") << QString(256, 'x') << "too long";
    QTest::newRow("short in letters, too long in bytes") << QString(130, QChar(0xe9)) << "too long";
    QTest::newRow("longest name") << QString(255, 'x') << "";
    QTest::newRow("beside the collection") << "Books 2"
                                           << "";
    QTest::newRow("blanks around a new name") << "  Stamps "
                                              << "";
}

void TestNewCollection::refusalSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, why);
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Books/interface.xml"), "<collection/>");
    m_home->makeDir(QStringLiteral("Documents/Tarvisk/loose"));
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/notes.txt"), "a file, not a collection");

    const QString problem = NewCollectionNameDialog::nameProblem(name);
    QVERIFY2(why.isEmpty() ? problem.isEmpty() : problem.contains(why), qPrintable(problem));
    QCOMPARE(NewCollectionNameDialog::isValidName(name, nullptr, false), why.isEmpty());

    // The dialog says it under the name, and Ok follows.
    NewCollectionNameDialog dialog;
    dialog.setName(name);
    QCOMPARE(dialog.ui.lProblem->text(), problem);
    QCOMPARE(okButton(&dialog)->isEnabled(), why.isEmpty());
    // Shown whole, beside the rule that stays readable.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QLabel *label = dialog.ui.lProblem;
    QVERIFY(label->isVisible());
    QVERIFY(label->fontMetrics().horizontalAdvance(problem) <= label->contentsRect().width());
    QVERIFY(label->height() >= label->fontMetrics().height());
    QVERIFY(label->mapTo(&dialog, QPoint(0, label->height())).y() <= dialog.ui.lHorizontal->y());
    const QLabel *rule = dialog.ui.lInformations;
    QVERIFY(rule->height() >= rule->heightForWidth(rule->width()));
    dialog.grab().save(QDir::temp().filePath(
        QStringLiteral("tarvisk_namedialog_%1.png").arg(QTest::currentDataTag()).replace(' ', '_')));
}

void TestNewCollection::typedBlanksAreNotKept()
{
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Livres/interface.xml"), "<collection/>");
    CollectionSpace space(nullptr, TestController::spaceFactory());
    NewCollectionManager manager(&space, nullptr);
    QSignalSpy open(&manager, &NewCollectionManager::openCollectionRequested);
    ModalDriver driver;
    driver.ignore(QStringLiteral("QtCopyDialog"));
    driver.queue([](QWidget *dialog) { chooseTemplate(dialog, QStringLiteral("book"), QString()); });
    driver.queue([](QWidget *dialog) { nameCollection(dialog, QStringLiteral("  Livres 2 ")); });
    QCOMPARE(manager.createNewCollection(), 1);
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.first().first().toString(), QStringLiteral("Livres 2"));
    QVERIFY(QFileInfo(m_spaces + QStringLiteral("Livres 2/interface.xml")).isFile());
    QCOMPARE(NewCollectionManager::collectionNames(m_spaces), (QStringList{"Livres", "Livres 2"}));
}

void TestNewCollection::dialogsCentredOverTheirWindow_data()
{
    QTest::addColumn<bool>("windowShown");
    QTest::newRow("over the window") << true;
    QTest::newRow("over the screen while the window is hidden") << false;
}

void TestNewCollection::dialogsCentredOverTheirWindow()
{
    QFETCH(bool, windowShown);
    QWidget window;
    window.setGeometry(250, 150, 500, 400);
    if (windowShown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint middle = windowShown ? window.frameGeometry().center() : screen.center();
    CollectionSpace space(nullptr, TestController::spaceFactory());
    NewCollectionManager manager(&space, &window);
    ModalDriver driver;
    QList<QRect> places;
    driver.queue([&](QWidget *dialog) {
        places << dialog->frameGeometry();
        chooseTemplate(dialog, QStringLiteral("book"), QString());
    });
    driver.queue([&](QWidget *dialog) {
        places << dialog->frameGeometry();
        dialog->close();
    });
    QCOMPARE(manager.createNewCollection(), 0);
    QCOMPARE(driver.seen(), (QStringList{"NewCollectionTemplateDialog", "NewCollectionNameDialog"}));
    QCOMPARE(places.size(), 2);
    for (const QRect &place : qAsConst(places)) {
        // A dialog larger than the screen is only kept on it.
        if (place.width() > screen.width() || place.height() > screen.height())
            continue;
        // Up to the frame the window system adds.
        QVERIFY2(
            (place.center() - middle).manhattanLength() <= 8,
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
    }
}

void TestNewCollection::everyShippedTemplate_data()
{
    QTest::addColumn<QString>("templateName");
    for (const QString &name : shippedTemplates)
        QTest::newRow(qPrintable(name)) << name;
}

void TestNewCollection::everyShippedTemplate()
{
    QFETCH(QString, templateName);
    const QString templateFolder = ApplicationSettings::instance()->templatesFolderPath() + templateName + '/';
    CollectionSpaceData templateData;
    templateData.reset();
    QVERIFY(templateData.loadFile(templateFolder + "interface.xml"));
    QString title;
    NewCollectionTemplateDialog::templateTexts(templateFolder, &title, nullptr);
    QVERIFY2(title != templateName, "the template's title comes from the catalogue");
    // Its masks (the empty one's too, which the first mask of a new collection copies) hold
    // their items apart and inside, and what is typed into a captioned field can be read.
    const QFileInfoList maskFiles = QDir(templateFolder + "mask").entryInfoList({"*.xml"}, QDir::Files);
    QVERIFY(!maskFiles.isEmpty());
    for (const QFileInfo &file : maskFiles) {
        MaskLayoutData mask;
        QVERIFY2(mask.load(file.filePath()), qPrintable(file.fileName()));
        const QList<MaskLayoutItemData *> items = mask.items();
        for (int i = 0; i < items.size(); ++i) {
            const QRect place = items.at(i)->itemRect();
            const QString where = file.fileName() + QLatin1Char(' ') + items.at(i)->fieldCode();
            QVERIFY2(QRect(QPoint(0, 0), mask.size()).contains(place), qPrintable(where));
            for (int j = 0; j < i; ++j)
                QVERIFY2(!items.at(j)->itemRect().intersects(place), qPrintable(where));
        }
        const QStringList cramped = TestSupport::crampedFields(mask);
        QVERIFY2(cramped.isEmpty(), qPrintable(file.fileName() + QStringLiteral(": ") + cramped.join(", ")));
    }

    // An earlier collection made from the same template: the identifiers differ.
    const QString name = QStringLiteral("My %1").arg(templateName);
    CollectionSpace space(nullptr, TestController::spaceFactory());
    QStringList uuids{templateData.uuid()};
    for (const QString &collection : {name + QStringLiteral(" 1"), name}) {
        NewCollectionManager manager(&space, nullptr);
        QSignalSpy created(&manager, &NewCollectionManager::collectionCreated);
        QSignalSpy open(&manager, &NewCollectionManager::openCollectionRequested);
        ModalDriver driver;
        driver.ignore(QStringLiteral("QtCopyDialog"));
        driver.queue([&](QWidget *dialog) { chooseTemplate(dialog, templateName, collection); });
        if (templateName != QLatin1String("empty"))
            driver.queue([&](QWidget *dialog) { nameCollection(dialog, collection); });
        QCOMPARE(manager.createNewCollection(), 1);
        QVERIFY(!driver.timedOut());
        QCOMPARE(created.count(), 1);
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.first().first().toString(), collection);
        CollectionSpaceData made;
        made.reset();
        QVERIFY(made.loadFile(m_spaces + collection + "/interface.xml"));
        uuids << made.uuid();
    }
    QCOMPARE(QSet<QString>(uuids.begin(), uuids.end()).size(), 3);

    const QString folder = m_spaces + name + '/';
    QVERIFY(!QFileInfo::exists(folder + "ui_images"));
    QCOMPARE(QDir(folder + "mask").entryList(QDir::Files).isEmpty(), templateName == QLatin1String("empty"));

    for (int pass = 0; pass < 2; ++pass) {
        QVERIFY(space.loadCollection(name, nullptr));
        QVERIFY(qAbs(space.data()->creationDate().secsTo(QDateTime::currentDateTime())) < 300);
        const QString current = space.data()->layout()->currentGuiElementId();
        QVERIFY(!current.isEmpty());
        QCOMPARE(space.data()->publicationSettings()->selected_filters, QStringList{current});
        QVERIFY(space.data()->layout()->findElement(current));
        space.maskFactory()->reload();
        QVERIFY2(space.maskFactory()->loadErrors().isEmpty(), qPrintable(space.maskFactory()->loadErrors().join('\n')));
        DBFactory *db = space.dbFactory();
        db->clearTables();
        for (MaskLayoutData *mask : space.maskFactory()->masks()) {
            QVERIFY2(!mask->thematic().isEmpty(), qPrintable(mask->name()));
            db->tableFactory()->loadTableFields(mask->tableDefinition());
        }
        db->tableFactory()->loadTables();
        DBSchemaPlan plan;
        QString error;
        QVERIFY2(db->applySchema(db->database(), plan, QStringList(), &error), qPrintable(error));

        // Every picture the layout and the masks name resolves to something that loads.
        GuiLocalizationContext used(GuiLocalizationContext::UsedFiles);
        space.proxy()->localize(used);
        for (GUI_actionItem *item : space.data()->layout()->findActionItems())
            used.usedFiles << item->pixmap;
        for (const QString &reference : qAsConst(used.usedFiles)) {
            if (reference.isEmpty())
                continue;
            const QString path = space.resolveImagePath(reference);
            QVERIFY2(!QImage(path).isNull(), qPrintable(reference));
        }

        for (const QString &table : db->tableFactory()->tableNames()) {
            QSqlQuery query(db->database());
            if (pass == 0) {
                DBRecordSnapshot record(table);
                const DBTableData *definition = db->tableFactory()->table(table);
                QVERIFY(definition);
                record.setValue(QStringLiteral("title"), QStringLiteral("First %1").arg(table));
                QVERIFY2(db->insertRecord(record, true, &error), qPrintable(error));
            }
            QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)) && query.next());
            QCOMPARE(query.value(0).toInt(), 1);
        }
        QCOMPARE(db->tableFactory()->tableNames().isEmpty(), templateName == QLatin1String("empty"));
        space.close(nullptr);
    }
}

void TestNewCollection::importedValuesHaveAField_data()
{
    // The online searches and the import readers write a record's values under these codes:
    // each must name the template's field that the user reads under that caption.
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    struct Mask {
        QString name;
        // The multimedia template holds the same masks, but for comics.
        QStringList templates;
        QList<QPair<QString, QString>> fields;
    };
    const QList<Mask> masks{
        {"book",
         {"book", "multimedia"},
         {{"title", "Title"},
          {"authors", "Author"},
          {"editor", "Publisher"},
          {"publication_date", "Published"},
          {"pages_number", "Pages"},
          {"eancode", "ISBN"},
          {"rank", "Rating"},
          {"buy_price", "Price"},
          {"image", "Cover"}}},
        {"comics",
         {"comics"},
         {{"serie", "Series"},
          {"title", "Title"},
          {"number", "Volume"},
          {"story", "Writer"},
          {"drawing", "Artist"},
          {"editor", "Publisher"},
          {"eancode", "ISBN"},
          {"rank", "Rating"},
          {"image", "Cover"}}},
        {"video",
         {"video", "multimedia"},
         {{"title", "Title"},
          {"directors", "Director"},
          {"duration", "Length (minutes)"},
          {"format", "Format"},
          {"eancode", "Barcode"},
          {"rank", "Rating"},
          {"image", "Cover"}}},
        {"cd",
         {"cd", "multimedia"},
         {{"artists", "Artist"},
          {"title", "Title"},
          {"label", "Label"},
          {"eancode", "Barcode"},
          {"rank", "Rating"},
          {"tracks", "Tracks"},
          {"image", "Cover"}}},
        {"videogame",
         {"videogame", "multimedia"},
         {{"title", "Title"},
          {"console", "Platform"},
          {"editor", "Publisher"},
          {"eancode", "Barcode"},
          {"rank", "Rating"},
          {"image", "Cover"}}},
    };
    for (const Mask &mask : masks) {
        for (const QString &folder : mask.templates) {
            const QString file = folder + QStringLiteral("/mask/") + mask.name + QStringLiteral(".xml");
            for (const auto &field : mask.fields)
                QTest::newRow(qPrintable(file + QLatin1Char(' ') + field.first)) << file << field.first << field.second;
        }
    }
}

void TestNewCollection::importedValuesHaveAField()
{
    QFETCH(QString, mask);
    QFETCH(QString, code);
    QFETCH(QString, label);
    MaskLayoutData data;
    QVERIFY(data.load(ApplicationSettings::instance()->templatesFolderPath() + mask));
    const MaskLayoutItemData *item = data.item(code);
    QVERIFY2(item, qPrintable(QStringLiteral("no field takes \"%1\"").arg(code)));
    QCOMPARE(item->fieldLabel().text("en").replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")), label);
}

void TestNewCollection::failedCopyRemovesOnlyItsFolder()
{
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Other/interface.xml"), "<collection/>");
    const auto before = snapshot(m_spaces);
    CollectionSpace space(nullptr, TestController::spaceFactory());
    NewCollectionManager manager(&space, nullptr);
    QSignalSpy created(&manager, &NewCollectionManager::collectionCreated);
    ModalDriver driver;
    driver.ignore(QStringLiteral("QtCopyDialog"));
    driver.queue([](QWidget *dialog) { chooseTemplate(dialog, QStringLiteral("book"), QString()); });
    driver.queue([](QWidget *dialog) { nameCollection(dialog, QStringLiteral("Too big")); });
    int result = -1;
    {
        // Large enough for the template's small files, too small for its interface.xml.
        TestSupport::FileSizeLimit limit(1000);
        QVERIFY(limit.isActive());
        result = manager.createNewCollection();
    }
    QCOMPARE(result, 0);
    QCOMPARE(created.count(), 0);
    QVERIFY(!QFileInfo::exists(m_spaces + "Too big"));
    QCOMPARE(snapshot(m_spaces), before);
    QVERIFY(m_answers->messageTexts().join('\n').contains(QStringLiteral("Can't create collection 'Too big'.")));
}

void TestNewCollection::collectionNames()
{
    for (const QString name : {"books", "Comics", "alpha", "$traductor", "~removed_films_1"})
        m_home->writeFile(QStringLiteral("Documents/Tarvisk/%1/interface.xml").arg(name), "<collection/>");
    m_home->makeDir(QStringLiteral("Documents/Tarvisk/loose"));
    QCOMPARE(NewCollectionManager::collectionNames(m_spaces), (QStringList{"alpha", "books", "Comics"}));
}

void TestNewCollection::templateDialogModes()
{
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Books/interface.xml"), "<collection/>");
    NewCollectionTemplateDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton *ok = okButton(&dialog);
    QVERIFY(!dialog.isCustomTemplateSelected());
    QVERIFY(ok->isEnabled());
    QCOMPARE(dialog.templateModel()->rowCount(), shippedTemplates.size() - 1);
    QCOMPARE(QFileInfo(dialog.selectedTemplatePath()).fileName(), QStringLiteral("multimedia"));
    QCOMPARE(dialog.ui.wBottom->height(), 108);
    QTest::qWait(50);
    const QString grabs = QDir::tempPath() + QStringLiteral("/tarvisk-grabs/");
    QDir().mkpath(grabs);
    dialog.grab().save(grabs + QStringLiteral("newcollectiontemplatedialog-templates.png"));

    QTest::mouseClick(dialog.ui.sbCustomTemplate, Qt::LeftButton);
    QVERIFY(dialog.isCustomTemplateSelected());
    QVERIFY(!ok->isEnabled());
    QCOMPARE(QApplication::focusWidget(), dialog.ui.leCollectionName);
    QCOMPARE(dialog.ui.wBottom->height(), 55);
    QTest::keyClicks(dialog.ui.leCollectionName, QStringLiteral("bOOKS"));
    QVERIFY(!ok->isEnabled());
    dialog.ui.leCollectionName->setText(QStringLiteral("  Stamps  "));
    QVERIFY(ok->isEnabled());
    QCOMPARE(dialog.customCollectionName(), QStringLiteral("Stamps"));
    QCOMPARE(dialog.selectedTemplatePath(), CollectionTemplateModel::emptyTemplatePath());
    QCOMPARE(dialog.selectedTemplateImage(), QStringLiteral(":/new-collection/icon-new.png"));
    QTest::qWait(50);
    dialog.grab().save(grabs + QStringLiteral("newcollectiontemplatedialog-custom.png"));

    QTest::mouseClick(dialog.ui.sbTemplates, Qt::LeftButton);
    const QModelIndex second = dialog.templateModel()->index(1);
    const QRect rect = dialog.ui.lvTemplates->visualRect(second);
    QTest::mouseClick(dialog.ui.lvTemplates->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(dialog.ui.lvTemplates->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QFileInfo(dialog.selectedTemplatePath()).fileName(), QStringLiteral("book"));
    QVERIFY(!dialog.isCustomTemplateSelected());
    QVERIFY(dialog.customCollectionName().isEmpty());
}

void TestNewCollection::nameDialogTexts()
{
    NewCollectionNameDialog dialog;
    QVERIFY(dialog.ui.lInformations->text().contains(QStringLiteral("at least 1 character(s)")));
    QVERIFY(!okButton(&dialog)->isEnabled());
    dialog.setName(QStringLiteral(" Films "));
    QVERIFY(okButton(&dialog)->isEnabled());
    QCOMPARE(dialog.name(), QStringLiteral(" Films "));
    QCOMPARE(dialog.size(), QSize(450, 209));
    dialog.setIcon(QStringLiteral(":/new-collection/icon-new.png"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString grabs = QDir::tempPath() + QStringLiteral("/tarvisk-grabs/");
    QDir().mkpath(grabs);
    dialog.grab().save(grabs + QStringLiteral("newcollectionnamedialog.png"));
}

QTEST_MAIN(TestNewCollection)
#include "tst_newcollection.moc"
