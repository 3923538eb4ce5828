// The properties of a whole mask: the size of its pages, its theme, its description field, its
// default category sorting and its thematic, on the masks of a collection folder with the
// designer open on the mask edited.
#include "applicationsettings.h"
#include "designerfixture.h"
#include "dialoganswerer.h"
#include "imagelibraryfixture.h"
#include "imagewidgetpicker.h"
#include "maskgeneralpropertiesdialog.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "modaldriver.h"
#include "pickercolorwidget.h"
#include "pickergradientwidget.h"
#include "testsupport.h"
#include "ui_masklayoutwysiwygwidget.h"
#include "wysidatacommon.h"
#include "wysiwygcomponent.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

using namespace DesignerTest;

namespace
{

// Picks the row in the combo box's list as a user does.
void chooseRow(QComboBox *combo, int row)
{
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex index = combo->model()->index(row, 0);
    list->scrollTo(index);
    const QRect rect = list->visualRect(index).intersected(list->viewport()->rect());
    QVERIFY(!rect.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTRY_VERIFY(!list->isVisible());
}

void choose(QComboBox *combo, const QVariant &data)
{
    const int row = combo->findData(data);
    QVERIFY2(row >= 0, qPrintable(data.toString()));
    chooseRow(combo, row);
}

template <class Widget> Widget *child(QWidget *dialog, const char *name)
{
    auto *widget = dialog->findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qWarning("no %s", name);
    return widget;
}

void press(QWidget *dialog, QDialogButtonBox::StandardButton button)
{
    QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(button), Qt::LeftButton);
}

QStringList texts(const QComboBox *combo)
{
    QStringList result;
    for (int i = 0; i < combo->count(); ++i)
        result << combo->itemText(i);
    return result;
}

// The books edited, with a text field on no page, and masks of the other thematics: the films'
// and tapes' titles in the order of their table names, the music's against it.
void writeCollection(DesignerFixture &fixture, const std::function<void(MaskLayoutData &)> &edit = {})
{
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    books->setThematic(QStringLiteral("book"));
    books->setSize(QSize(500, 400));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(20, 20, 150, 50), QStringLiteral("Title"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("author"), 0, QRect(20, 90, 150, 50),
                                   QStringLiteral("Author"));
    add<MaskLayoutFieldNumberData>(*books, QStringLiteral("year"), 1, QRect(20, 20, 150, 50), QStringLiteral("Year"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("notes"), -1, QRect(20, 160, 150, 50),
                                   QStringLiteral("Notes"));
    if (edit)
        edit(*books);
    fixture.writeMask(*books);
    const QList<QStringList> others{{"cinema", "Films", "video"},
                                    {"tapes", "Videos", "video"},
                                    {"discs", "Vinyls", "music"},
                                    {"radio", "Broadcasts", "music"},
                                    {"stamps", "Stamps", ""}};
    for (const QStringList &other : others) {
        auto made = mask(other.at(0), other.at(1));
        made->setThematic(other.at(2));
        fixture.writeMask(*made);
    }
    // The table definitions, as the structure check makes them when the collection opens.
    fixture.collection.factory()->reloadTables(&fixture.masks);
}

// The copy of the books that a dialog edits, as the designer hands it its working mask.
std::unique_ptr<MaskLayoutData> booksCopy(DesignerFixture &fixture)
{
    auto copy = std::make_unique<MaskLayoutData>();
    copy->copyFrom(fixture.masks.mask(QStringLiteral("books")));
    copy->setName(QStringLiteral("books"));
    return copy;
}

} // namespace

class TestMaskGeneralPropertiesDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void pageSize_data();
    void pageSize();
    void fonts_data();
    void fonts();
    void pickersWriteOnAcceptance_data();
    void pickersWriteOnAcceptance();
    void thematicQuestion_data();
    void thematicQuestion();
    void descriptionField_data();
    void descriptionField();
    void categoryLabel_data();
    void categoryLabel();
    void categorySortingStaysWhenCancelled();
    void fromTheDesigner_data();
    void fromTheDesigner();
    void designerWithEveryKind();

private:
    QTranslator m_catalogue;
    std::unique_ptr<DesignerFixture> m_fixture;
    std::unique_ptr<ImageLibraryFixture> m_files;
    std::unique_ptr<MaskLayoutWysiwygWidget> m_designer;
    std::unique_ptr<DialogAnswerer> m_answers;
};

void TestMaskGeneralPropertiesDialog::initTestCase()
{
    QVERIFY(m_catalogue.load(ApplicationSettings::instance()->dataFolderPath() +
                             QStringLiteral("languages/tarvisk_en.qm")));
    QCoreApplication::installTranslator(&m_catalogue);
}

void TestMaskGeneralPropertiesDialog::init()
{
    m_files = std::make_unique<ImageLibraryFixture>();
    m_files->writeLibrary();
    m_fixture = std::make_unique<DesignerFixture>();
    m_fixture->controller.libraryFolder = m_files->library;
    m_fixture->controller.imagesFolder = m_files->uiImages;
    m_answers = std::make_unique<DialogAnswerer>();
}

void TestMaskGeneralPropertiesDialog::cleanup()
{
    m_designer.reset();
    m_answers.reset();
    m_fixture.reset();
    m_files.reset();
}

void TestMaskGeneralPropertiesDialog::form()
{
    writeCollection(*m_fixture, [](MaskLayoutData &books) {
        books.theme().bg_image = QStringLiteral(":tarvisk/generic/bg_mask/back.png");
        books.defaultCategorySorting().setCategories({"author", "year"});
    });
    m_designer = m_fixture->open(QStringLiteral("books"));
    auto copy = booksCopy(*m_fixture);
    MaskGeneralPropertiesDialog dialog(m_designer.get(), &m_fixture->controller, copy.get(), m_designer.get());
    QCOMPARE(dialog.size(), QSize(753, 638));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    auto *tabs = child<QTabWidget>(&dialog, "tabWidget");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Layout and colors"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Advanced"));
    // The French texts of the form read in English through the catalogue.
    QVERIFY(child<QLabel>(&dialog, "label_8")->text().startsWith(QStringLiteral("lets you choose")));
    QCOMPARE(child<QLabel>(&dialog, "label_category_sorting")->text(), QStringLiteral("Category sorting"));
    QVERIFY(!child<QToolButton>(&dialog, "bt_category_sorting")->icon().isNull());
    auto *image = child<ImageWidgetPicker>(&dialog, "bg_image");
    QCOMPARE(image->kind(), 1);
    QCOMPARE(image->shownPixmap().size(), QSize(40, 30));
    auto *sizes = child<QComboBox>(&dialog, "field_label_font_size");
    QCOMPARE(sizes->count(), 15);
    QCOMPARE(sizes->itemText(0), QStringLiteral("10"));
    QCOMPARE(sizes->itemData(14).toInt(), 24);
    auto *widths = child<QComboBox>(&dialog, "cb_width");
    QCOMPARE(widths->count(), 36);
    QCOMPARE(widths->itemText(0), QStringLiteral("1000"));
    QCOMPARE(widths->itemData(35).toInt(), 300);
    auto *thematics = child<QComboBox>(&dialog, "cb_thematics");
    QCOMPARE(thematics->itemData(0).toString(), QString());
    QCOMPARE(thematics->currentData().toString(), QStringLiteral("book"));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabForReview(&dialog, QStringLiteral("maskgeneralproperties-layout"));
    tabs->setCurrentIndex(1);
    TestSupport::grabForReview(&dialog, QStringLiteral("maskgeneralproperties-advanced"));
}

void TestMaskGeneralPropertiesDialog::pageSize_data()
{
    QTest::addColumn<QSize>("stored");
    // The width and height chosen in the lists, 0 for none.
    QTest::addColumn<QSize>("chosen");
    QTest::addColumn<QString>("shownWidth");
    QTest::addColumn<QString>("shownHeight");
    QTest::addColumn<QSize>("written");

    QTest::newRow("offered sizes shown") << QSize(500, 400) << QSize() << "500"
                                         << "400" << QSize(500, 400);
    QTest::newRow("a width off the steps is kept") << QSize(510, 400) << QSize() << ""
                                                   << "400" << QSize(510, 400);
    QTest::newRow("off the steps, then chosen") << QSize(510, 400) << QSize(700, 0) << "700"
                                                << "400" << QSize(700, 400);
    QTest::newRow("both chosen") << QSize(500, 400) << QSize(1000, 300) << "1000"
                                 << "300" << QSize(1000, 300);
}

void TestMaskGeneralPropertiesDialog::pageSize()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, chosen);
    QFETCH(QString, shownWidth);
    QFETCH(QString, shownHeight);
    QFETCH(QSize, written);
    writeCollection(*m_fixture, [stored](MaskLayoutData &books) { books.setSize(stored); });
    m_designer = m_fixture->open(QStringLiteral("books"));
    auto copy = booksCopy(*m_fixture);
    MaskGeneralPropertiesDialog dialog(m_designer.get(), &m_fixture->controller, copy.get(), m_designer.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *width = child<QComboBox>(&dialog, "cb_width");
    auto *height = child<QComboBox>(&dialog, "cb_height");
    if (chosen.width() > 0)
        choose(width, chosen.width());
    if (chosen.height() > 0)
        choose(height, chosen.height());
    QCOMPARE(width->currentIndex() >= 0 ? width->currentText() : QString(), shownWidth);
    QCOMPARE(height->currentText(), shownHeight);
    // Nothing reaches the mask before OK.
    QCOMPARE(copy->size(), stored);
    press(&dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(copy->size(), written);
}

void TestMaskGeneralPropertiesDialog::fonts_data()
{
    QTest::addColumn<int>("storedSize");
    QTest::addColumn<QString>("storedFamily");
    // The size and family the user picks for the labels; 0 and empty for none.
    QTest::addColumn<int>("chosenSize");
    QTest::addColumn<QString>("chosenFamily");
    QTest::addColumn<int>("writtenSize");
    QTest::addColumn<QString>("writtenFamily");

    QTest::newRow("kept") << 11 << "Arial" << 0 << "" << 11 << "Arial";
    QTest::newRow("size below the list kept") << 9 << "Arial" << 0 << "" << 9 << "Arial";
    QTest::newRow("size above the list kept") << 30 << "Arial" << 0 << "" << 30 << "Arial";
    QTest::newRow("size below the list, then chosen") << 9 << "Arial" << 14 << "" << 14 << "Arial";
    QTest::newRow("family chosen") << 11 << "Arial" << 0 << "DejaVu Serif" << 11 << "DejaVu Serif";
    QTest::newRow("unknown family kept") << 11 << "No Such Family" << 0 << "" << 11 << "No Such Family";
}

void TestMaskGeneralPropertiesDialog::fonts()
{
    QFETCH(int, storedSize);
    QFETCH(QString, storedFamily);
    QFETCH(int, chosenSize);
    QFETCH(QString, chosenFamily);
    QFETCH(int, writtenSize);
    QFETCH(QString, writtenFamily);
    writeCollection(*m_fixture, [&](MaskLayoutData &books) {
        books.theme().font_size_label = storedSize;
        books.theme().font_family_label = storedFamily;
        books.theme().font_size_field_value = 16;
        books.theme().font_family_field_value = QStringLiteral("DejaVu Sans");
    });
    m_designer = m_fixture->open(QStringLiteral("books"));
    auto copy = booksCopy(*m_fixture);
    MaskGeneralPropertiesDialog dialog(m_designer.get(), &m_fixture->controller, copy.get(), m_designer.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *size = child<QComboBox>(&dialog, "field_label_font_size");
    auto *family = child<QFontComboBox>(&dialog, "field_label_font_family");
    const bool listed = storedSize >= 10 && storedSize <= 24;
    QCOMPARE(size->currentIndex() >= 0, listed);
    if (listed)
        QCOMPARE(size->currentData().toInt(), storedSize);
    QCOMPARE(child<QComboBox>(&dialog, "field_value_font_size")->currentData().toInt(), 16);
    QCOMPARE(child<QFontComboBox>(&dialog, "field_value_font_family")->currentFont().family(),
             QStringLiteral("DejaVu Sans"));
    if (chosenSize > 0)
        choose(size, chosenSize);
    if (!chosenFamily.isEmpty())
        chooseRow(family, family->findText(chosenFamily));
    press(&dialog, QDialogButtonBox::Ok);
    QCOMPARE(copy->theme().font_size_label, writtenSize);
    QCOMPARE(copy->theme().font_family_label, writtenFamily);
    QCOMPARE(copy->theme().font_size_field_value, 16);
    QCOMPARE(copy->theme().font_family_field_value, QStringLiteral("DejaVu Sans"));
}

void TestMaskGeneralPropertiesDialog::pickersWriteOnAcceptance_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestMaskGeneralPropertiesDialog::pickersWriteOnAcceptance()
{
    QFETCH(bool, ok);
    writeCollection(*m_fixture);
    m_designer = m_fixture->open(QStringLiteral("books"));
    auto copy = booksCopy(*m_fixture);
    const QString before = copy->toXml(QStringLiteral("mask"), false, true);
    MaskGeneralPropertiesDialog dialog(m_designer.get(), &m_fixture->controller, copy.get(), m_designer.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QPair<const char *, QColor MaskLayoutTheme::*>> pickers{
        {"color_bg_field", &MaskLayoutTheme::col_bg_field},
        {"color_title_field", &MaskLayoutTheme::col_text_label_field},
        {"color_value_field", &MaskLayoutTheme::col_text_value_field},
        {"color_border_field", &MaskLayoutTheme::col_border_field},
        {"color_glossy_field", &MaskLayoutTheme::col_glossy_field},
    };
    for (int i = 0; i < pickers.size(); ++i) {
        m_answers->queueColor(QColor(10 + 40 * i, 200 - 30 * i, 90));
        QTest::mouseClick(child<PickerColorWidget>(&dialog, pickers.at(i).first), Qt::LeftButton);
    }
    QCOMPARE(m_answers->colorRequests().size(), pickers.size());
    ModalDriver picker;
    picker.queue([](QWidget *library) {
        auto *list = library->findChild<QListWidget *>(QStringLiteral("listWidget"));
        QCOMPARE(list->count(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        ModalDriver::clickOk(library);
    });
    QTest::mouseClick(child<ImageWidgetPicker>(&dialog, "bg_image"), Qt::LeftButton);
    QCOMPARE(picker.seen(), QStringList{"ImagePickerDialog"});
    // The pickers write into the dialog's copy of the theme, not into the mask.
    QCOMPARE(copy->toXml(QStringLiteral("mask"), false, true), before);

    press(&dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    if (!ok) {
        QCOMPARE(copy->toXml(QStringLiteral("mask"), false, true), before);
        return;
    }
    for (int i = 0; i < pickers.size(); ++i)
        QCOMPARE(copy->theme().*pickers.at(i).second, QColor(10 + 40 * i, 200 - 30 * i, 90));
    QCOMPARE(copy->theme().bg_image, QStringLiteral(":tarvisk/generic/bg_mask/back.png"));
    QCOMPARE(copy->thematic(), QStringLiteral("book"));
    QCOMPARE(copy->size(), QSize(500, 400));
}

void TestMaskGeneralPropertiesDialog::thematicQuestion_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("yes");
    // The question's last line; empty when it has none.
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<QString>("written");

    QTest::newRow("two masks, No") << "video" << false
                                   << "Masks 'Films ,Videos' are already associated with this thematic"
                                   << "book";
    QTest::newRow("two masks, Yes") << "video" << true
                                    << "Masks 'Films ,Videos' are already associated with this thematic"
                                    << "video";
    QTest::newRow("titles in the order of the tables")
        << "music" << true << "Masks 'Vinyls ,Broadcasts' are already associated with this thematic"
        << "music";
    QTest::newRow("no thematic lists the masks without")
        << "" << true << "Mask 'Stamps' is already associated with this thematic"
        << "";
    QTest::newRow("the same thematic asks again")
        << "book" << false << "Mask 'Books' is already associated with this thematic"
        << "book";
    QTest::newRow("a thematic of no mask") << "wine" << true << ""
                                           << "wine";
}

void TestMaskGeneralPropertiesDialog::thematicQuestion()
{
    QFETCH(QString, chosen);
    QFETCH(bool, yes);
    QFETCH(QString, lastLine);
    QFETCH(QString, written);
    writeCollection(*m_fixture);
    m_designer = m_fixture->open(QStringLiteral("books"));
    auto copy = booksCopy(*m_fixture);
    MaskGeneralPropertiesDialog dialog(m_designer.get(), &m_fixture->controller, copy.get(), m_designer.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *thematics = child<QComboBox>(&dialog, "cb_thematics");
    m_answers->queueButton(yes ? QMessageBox::Yes : QMessageBox::No);
    choose(thematics, chosen);

    QCOMPARE(m_answers->messages().size(), 1);
    const DialogSeam::MessageRequest question = m_answers->messages().first();
    QCOMPARE(question.kind, DialogSeam::MessageKind::Warning);
    QCOMPARE(question.title, QString());
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.defaultButton, QMessageBox::No);
    const QString first = QStringLiteral(
        "Are you sure you want to change thematic\nThis can affect import/export and online database info retrieving");
    QCOMPARE(question.text, lastLine.isEmpty() ? first : first + QStringLiteral("\n\n") + lastLine);
    // No puts the thematic kept so far back in the list.
    QCOMPARE(thematics->currentData().toString(), yes ? chosen : QStringLiteral("book"));
    QCOMPARE(copy->thematic(), QStringLiteral("book"));
    press(&dialog, QDialogButtonBox::Ok);
    QCOMPARE(copy->thematic(), written);
}

void TestMaskGeneralPropertiesDialog::descriptionField_data()
{
    QTest::addColumn<QString>("stored");
    // The code picked in the list; "-" for no pick.
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");

    QTest::newRow("placed field kept") << "author"
                                       << "-"
                                       << "Author"
                                       << "author";
    QTest::newRow("placed field, another picked") << "author"
                                                  << "year"
                                                  << "Year"
                                                  << "year";
    QTest::newRow("unplaced field kept") << "notes"
                                         << "-"
                                         << ""
                                         << "notes";
    QTest::newRow("unplaced field, another picked") << "notes"
                                                    << "title"
                                                    << "Title"
                                                    << "title";
    QTest::newRow("unplaced field, the empty entry picked") << "notes"
                                                            << ""
                                                            << ""
                                                            << "";
    QTest::newRow("none") << ""
                          << "-"
                          << ""
                          << "";
}

void TestMaskGeneralPropertiesDialog::descriptionField()
{
    QFETCH(QString, stored);
    QFETCH(QString, picked);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    writeCollection(*m_fixture, [stored](MaskLayoutData &books) { books.setDescriptionField(stored); });
    m_designer = m_fixture->open(QStringLiteral("books"));
    auto copy = booksCopy(*m_fixture);
    MaskGeneralPropertiesDialog dialog(m_designer.get(), &m_fixture->controller, copy.get(), m_designer.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    child<QTabWidget>(&dialog, "tabWidget")->setCurrentIndex(1);
    auto *fields = child<QComboBox>(&dialog, "cb_description_field");
    // The texts, numbers and dates on the pages, page by page, after an empty entry.
    QStringList offered = texts(fields);
    QCOMPARE(offered.takeLast(), QStringLiteral("Year"));
    offered.sort();
    QCOMPARE(offered, (QStringList{"", "Author", "Title"}));
    if (picked != QLatin1String("-"))
        choose(fields, picked);
    QCOMPARE(fields->currentText(), shown);
    press(&dialog, QDialogButtonBox::Ok);
    QCOMPARE(copy->descriptionField(), written);
}

void TestMaskGeneralPropertiesDialog::categoryLabel_data()
{
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<QString>("label");

    QTest::newRow("none") << QStringList() << false << "No sorting categories";
    QTest::newRow("two fields") << QStringList{"author", "year"} << false << "( Author, Year )";
    QTest::newRow("a vanished field left out") << QStringList{"gone", "year"} << false << "( Year )";
    QTest::newRow("only vanished fields") << QStringList{"gone"} << false << "No sorting categories";
    QTest::newRow("after a save in the designer") << QStringList{"author", "year"} << true << "( Author, Year )";
}

void TestMaskGeneralPropertiesDialog::categoryLabel()
{
    QFETCH(QStringList, categories);
    QFETCH(bool, savedBefore);
    QFETCH(QString, label);
    writeCollection(*m_fixture,
                    [categories](MaskLayoutData &books) { books.defaultCategorySorting().setCategories(categories); });
    m_designer = m_fixture->open(QStringLiteral("books"));
    if (savedBefore) {
        // A save reads the masks again: the table's fields lose the items they came from.
        m_designer->setModified(true);
        QVERIFY(m_designer->saveMask());
    }
    auto copy = booksCopy(*m_fixture);
    MaskGeneralPropertiesDialog dialog(m_designer.get(), &m_fixture->controller, copy.get(), m_designer.get());
    QCOMPARE(child<QLabel>(&dialog, "label_sorting_categories")->text(), label);
}

// The sorting accepted in its own dialog is in the mask at once: cancelling the properties keeps
// it, the designer counts it as a change and asks on Close, and the file gets it.
void TestMaskGeneralPropertiesDialog::categorySortingStaysWhenCancelled()
{
    writeCollection(*m_fixture);
    m_designer = m_fixture->open(QStringLiteral("books"));
    QVERIFY(!m_designer->isModified());
    ModalDriver modals;
    QString shownLabel;
    modals.queue([&shownLabel](QWidget *dialog) {
        QVERIFY(qobject_cast<MaskGeneralPropertiesDialog *>(dialog));
        // The sorting dialog runs its own loop: it is answered by a driver of its own, and this
        // dialog is cancelled once the button's click has returned.
        ModalDriver sorting;
        // This dialog is the top one again before the sorting dialog's loop has returned.
        sorting.ignore(QStringLiteral("MaskGeneralPropertiesDialog"));
        sorting.queue([](QWidget *categories) {
            auto *first = categories->findChild<QComboBox *>(QStringLiteral("cb_categorized_field_0"));
            QVERIFY(first);
            choose(first, QStringLiteral("author"));
            ModalDriver::clickOk(categories);
        });
        QTest::mouseClick(child<QToolButton>(dialog, "bt_category_sorting"), Qt::LeftButton);
        QCOMPARE(sorting.seen(), QStringList{"CategorySortingDialog"});
        shownLabel = child<QLabel>(dialog, "label_sorting_categories")->text();
        press(dialog, QDialogButtonBox::Cancel);
    });
    m_designer->form()->aFormGeneralProperties->trigger();
    QCOMPARE(modals.seen(), QStringList{"MaskGeneralPropertiesDialog"});
    QCOMPARE(shownLabel, QStringLiteral("( Author )"));
    QCOMPARE(m_designer->workingMask().defaultCategorySorting().categories(), QStringList{"author"});
    QVERIFY(m_designer->isModified());

    m_answers->queueButton(QMessageBox::Yes);
    QTest::mouseClick(m_designer->form()->buttonBox->button(QDialogButtonBox::Close), Qt::LeftButton);
    QCOMPARE(m_answers->messageTexts(), QStringList{"Do you want to save the changes to the current mask?"});
    QVERIFY(!m_designer->isVisible());
    QCOMPARE(m_fixture->masks.mask(QStringLiteral("books"))->defaultCategorySorting().categories(),
             QStringList{"author"});
}

void TestMaskGeneralPropertiesDialog::fromTheDesigner_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// The window's "General properties": on OK the pages take the new size, the items the theme and
// the pages the background; on Cancel nothing changes.
void TestMaskGeneralPropertiesDialog::fromTheDesigner()
{
    QFETCH(bool, ok);
    writeCollection(*m_fixture);
    m_designer = m_fixture->open(QStringLiteral("books"));
    const QString before = m_designer->workingMask().toXml(QStringLiteral("mask"), false, true);
    const QBrush backgroundBefore = m_designer->pageView(0)->maskScene()->backgroundBrush();
    ModalDriver modals;
    QString title;
    modals.queue([&](QWidget *dialog) {
        title = dialog->windowTitle();
        choose(child<QComboBox>(dialog, "cb_width"), 700);
        choose(child<QComboBox>(dialog, "cb_height"), 600);
        m_answers->queueColor(QColor(250, 240, 200));
        QTest::mouseClick(child<PickerColorWidget>(dialog, "color_bg_field"), Qt::LeftButton);
        ModalDriver picker;
        picker.ignore(QStringLiteral("MaskGeneralPropertiesDialog"));
        picker.queue([](QWidget *library) {
            auto *list = library->findChild<QListWidget *>(QStringLiteral("listWidget"));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(0)).center());
            ModalDriver::clickOk(library);
        });
        QTest::mouseClick(child<ImageWidgetPicker>(dialog, "bg_image"), Qt::LeftButton);
        press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    m_designer->form()->aFormGeneralProperties->trigger();
    QCOMPARE(modals.seen(), QStringList{"MaskGeneralPropertiesDialog"});
    QCOMPARE(title, QStringLiteral("General properties"));
    QCOMPARE(m_designer->isModified(), ok);
    if (!ok) {
        QCOMPARE(m_designer->workingMask().toXml(QStringLiteral("mask"), false, true), before);
        QCOMPARE(m_designer->pageView(0)->maskScene()->workingArea().size(), QSizeF(500, 400));
        QCOMPARE(m_designer->pageView(0)->maskScene()->backgroundBrush(), backgroundBefore);
        return;
    }
    QCOMPARE(m_designer->workingMask().size(), QSize(700, 600));
    QCOMPARE(m_designer->rendererContext()->theme.col_bg_field, QColor(250, 240, 200));
    QCOMPARE(m_designer->rendererContext()->theme.bg_image, QStringLiteral(":tarvisk/generic/bg_mask/back.png"));
    for (int page = 0; page < m_designer->pageCount(); ++page) {
        MaskLayoutWysiwygScene *scene = m_designer->pageView(page)->maskScene();
        QCOMPARE(scene->workingArea().size(), QSizeF(700, 600));
        QCOMPARE(scene->backgroundBrush().texture().size(), QSize(40, 30));
    }
    // A text field's box takes the new fill.
    WysiwygComponent *title_ = m_designer->findComponent(QStringLiteral("title"));
    QVERIFY(title_);
    const QImage page = m_designer->pageView(0)->viewport()->grab().toImage();
    const QPoint inside = m_designer->pageView(0)->mapFromScene(title_->geometry().pos + QPointF(75, 40));
    QCOMPARE(page.pixelColor(inside * page.devicePixelRatio()), QColor(250, 240, 200));
    TestSupport::grabForReview(m_designer.get(), QStringLiteral("maskdesigner-general-properties"));

    // Saved, the mask keeps it all.
    QVERIFY(m_designer->saveMask());
    const MaskLayoutData *saved = m_fixture->masks.mask(QStringLiteral("books"));
    QCOMPARE(saved->size(), QSize(700, 600));
    QCOMPARE(saved->theme().bg_image, QStringLiteral(":tarvisk/generic/bg_mask/back.png"));
}

// A page holding an item of every kind, with the properties' background and field colours: each
// item stands where it was put, inside the page, drawn over the background.
void TestMaskGeneralPropertiesDialog::designerWithEveryKind()
{
    writeCollection(*m_fixture);
    m_designer = m_fixture->open(QStringLiteral("books"));
    m_designer->resize(1100, 760);
    Ui::MaskLayoutWysiwygWidget *form = m_designer->form();
    const QList<QPair<QAction *, QString>> fields{
        {form->aAddString, "Publisher"},  {form->aAddNumber, "Pages"},    {form->aAddDate, "Bought on"},
        {form->aAddImage, "Cover"},       {form->aAddCheckbox, "Signed"}, {form->aAddRank, "Stars"},
        {form->aAddCotation, "Estimate"}, {form->aAddEAN, "Bar code"},
    };
    ModalDriver modals;
    for (const auto &field : fields) {
        answerNewField(modals, field.second);
        field.first->trigger();
    }
    modals.queue([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("leTitle"))->setText(QStringLiteral("Summary"));
        acceptOrCancel(dialog);
    });
    form->aAddTab->trigger();
    form->aAddLoan->trigger();
    form->aAddColorZone->trigger();
    QCOMPARE(m_designer->pageView(0)->maskScene()->components().size(), 2 + fields.size() + 3);

    // Every new item starts at the same place: the user moves each to a place of its own.
    const QStringList keys{"publisher", "pages", "bought_on", "cover", "signed", "stars", "estimate", "bar_code"};
    for (int i = 0; i < keys.size(); ++i) {
        WysiwygComponent *component = m_designer->findComponent(keys.at(i));
        QVERIFY2(component, qPrintable(keys.at(i)));
        const QPointF target(200 + (i % 3) * 170, 20 + (i / 3) * 110);
        move(*m_designer, keys.at(i), (target - component->geometry().pos).toPoint());
    }
    for (WysiwygComponent *component : m_designer->pageView(0)->maskScene()->components()) {
        auto *record = qobject_cast<WysiDataCommon *>(component->data());
        if (!record || !record->itemData())
            continue;
        const QString key = record->itemData()->identifier();
        if (key.startsWith(QLatin1String("@tab")))
            move(*m_designer, key, (QPointF(20, 170) - component->geometry().pos).toPoint());
        else if (key == QLatin1String("@loan"))
            move(*m_designer, key, (QPointF(20, 230) - component->geometry().pos).toPoint());
        else if (key.startsWith(QLatin1String("@")))
            move(*m_designer, key, (QPointF(40, 310) - component->geometry().pos).toPoint());
    }

    modals.queue([this](QWidget *dialog) {
        auto *gradient = child<PickerGradientWidget>(dialog, "gradient_bg_box");
        gradient->setChecked(true);
        m_answers->queueColor(QColor(255, 250, 235));
        QTest::mouseClick(child<PickerColorWidget>(dialog, "color_bg_field"), Qt::LeftButton);
        m_answers->queueColor(QColor(60, 60, 60));
        QTest::mouseClick(child<PickerColorWidget>(dialog, "color_title_field"), Qt::LeftButton);
        press(dialog, QDialogButtonBox::Ok);
    });
    form->aFormGeneralProperties->trigger();
    QVERIFY(m_designer->workingMask().theme().bg_gradient.has_gradient);
    const QRectF page = m_designer->pageView(0)->maskScene()->workingArea();
    for (WysiwygComponent *component : m_designer->pageView(0)->maskScene()->components())
        QVERIFY(page.contains(QRectF(component->geometry().pos, component->geometry().size)));
    TestSupport::grabForReview(m_designer.get(), QStringLiteral("maskdesigner-every-kind"));
}

QTEST_MAIN(TestMaskGeneralPropertiesDialog)
#include "tst_maskgeneralpropertiesdialog.moc"
