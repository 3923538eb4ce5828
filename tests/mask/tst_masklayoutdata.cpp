#include "dbtabledata.h"
#include "guilocalizedsring.h"
#include "masklayoutdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>

// The mask record and its file: reading, writing, lookups and the record table it defines.
class TestMaskLayoutData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newMaskDefaults();
    void fixtureLoadsFieldForField();
    void itemsLoadWithTheirKeys();
    void roundTrip();
    void tableDefinition_data();
    void tableDefinition();
    void tableDefinitionOfEmptyMask();
    void columnsOfUnplacedItems();
    void lookups();
    void tabsAndLoan();
    void oldForms();
    void refusedFiles_data();
    void refusedFiles();
    void deepFileRefused();
    void nameFromFileName();
    void failedSaveIsReported();
    void failedWriteKeepsTheOldFile();

private:
    // Copies a fixture into the temporary folder under another name and loads it.
    std::unique_ptr<MaskLayoutData> loadAs(const QString &fixture, const QString &fileName, QString *error = nullptr);
    QTemporaryDir m_dir;
};

void TestMaskLayoutData::initTestCase()
{
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
    QVERIFY(m_dir.isValid());
}

std::unique_ptr<MaskLayoutData> TestMaskLayoutData::loadAs(const QString &fixture, const QString &fileName,
                                                           QString *error)
{
    const QString path = m_dir.filePath(fileName);
    QFile::remove(path);
    if (!QFile::copy(TestSupport::dataPath(QStringLiteral("mask/") + fixture), path))
        return nullptr;
    auto mask = std::make_unique<MaskLayoutData>();
    QString text;
    if (!mask->load(path, &text)) {
        if (error)
            *error = text;
        return nullptr;
    }
    return mask;
}

void TestMaskLayoutData::newMaskDefaults()
{
    MaskLayoutData mask;
    QCOMPARE(mask.size(), QSize(500, 400));
    QCOMPARE(mask.pageCount(), 2);
    QCOMPARE(mask.pageName(0), QStringLiteral("Recto"));
    QCOMPARE(mask.pageName(1), QStringLiteral("Verso"));
    QCOMPARE(mask.pageName(2), QStringLiteral("Page 3"));
    QVERIFY(mask.pageName(-1).isEmpty());
    QVERIFY(mask.items().isEmpty());
    QVERIFY(mask.thematic().isEmpty());
    QVERIFY(mask.descriptionField().isEmpty());
    mask.setName(QStringLiteral("books"));
    QCOMPARE(mask.title(true), QStringLiteral("Books"));
    QVERIFY(mask.title(false).isEmpty());
}

void TestMaskLayoutData::fixtureLoadsFieldForField()
{
    auto mask = loadAs(QStringLiteral("mask-every-item.xml"), QStringLiteral("books.xml"));
    QVERIFY(mask);
    QCOMPARE(mask->name(), QStringLiteral("books"));
    QCOMPARE(mask->title(false), QStringLiteral("My books"));
    QCOMPARE(mask->titleText().text(QStringLiteral("fr")), QStringLiteral("Mes livres"));
    QCOMPARE(mask->size(), QSize(640, 480));
    QCOMPARE(mask->theme().bg_image, QStringLiteral(":/bg/paper.png"));
    QCOMPARE(mask->theme().col_bg_field, QColor(0x20, 0x20, 0x20));
    QCOMPARE(mask->theme().col_glossy_field, QColor(0x60, 0x60, 0x60));
    QCOMPARE(mask->theme().font_family_field_value, QStringLiteral("DejaVu Serif"));
    QCOMPARE(mask->theme().font_size_label, 13);
    QCOMPARE(mask->theme().bg_gradient.col1, QColor(Qt::white));
    QCOMPARE(mask->htmlExportSettings()->result_field_names, (QStringList{"title", "pages"}));
    QCOMPARE(mask->htmlExportSettings()->detailed_field_names, (QStringList{"title", "rating"}));
    QVERIFY(mask->htmlExportSettings()->publish_attached_files);
    QVERIFY(!mask->htmlExportSettings()->publish_attached_images);
    QCOMPARE(mask->htmlExportSettings()->publish_id, QStringLiteral("p42"));
    QCOMPARE(mask->descriptionField(), QStringLiteral("title"));
    QCOMPARE(mask->effectiveDescriptionField(), QStringLiteral("title"));
    QCOMPARE(mask->defaultCategorySorting().categories(), (QStringList{"rating", "bought"}));
    QVERIFY(!mask->defaultCategorySorting().ascendant);
    QCOMPARE(mask->defaultCategorySorting().grouping_format, 3);
    QCOMPARE(mask->thematic(), QStringLiteral("book"));
    QCOMPARE(mask->pageCount(), 3);
    QCOMPARE(mask->pageLabels().size(), 2);
    QCOMPARE(mask->pageLabels().at(1).text(QStringLiteral("en")), QStringLiteral("Back"));
    QCOMPARE(mask->items().size(), 11);
    QVERIFY(mask->hasGalleryTab());
    QVERIFY(!mask->hasFilesTab());
    QCOMPARE(mask->tabFieldCodes(), QStringList{"summary"});
    QCOMPARE(mask->fieldItems(true).size(), 9);
}

void TestMaskLayoutData::itemsLoadWithTheirKeys()
{
    auto mask = loadAs(QStringLiteral("mask-every-item.xml"), QStringLiteral("books.xml"));
    QVERIFY(mask);
    auto *title = qobject_cast<MaskLayoutFieldStringData *>(mask->item(QStringLiteral("title")));
    QVERIFY(title);
    QCOMPARE(title->label(), QStringLiteral("Title"));
    QVERIFY(title->isMandatory());
    QCOMPARE(title->placement(), 0);
    QCOMPARE(title->relevance(), 1);
    QCOMPARE(title->geometry().pos, QPoint(10, 10));
    QCOMPARE(title->geometry().size, QSize(200, 40));
    QCOMPARE(title->geometry().z, 1);
    QVERIFY(title->hasAutoCompletion());
    QCOMPARE(title->customAutoCompletionCodes(), QStringList{"films/title"});
    QCOMPARE(title->defaultStringValue(), QStringLiteral("Untitled"));
    QVERIFY(title->hasInterview());
    QCOMPARE(title->interviewSettings().filterId(), QStringLiteral("f12"));

    auto *pages = qobject_cast<MaskLayoutFieldNumberData *>(mask->item(QStringLiteral("pages")));
    QVERIFY(pages);
    QCOMPARE(pages->precision(), 2);
    QCOMPARE(pages->formating(), QStringLiteral("%1 p."));
    QCOMPARE(pages->defaultValue(), QStringLiteral("100"));

    auto *bought = qobject_cast<MaskLayoutFieldDateData *>(mask->item(QStringLiteral("bought")));
    QVERIFY(bought);
    QCOMPARE(bought->dateFormat(), 3);
    QVERIFY(bought->forceDateTimeConv());

    auto *price = qobject_cast<MaskLayoutFieldCotationData *>(mask->item(QStringLiteral("price")));
    QVERIFY(price);
    QCOMPARE(price->defaultCurrency(), QStringLiteral("USD"));
    QCOMPARE(price->historicFrequency(), 1);

    auto *cover = qobject_cast<MaskLayoutFieldImageData *>(mask->item(QStringLiteral("cover")));
    QVERIFY(cover);
    QCOMPARE(cover->imageSizeMax(), 400);

    auto *deco = qobject_cast<MaskLayoutItemDecoData *>(mask->item(QString()));
    QVERIFY(deco);
    QCOMPARE(deco->opacity, 50);
    QCOMPARE(deco->cornerSize, 10);
    QCOMPARE(deco->borderSize, 3);
    QCOMPARE(deco->borderBlur, 4);
    QCOMPARE(deco->borderColor, QColor(0x10, 0x20, 0x30));
    QVERIFY(deco->hasShadow);
    QVERIFY(!deco->gradient.has_gradient);
    QCOMPARE(deco->gradient.col2, QColor(0x44, 0x55, 0x66));

    QCOMPARE(mask->tabItems().size(), 1);
    MaskLayoutTabItemData *tabs = mask->tabItems().first();
    QCOMPARE(tabs->identifier(), QStringLiteral("@tab_k3"));
    QCOMPARE(tabs->tabs().size(), 2);
    QCOMPARE(tabs->tabs().at(0).tabLabel().text(QStringLiteral("en")), QStringLiteral("Summary"));

    QVERIFY(qobject_cast<MaskLayoutLoanItemData *>(mask->item(QStringLiteral("reserved_loan_borrower"))));
    QVERIFY(qobject_cast<MaskLayoutLoanItemData *>(mask->item(QStringLiteral("reserved_loan_date_end"))));
}

void TestMaskLayoutData::roundTrip()
{
    auto mask = loadAs(QStringLiteral("mask-every-item.xml"), QStringLiteral("books.xml"));
    QVERIFY(mask);
    const QString folder = m_dir.filePath(QStringLiteral("saved"));
    QString error;
    QVERIFY2(mask->saveToFolder(folder, &error), qPrintable(error));
    const QString file = folder + QStringLiteral("/books.xml");
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY(text.startsWith("<?xml version"));
    QVERIFY(text.contains("UTF-8"));
    QVERIFY(text.contains("<mask>"));
    QVERIFY(text.contains("<OBJECT class=\"MaskLayoutTabItemData\">"));

    MaskLayoutData again;
    QVERIFY(again.load(file, &error));
    QCOMPARE(again.name(), QStringLiteral("books"));
    QCOMPARE(again.toXml(QStringLiteral("dump"), false, false), mask->toXml(QStringLiteral("dump"), false, false));
    QVERIFY(again == *mask);
}

void TestMaskLayoutData::tableDefinition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<int>("relevance");
    QTest::addColumn<QString>("label");

    struct Row {
        const char *name;
        int type;
        bool indexed;
        int relevance;
        const char *label;
    };
    const Row rows[] = {{"ean", 2, false, -1, "EAN"},
                        {"cover", 6, false, 0, "cover"},
                        {"title", 2, true, 1, "Title"},
                        {"bought", 4, false, 2, "Bought"},
                        {"price", 2, false, 2, "Price"},
                        {"price___cotation_historic", 2, false, 2, "Cotation historic"},
                        {"pages", 1, false, 3, "Pages"},
                        {"rating", 0, false, 4, "Rating"},
                        {"read", 0, false, 5, "Read"},
                        {"reserved_text_tab_summary", 7, false, 7, "Summary"},
                        {"reserved_loan_borrower", 2, true, 8, "Borrower"},
                        {"reserved_loan_enabled", 0, false, 8, "Loan"},
                        {"reserved_loan_date_start", 3, false, 8, "Loan start"},
                        {"reserved_loan_date_end", 3, false, 8, "Loan end"},
                        {"reserved_web_import_source", 2, true, 0, "Web source"},
                        {"reserved_web_import_id", 2, true, 0, "Web ID"},
                        {"reserved_date_creation", 4, true, 0, "Creation date"},
                        {"reserved_date_last_modification", 4, false, 0, "Last modification"},
                        {"reserved_size_attached_files", 0, false, 0, "Attached files"},
                        {"reserved_modified_id", 0, false, 0, "Modification id"}};
    for (const Row &row : rows)
        QTest::newRow(row.name) << row.name << row.type << row.indexed << row.relevance << row.label;
}

void TestMaskLayoutData::tableDefinition()
{
    auto mask = loadAs(QStringLiteral("mask-every-item.xml"), QStringLiteral("books.xml"));
    QVERIFY(mask);
    std::unique_ptr<DBTableData> table(mask->tableDefinition());
    QCOMPARE(table->name(), QStringLiteral("books"));
    QCOMPARE(table->fields().size(), 20);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(bool, indexed);
    QFETCH(int, relevance);
    QFETCH(QString, label);
    const int row = table->fieldNames().indexOf(name);
    const QStringList expectedOrder = [] {
        QStringList names;
        for (const char *n : {"ean",
                              "cover",
                              "title",
                              "bought",
                              "price",
                              "price___cotation_historic",
                              "pages",
                              "rating",
                              "read",
                              "reserved_text_tab_summary",
                              "reserved_loan_borrower",
                              "reserved_loan_enabled",
                              "reserved_loan_date_start",
                              "reserved_loan_date_end",
                              "reserved_web_import_source",
                              "reserved_web_import_id",
                              "reserved_date_creation",
                              "reserved_date_last_modification",
                              "reserved_size_attached_files",
                              "reserved_modified_id"})
            names << QString::fromLatin1(n);
        return names;
    }();
    QCOMPARE(row, expectedOrder.indexOf(name));
    QVERIFY(row >= 0);
    const DBTableFieldData field = table->fields().at(row);
    QCOMPARE(field.type(), type);
    QCOMPARE(field.isIndexed(), indexed);
    QCOMPARE(field.relevance(), relevance);
    QCOMPARE(field.label(), label);
    QCOMPARE(field.maskItem() != nullptr,
             !name.startsWith("reserved_") || name.startsWith("reserved_loan") || name.startsWith("reserved_text_tab"));
}

void TestMaskLayoutData::tableDefinitionOfEmptyMask()
{
    MaskLayoutData mask;
    mask.setName(QStringLiteral("Empty"));
    std::unique_ptr<DBTableData> table(mask.tableDefinition());
    QCOMPARE(table->name(), QStringLiteral("empty"));
    QCOMPARE(table->fieldNames(),
             (QStringList{"reserved_web_import_source", "reserved_web_import_id", "reserved_date_creation",
                          "reserved_date_last_modification", "reserved_size_attached_files", "reserved_modified_id"}));
}

void TestMaskLayoutData::columnsOfUnplacedItems()
{
    MaskLayoutData mask;
    for (int placement : {-1, -5, 0}) {
        auto *item = new MaskLayoutFieldNumberData;
        item->setFieldCode(QStringLiteral("n%1").arg(-placement));
        item->setPlacement(placement);
        item->setRelevance(4);
        mask.appendItem(item);
    }
    auto *twin = new MaskLayoutFieldNumberData;
    twin->setFieldCode(QStringLiteral("n0"));
    mask.appendItem(twin);
    const QVector<DBTableFieldData> columns = mask.columns();
    QCOMPARE(columns.size(), 4);
    QCOMPARE(columns.at(0).relevance(), -1);
    QCOMPARE(columns.at(1).relevance(), 4);
    QCOMPARE(columns.at(2).relevance(), 4);
    std::unique_ptr<DBTableData> table(mask.tableDefinition());
    QCOMPARE(table->fieldNames().count(QStringLiteral("n0")), 1);
}

void TestMaskLayoutData::lookups()
{
    MaskLayoutData mask;
    auto *deco = new MaskLayoutItemDecoData;
    auto *first = new MaskLayoutFieldNumberData;
    first->setFieldCode(QStringLiteral("code"));
    auto *second = new MaskLayoutFieldStringData;
    second->setFieldCode(QStringLiteral("code"));
    mask.appendItem(deco);
    mask.appendItem(first);
    mask.appendItem(second);
    QCOMPARE(mask.item(QStringLiteral("code")), first);
    QCOMPARE(mask.itemsByCode().value(QStringLiteral("code")), second);
    QCOMPARE(mask.item(QString()), deco);
    QVERIFY(!mask.item(QStringLiteral("Code")));
    QVERIFY(!mask.item(QStringLiteral("reserved_loan_borrower")));
    mask.setDescriptionField(QStringLiteral("code"));
    QCOMPARE(mask.effectiveDescriptionField(), QStringLiteral("code"));
    mask.clearItems();
    QVERIFY(mask.effectiveDescriptionField().isEmpty());
    QCOMPARE(mask.descriptionField(), QStringLiteral("code"));
}

void TestMaskLayoutData::tabsAndLoan()
{
    auto mask = loadAs(QStringLiteral("mask-tabs-loan.xml"), QStringLiteral("notes.xml"));
    QVERIFY(mask);
    QCOMPARE(mask->tabItems().size(), 2);
    QVERIFY(mask->hasFilesTab());
    QVERIFY(!mask->hasGalleryTab());
    QCOMPARE(mask->tabFieldCodes(), (QStringList{"notes", "review"}));
    QCOMPARE(mask->tabItems().at(0)->identifier(), QStringLiteral("@tab_first"));
    QVERIFY(!mask->tabItems().at(1)->tabId().isEmpty());
    QVERIFY(mask->fieldItems(true).isEmpty());
    for (const char *column :
         {"reserved_loan_borrower", "reserved_loan_enabled", "reserved_loan_date_start", "reserved_loan_date_end"})
        QVERIFY(qobject_cast<MaskLayoutLoanItemData *>(mask->item(QString::fromLatin1(column))));
    std::unique_ptr<DBTableData> table(mask->tableDefinition());
    QCOMPARE(table->fieldNames().mid(0, 6),
             (QStringList{"reserved_text_tab_review", "reserved_text_tab_notes", "reserved_loan_borrower",
                          "reserved_loan_enabled", "reserved_loan_date_start", "reserved_loan_date_end"}));
    QCOMPARE(table->fieldNames().count(QStringLiteral("reserved_text_tab_notes")), 1);
    QVERIFY(table->hasLoanFields());
}

void TestMaskLayoutData::oldForms()
{
    auto mask = loadAs(QStringLiteral("mask-old-forms.xml"), QStringLiteral("old.xml"));
    QVERIFY(mask);
    // The value rating without code, the unknown class and the stray element are gone.
    QCOMPARE(mask->items().size(), 2);
    auto *authors = qobject_cast<MaskLayoutFieldStringData *>(mask->items().at(0));
    QVERIFY(authors);
    QCOMPARE(authors->fieldLabel().text(QStringLiteral("fr")), QStringLiteral("Auteurs"));
    QVERIFY(authors->isMultivalued());
    QCOMPARE(mask->items().at(1)->fieldCode(), QStringLiteral("price"));
}

void TestMaskLayoutData::refusedFiles_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong root") << "mask-wrong-root.xml"
                                << "books.xml"
                                << "No root element node or nodeName mismatch";
    QTest::newRow("not xml") << "mask-not-xml.xml"
                             << "books.xml"
                             << "can't be read";
    QTest::newRow("unsafe field code") << "mask-unsafe-field-code.xml"
                                       << "books.xml"
                                       << "DROP TABLE";
    QTest::newRow("unsafe tab code") << "mask-unsafe-tab-code.xml"
                                     << "books.xml"
                                     << "../notes";
    QTest::newRow("unsafe completion source") << "mask-unsafe-completion-source.xml"
                                              << "books.xml"
                                              << "(SELECT 1)/x";
    QTest::newRow("field without a code") << "mask-field-without-code.xml"
                                          << "books.xml"
                                          << "a field without a field code";
    QTest::newRow("field code of the record id") << "mask-field-code-id.xml"
                                                 << "books.xml"
                                                 << "the program keeps for the record's own number";
    QTest::newRow("field code of a reserved column") << "mask-field-code-reserved.xml"
                                                     << "books.xml"
                                                     << "'reserved_trash_tag'";
    QTest::newRow("unsafe mask name") << "mask-every-item.xml"
                                      << "my books.xml"
                                      << "can't name a table";
    QTest::newRow("capital in a field code") << "mask-field-code-capital.xml"
                                             << "books.xml"
                                             << "capital 'É': names are used exactly as they are written";
    QTest::newRow("mask named as sqlite's own") << "mask-old-forms.xml"
                                                << "sqlite_books.xml"
                                                << "'sqlite_'";
    QTest::newRow("mask named as an index") << "mask-old-forms.xml"
                                            << "idx_books.xml"
                                            << "indexes of its tables";
    QTest::newRow("mask named as a rebuild copy") << "mask-old-forms.xml"
                                                  << "books_backup.xml"
                                                  << "while it rebuilds a table";
    QTest::newRow("mask named as a system table") << "mask-old-forms.xml"
                                                  << "quelv_system_x.xml"
                                                  << "its own tables";
    QTest::newRow("mask name too long for a file") << "mask-old-forms.xml" << QString(101, QChar(0xE9)) + ".xml"
                                                   << "too long";
    QTest::newRow("entity opening elements, used 3,000 times") << "../xmlmapping/doctype-entity-nesting.xml"
                                                               << "books.xml"
                                                               << "The file 'books.xml' declares an entity on line 2.";
}

void TestMaskLayoutData::refusedFiles()
{
    QFETCH(QString, fixture);
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    QString error;
    QVERIFY(!loadAs(fixture, fileName, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(error.contains(fileName));
}

// A crafted mask nesting 25,000 elements inside an item crashed the DOM builder.
void TestMaskLayoutData::deepFileRefused()
{
    const QByteArray xml = QByteArray("<?xml version='1.0' encoding='UTF-8'?><mask><items>"
                                      "<OBJECT class='MaskLayoutFieldStringData'><field_code val='title'/>") +
                           QByteArray("<e>").repeated(25000) + QByteArray("</e>").repeated(25000) +
                           QByteArray("</OBJECT></items></mask>");
    const QString path = m_dir.filePath(QStringLiteral("deep.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    MaskLayoutData mask;
    QString error;
    QVERIFY(!mask.load(path, &error));
    QCOMPARE(error, QStringLiteral("The mask file 'deep.xml' can't be read: The file 'deep.xml' nests its elements "
                                   "deeper than 256 levels."));
    QVERIFY(mask.items().isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), xml);
}

void TestMaskLayoutData::nameFromFileName()
{
    // Names SQL reserves or that start with a digit stay valid: the SQL builders quote them.
    // Accented capitals are lower-cased too; the name is then compared exactly.
    for (const QString file : {"Books.xml", "order.xml", "2024_comics.xml", "group.backup.xml", "Bibliothèque.xml",
                               "作者.xml", "ÉDITEURS.xml"}) {
        QString error;
        auto mask = loadAs(QStringLiteral("mask-old-forms.xml"), file, &error);
        QVERIFY2(mask, qPrintable(file + ": " + error));
        QCOMPARE(mask->name(), file.section('.', 0, 0).toLower());
    }
    QString accentedError;
    auto accented =
        loadAs(QStringLiteral("mask-accented-codes.xml"), QStringLiteral("bibliothèque.xml"), &accentedError);
    QVERIFY2(accented, qPrintable(accentedError));
    QCOMPARE(accented->items().at(0)->fieldCode(), QStringLiteral("pagés"));
    auto mask = loadAs(QStringLiteral("mask-old-forms.xml"), QStringLiteral("Books.xml"));
    const QString folder = m_dir.filePath(QStringLiteral("case"));
    QVERIFY(mask->saveToFolder(folder));
    QVERIFY(QFile::exists(folder + QStringLiteral("/books.xml")));

    // In its own folder the other spelling gives way to the saved file; a mask saved under
    // another name (a copy) leaves the file it came from in place.
    auto books = loadAs(QStringLiteral("mask-old-forms.xml"), QStringLiteral("Books.xml"));
    QVERIFY(books->saveToFolder(m_dir.path()));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("Books.xml"))));
    books->setName(QStringLiteral("films"));
    QVERIFY(books->saveToFolder(m_dir.path()));
    QVERIFY(QFileInfo::exists(m_dir.filePath(QStringLiteral("books.xml"))));
    QVERIFY(QFileInfo::exists(m_dir.filePath(QStringLiteral("films.xml"))));
}

void TestMaskLayoutData::failedSaveIsReported()
{
    MaskLayoutData mask;
    mask.setName(QStringLiteral("books"));
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    QVERIFY(!mask.saveToFolder(blocker + QStringLiteral("/mask"), &error));
    QVERIFY(!error.isEmpty());

    mask.setName(QStringLiteral("../escape"));
    QVERIFY(!mask.saveToFolder(m_dir.path(), &error));
    QVERIFY(error.contains(QStringLiteral("can't name a table")));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("../escape.xml"))));
}

void TestMaskLayoutData::failedWriteKeepsTheOldFile()
{
    // Tests run as root, so the write is made to fail by a file size limit.
    const QString folder = m_dir.filePath(QStringLiteral("limited"));
    MaskLayoutData small;
    small.setName(QStringLiteral("books"));
    QVERIFY(small.saveToFolder(folder));
    QFile file(folder + QStringLiteral("/books.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    auto big = loadAs(QStringLiteral("mask-every-item.xml"), QStringLiteral("books.xml"));
    QVERIFY(big);
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    limited.rlim_cur = before.size() + 100;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool saved = big->saveToFolder(folder, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

QTEST_MAIN(TestMaskLayoutData)
#include "tst_masklayoutdata.moc"
