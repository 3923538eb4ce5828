// Editing a placed item through its inspector sheet, as a user does: each editor writes its
// key of the item, as one undo step that brings the item back; the fixed choices the sheets
// offer; a stored value that no choice offers.
#include "currencyutil.h"
#include "dateformatutil.h"
#include "dialoganswerer.h"
#include "fieldsheet_cotation.h"
#include "fieldsheet_date.h"
#include "maskdesignertesthost.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "transparencyslider.h"
#include "wysiwygcomponent.h"
#include "wysiwygpropertypanel.h"
#include "wysiwygsheet.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

using namespace MaskDesignerTestItems;

namespace
{

// Reaches from x 40 to 240; unofferedValueKeepsTheCombo places its second item at x 300, clear of
// this one.
const QRect itemRect(40, 40, 200, 120);

std::unique_ptr<MaskLayoutItemData> itemOfKind(const QString &kind)
{
    // The name follows the kind, so "date" gives "date_field". Two items of one kind get the same
    // name, and a test that loads both has to change one.
    return ofKind(kind, itemRect, kind + QStringLiteral("_field"));
}

// Picks the entry of that data in the combo box's pop-up with the mouse.
void choose(QComboBox *combo, const QVariant &data)
{
    // Gives -1 when no entry has this data. The data should have the type the entries carry,
    // number or text; edits() picks the type.
    const int row = combo->findData(data);
    QVERIFY2(row >= 0, qPrintable(data.toString()));
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    // The pop-up may need some time to appear, so this waits and retries instead of checking once.
    QTRY_VERIFY(list->isVisible());
    const QModelIndex index = combo->model()->index(row, combo->modelColumn());
    // A long list is only partly in view: the corner sizes have 33 entries, and 190 is the last.
    // Without scrolling, its rectangle would lie outside the viewport and the click would miss.
    list->scrollTo(index);
    // The middle of the entry's visible part: the pop-up may be narrower than the entries and
    // show the last one cut.
    const QRect rect = list->visualRect(index).intersected(list->viewport()->rect());
    // An empty rectangle means that nothing of the entry can be seen, so there would be no point
    // to click.
    QVERIFY(!rect.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // Choosing an entry closes the pop-up, possibly with a delay; the current row is compared
    // after that.
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->currentIndex(), row);
}

// A click on a check box's indicator, where a user clicks.
void clickCheck(QAbstractButton *box)
{
    // Near the left edge and halfway down. The middle of a wide check box may be empty space
    // beyond its label, where a click does nothing.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(7, box->height() / 2));
}

// Turns the data into text, so lists of numbers and lists of text are compared in the same way; a
// stored 3 and a stored "3" both read "3". The order and the number of entries are kept.
QStringList comboData(const QComboBox *combo)
{
    QStringList data;
    for (int i = 0; i < combo->count(); ++i)
        data << combo->itemData(i).toString();
    return data;
}

} // namespace

class TestInspectorEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void edits_data();
    void edits();
    void choices_data();
    void choices();
    void dateFormatsAsToday();
    void currencyEntries();
    void unofferedValueKeepsTheCombo_data();
    void unofferedValueKeepsTheCombo();
};

void TestInspectorEdits::initTestCase()
{
    // Titles are stored with their language in front, so this is what makes the expected values
    // begin with "en@".
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
    // The format is shared by the whole program, so the date sheets built in the tests start from
    // this one.
    DateFormatUtil::setProgramDateFormat(QStringLiteral("dd/MM/yyyy"));
}

void TestInspectorEdits::cleanupTestCase()
{
    // Undoes the setting of initTestCase, which would otherwise outlive the tests.
    DateFormatUtil::setProgramDateFormat(QString());
}

void TestInspectorEdits::edits_data()
{
    // input: "type:<text>" types at the end of a line edit, "pick:<data>" chooses the combo
    // box entry of that data, "click" clicks a check box, "colour:<name>" answers the colour
    // dialog of a colour button, "page down" presses the key on the opacity slider, "gradient"
    // clicks the gradient's check box.
    QTest::addColumn<QString>("kind");
    // The sheet is looked up by name in the inspector, and the editor by object name inside that
    // sheet. The key and value are what the item has to store after the input.
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // The key is typed after the title already there, so "Date" becomes "Dates". The title rows
    // below rest in the same way on the title the sample item starts with.
    QTest::newRow("date title") << "date"
                                << "InspectorField_date"
                                << "lineEdit"
                                << "type:s"
                                << "field_label"
                                << "en@Dates";
    // The 4 is the code of a date format, not its position; dateFormatsAsToday shows it as the
    // year alone.
    QTest::newRow("date format") << "date"
                                 << "InspectorField_date"
                                 << "cb_date_format"
                                 << "pick:4"
                                 << "date_format"
                                 << "4";
    // One click switches the box on, so the item has to start as not mandatory; edits() fails if
    // the value is already there.
    QTest::newRow("mandatory date") << "date"
                                    << "InspectorField_date"
                                    << "cb_mandatory"
                                    << "click"
                                    << "is_mandatory"
                                    << "true";
    QTest::newRow("number title") << "number"
                                  << "InspectorField_number"
                                  << "lineEdit"
                                  << "type:s"
                                  << "field_label"
                                  << "en@Numbers";
    // The entries of this combo box carry their digit as text, which edits() allows for when it
    // looks up the 3.
    QTest::newRow("precision") << "number"
                               << "InspectorField_number"
                               << "cb_precision"
                               << "pick:3"
                               << "num_precision"
                               << "3";
    // The result is exactly what was typed, so the editor has to start without text.
    QTest::newRow("default number") << "number"
                                    << "InspectorField_number"
                                    << "edit_default_value"
                                    << "type:12"
                                    << "default_value"
                                    << "12";
    // The percent sign is typed like the other characters and stored as it is: nothing is filled
    // in for %1 here.
    QTest::newRow("number pattern") << "number"
                                    << "InspectorField_number"
                                    << "edit_formating"
                                    << "type:%1 pages"
                                    << "formating"
                                    << "%1 pages";
    QTest::newRow("mandatory number") << "number"
                                      << "InspectorField_number"
                                      << "cb_mandatory"
                                      << "click"
                                      << "is_mandatory"
                                      << "true";
    QTest::newRow("barcode title") << "ean"
                                   << "InspectorField_ean"
                                   << "lineEdit"
                                   << "type:13"
                                   << "field_label"
                                   << "en@Barcode13";
    QTest::newRow("mandatory barcode") << "ean"
                                       << "InspectorField_ean"
                                       << "cb_mandatory"
                                       << "click"
                                       << "is_mandatory"
                                       << "true";
    QTest::newRow("value title") << "cotation"
                                 << "InspectorField_cotation"
                                 << "lineEdit"
                                 << "type:s"
                                 << "field_label"
                                 << "en@Values";
    // The data is a currency code, not a number, so edits() looks it up as text.
    QTest::newRow("currency") << "cotation"
                              << "InspectorField_cotation"
                              << "cb_list_currency"
                              << "pick:USD"
                              << "default_currency"
                              << "USD";
    // A currency chosen by its own entry is stored by name. That differs from the first entry of
    // the list, which stands for a field without a currency of its own.
    QTest::newRow("default currency's own entry") << "cotation"
                                                  << "InspectorField_cotation"
                                                  << "cb_list_currency"
                                                  << "pick:EUR"
                                                  << "default_currency"
                                                  << "EUR";
    // The codes jump from 3 to 100, so 100 is the data of the fifth entry and not a row number.
    QTest::newRow("history every time") << "cotation"
                                        << "InspectorField_cotation"
                                        << "cb_historic_frequency"
                                        << "pick:100"
                                        << "historic_frequency"
                                        << "100";
    QTest::newRow("mandatory value") << "cotation"
                                     << "InspectorField_cotation"
                                     << "cb_mandatory"
                                     << "click"
                                     << "is_mandatory"
                                     << "true";
    // Code 1 is the entry "Multivalued" in choices_data().
    QTest::newRow("text kind") << "string"
                               << "InspectorField_string"
                               << "cb_type_string_field"
                               << "pick:1"
                               << "string_field_type"
                               << "1";
    QTest::newRow("text title") << "string"
                                << "InspectorField_string"
                                << "lineEdit"
                                << "type:s"
                                << "field_label"
                                << "en@Titles";
    QTest::newRow("mandatory text") << "string"
                                    << "InspectorField_string"
                                    << "cb_mandatory"
                                    << "click"
                                    << "is_mandatory"
                                    << "true";
    QTest::newRow("completion") << "string"
                                << "InspectorField_string"
                                << "cb_auto_completion"
                                << "click"
                                << "auto_completion"
                                << "true";
    // Text fields store their default under a key of their own; number fields use "default_value".
    QTest::newRow("default text") << "string"
                                  << "InspectorField_string"
                                  << "edit_default_value"
                                  << "type:none"
                                  << "default_string_value"
                                  << "none";
    QTest::newRow("loan title") << "loan"
                                << "InspectorField_loan"
                                << "lineEdit"
                                << "type:s"
                                << "field_label"
                                << "en@Loans";
    QTest::newRow("rating title") << "rank"
                                  << "InspectorField_rank"
                                  << "lineEdit"
                                  << "type:s"
                                  << "field_label"
                                  << "en@Ratings";
    // The -1 is the data of "Original size image", the last entry, and is looked up as a number.
    QTest::newRow("original image size") << "image"
                                         << "InspectorField_image"
                                         << "cb_image_size_limit"
                                         << "pick:-1"
                                         << "img_size_max"
                                         << "-1";
    QTest::newRow("largest image size") << "image"
                                        << "InspectorField_image"
                                        << "cb_image_size_limit"
                                        << "pick:1200"
                                        << "img_size_max"
                                        << "1200";
    QTest::newRow("check box title") << "check"
                                     << "InspectorField_check"
                                     << "lineEdit"
                                     << "type:It"
                                     << "field_label"
                                     << "en@ReadIt";
    // The first size above 10, where the steps of the list grow from one to five.
    QTest::newRow("corner") << "deco"
                            << "InspectorBackground"
                            << "cb_corner"
                            << "pick:15"
                            << "corner_size"
                            << "15";
    // The last of the 33 entries, which choose() has to scroll to.
    QTest::newRow("largest corner") << "deco"
                                    << "InspectorBackground"
                                    << "cb_corner"
                                    << "pick:190"
                                    << "corner_size"
                                    << "190";
    QTest::newRow("border") << "deco"
                            << "InspectorBackground"
                            << "cb_border_size"
                            << "pick:45"
                            << "border_size"
                            << "45";
    QTest::newRow("blur") << "deco"
                          << "InspectorBackground"
                          << "cb_blur"
                          << "pick:20"
                          << "border_blur"
                          << "20";
    QTest::newRow("shadow") << "deco"
                            << "InspectorBackground"
                            << "cb_shadow"
                            << "click"
                            << "has_shadow"
                            << "true";
    // The colour comes from the answered colour dialog and is stored in the same "#rrggbb" form.
    QTest::newRow("border colour") << "deco"
                                   << "InspectorBackground"
                                   << "bt_color_border"
                                   << "colour:#102030"
                                   << "border_color"
                                   << "#102030";
    // A single press moves the slider by one page step, and that has to end at 90.
    QTest::newRow("opacity") << "deco"
                             << "InspectorBackground"
                             << "slider_opacity"
                             << "page down"
                             << "opacity"
                             << "90";
    // The named widget is a container; edits() clicks the check box inside it. The sample item has
    // to start with its gradient on, or the row would fail at the first check.
    QTest::newRow("gradient off") << "deco"
                                  << "InspectorBackground"
                                  << "gradient_bg_box"
                                  << "gradient"
                                  << "has_gradient"
                                  << "false";
    // A tab keeps its title under "tab_label", not under the "field_label" of the fields.
    QTest::newRow("tab title") << "tab"
                               << "InspectorTabItemGeneral"
                               << "lineEdit"
                               << "type:2"
                               << "tab_label"
                               << "en@Notes2";
}

// Loads one item of the kind, selects it, opens the named sheet and works the named editor as the
// input says. The stored value is read before the input, after it and after one undo.
void TestInspectorEdits::edits()
{
    QFETCH(QString, kind);
    QFETCH(QString, sheet);
    QFETCH(QString, editor);
    QFETCH(QString, input);
    QFETCH(QString, key);
    QFETCH(QString, value);

    MaskDesignerTestHost host;
    DialogAnswerer answerer;
    WysiwygComponent *component = host.load(*itemOfKind(kind));
    const QString before = storedValue(itemOf(component), key);
    // Guards the row: if the item already had the expected value, the test would pass without an
    // edit.
    QVERIFY(before != value);
    // The inspector follows the selection, so the sheet is checked for being available after this.
    host.select(component);
    WysiwygInspectorSheet *target = host.view()->inspector()->sheetByName(sheet);
    QVERIFY(target && target->isAvailable());
    // Brings the sheet to the front first, as its editors are then worked with mouse and keyboard.
    QTest::mouseClick(target->button(), Qt::LeftButton);
    QCOMPARE(host.view()->inspector()->currentSheet(), target);
    QWidget *widget = target->findChild<QWidget *>(editor);
    QVERIFY(widget);

    if (input.startsWith(QLatin1String("type:"))) {
        auto *line = qobject_cast<QLineEdit *>(widget);
        // Moves the cursor to the end without selecting, so that the typed text is added and does
        // not replace the title.
        line->end(false);
        // Five characters are skipped, the length of "type:"; "pick:" below is as long, and
        // "colour:" has seven.
        QTest::keyClicks(line, input.mid(5));
    } else if (input.startsWith(QLatin1String("pick:"))) {
        auto *combo = qobject_cast<QComboBox *>(widget);
        const QString data = input.mid(5);
        bool number = false;
        // "4" and "-1" convert and are looked up as numbers, while "USD" does not and stays text.
        const int code = data.toInt(&number);
        // The precision's entries carry their digit as text.
        const bool textData = !number || editor == QLatin1String("cb_precision");
        choose(combo, textData ? QVariant(data) : QVariant(code));
    } else if (input == QLatin1String("click")) {
        clickCheck(qobject_cast<QAbstractButton *>(widget));
    } else if (input.startsWith(QLatin1String("colour:"))) {
        // Queued first, because the click opens the colour dialog straight away.
        answerer.queueColor(QColor(input.mid(7)));
        QTest::mouseClick(widget, Qt::LeftButton);
    } else if (input == QLatin1String("page down")) {
        QTest::keyClick(qobject_cast<TransparencySlider *>(widget)->slider(), Qt::Key_PageDown);
    } else if (input == QLatin1String("gradient")) {
        // The first check box below the container, which has no need of a name here.
        clickCheck(widget->findChild<QCheckBox *>());
    }

    QCOMPARE(storedValue(itemOf(component), key), value);
    // One step for the whole input: the eight keys of "%1 pages" count as one edit, not eight.
    QCOMPARE(host.undoStack.count(), 1);
    host.scene()->undo();
    // The item is asked from the component again after the undo, so no pointer to it is held
    // across the change.
    QCOMPARE(storedValue(itemOf(component), key), before);
}

// A row names a combo box and lists the data and the texts of its entries in their order.
void TestInspectorEdits::choices_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<QStringList>("texts");

    QStringList corners;
    // The sizes 0 to 10 are common to the three lists. They are copied to borders and blurs before
    // the loops below add the larger steps to corners.
    for (int n = 0; n <= 10; ++n)
        corners << QString::number(n);
    QStringList borders = corners;
    QStringList blurs = corners;
    // Adds 15, 20 and so on up to 50, and the next loop 60 to 190 in tens: with the first eleven
    // that makes 33 corner sizes.
    for (int n = 15; n <= 50; n += 5)
        corners << QString::number(n);
    for (int n = 60; n <= 190; n += 10)
        corners << QString::number(n);
    // Borders end at 45, one step before the corners' 50, which makes 18 entries.
    for (int n = 15; n <= 45; n += 5)
        borders << QString::number(n);
    // Blurs go on in single steps to 20, which makes 21 entries.
    for (int n = 11; n <= 20; ++n)
        blurs << QString::number(n);
    // The same list stands for data and texts, since an entry shows just the number it stores.
    QTest::newRow("corners") << "InspectorBackground"
                             << "cb_corner" << corners << corners;
    QTest::newRow("borders") << "InspectorBackground"
                             << "cb_border_size" << borders << borders;
    QTest::newRow("blurs") << "InspectorBackground"
                           << "cb_blur" << blurs << blurs;
    // Between 3 and 100 no code is offered; unofferedValueKeepsTheCombo uses the 4 from that gap.
    QTest::newRow("history") << "InspectorField_cotation"
                             << "cb_historic_frequency" << QStringList{"0", "1", "2", "3", "100"}
                             << QStringList{"No historic", "Historic One time per year", "Historic One time per month",
                                            "Historic One time per day", "Historic Everytime"};
    // The steps are uneven after 600, so 700 is not offered, and the entry without a limit comes
    // last.
    QTest::newRow("image sizes") << "InspectorField_image"
                                 << "cb_image_size_limit"
                                 << QStringList{"100", "200", "300", "400", "500", "600", "800", "1200", "-1"}
                                 << QStringList{"100 x 100", "200 x 200",   "300 x 300",
                                                "400 x 400", "500 x 500",   "600 x 600",
                                                "800 x 800", "1200 x 1200", "Original size image"};
    QTest::newRow("precision") << "InspectorField_number"
                               << "cb_precision" << QStringList{"0", "1", "2", "3", "4", "5"}
                               << QStringList{"0", "1", "2", "3", "4", "5"};
    QTest::newRow("text kinds") << "InspectorField_string"
                                << "cb_type_string_field" << QStringList{"0", "1", "2", "3"}
                                << QStringList{"Normal text", "Multivalued", "Predefined values", "Free text"};
    QTest::newRow("background") << "InspectorBackground"
                                << "cbBackground" << QStringList{"", ""} << QStringList{"Color(s)", "Image"};
}

// No item is loaded or selected: the entries are there as soon as the inspector is built.
void TestInspectorEdits::choices()
{
    QFETCH(QString, sheet);
    QFETCH(QString, combo);
    QFETCH(QStringList, data);
    QFETCH(QStringList, texts);

    MaskDesignerTestHost host;
    auto *box = host.view()->inspector()->sheetByName(sheet)->findChild<QComboBox *>(combo);
    QVERIFY(box);
    // An exact comparison: a missing, added or moved entry fails.
    QCOMPARE(comboData(box), data);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    QCOMPARE(shown, texts);
}

// The sheet stands alone here, without a scene or an inspector. The entries show today's date, so
// the expected texts are worked out from the current date. For 5 March 2024, code 0 reads
// 05/03/2024, code 2 reads 05.03.2024, code 3 reads 03/2024 and code 4 reads 2024.
void TestInspectorEdits::dateFormatsAsToday()
{
    // With the program's format "dd/MM/yyyy" the five formats read differently every day; the
    // sixth repeats the first and ends the list.
    InspectorField_date sheet;
    QComboBox *formats = sheet.form().cb_date_format;
    QCOMPARE(comboData(formats), (QStringList{"0", "1", "2", "3", "4"}));
    const QDate today = QDate::currentDate();
    QCOMPARE(formats->itemText(0), QLocale().toString(today, QStringLiteral("dd/MM/yyyy")));
    // The long form comes from the locale, so it is asked there and not written out.
    QCOMPARE(formats->itemText(1), QLocale().toString(today, QLocale().dateFormat(QLocale::LongFormat)));
    QCOMPARE(formats->itemText(2), QLocale().toString(today, QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(formats->itemText(3), QLocale().toString(today, QStringLiteral("MM/yyyy")));
    QCOMPARE(formats->itemText(4), QString::number(today.year()));

    // A program format that ignores the separators gives codes 0 and 2 one text: the list stops
    // before the second.
    DateFormatUtil::setProgramDateFormat(QStringLiteral("d MMM yyyy"));
    // The list is filled while the sheet is built, so the other format is needed for this line
    // alone.
    InspectorField_date shorter;
    // Put back before the comparison: a failing QCOMPARE leaves the test at once, and the other
    // format would stay for the tests after it.
    DateFormatUtil::setProgramDateFormat(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(comboData(shorter.form().cb_date_format), (QStringList{"0", "1"}));
}

// The default currency is shared by the program. It is changed just while the sheet is built and
// put back before the first check, so a failure cannot leave USD behind.
void TestInspectorEdits::currencyEntries()
{
    const QString before = CurrencyUtil::defaultCurrency();
    CurrencyUtil::setDefaultCurrency(QStringLiteral("USD"));
    InspectorField_cotation sheet;
    CurrencyUtil::setDefaultCurrency(before);
    QComboBox *currencies = sheet.form().cb_list_currency;

    // The entry of a field without a currency of its own, then the default currency, then the others.
    QCOMPARE(currencies->itemData(0).toString(), QString());
    // The entry names the currency it stands for, here USD, although the default has been put back
    // by now: the text was made with the sheet.
    QCOMPARE(currencies->itemText(0), QStringLiteral("Default currency : ") + CurrencyUtil::notation("USD"));
    QCOMPARE(currencies->itemData(1).toString(), QStringLiteral("USD"));
    QStringList others = CurrencyUtil::currencyList();
    // The default currency already has the second entry, so it is not repeated among the others;
    // those keep the order of currencyList().
    others.removeAll(QStringLiteral("USD"));
    // Skips the two leading entries, which were checked above.
    QCOMPARE(comboData(currencies).mid(2), others);
    QCOMPARE(currencies->itemText(2), CurrencyUtil::notation(others.first()));

    // A new field shows the first entry.
    MaskDesignerTestHost host;
    // This inspector is built after the default was put back, so it is independent of the USD
    // sheet above.
    host.select(host.load(*itemOfKind("cotation")));
    auto *shown = host.view()->inspector()->sheetByName("InspectorField_cotation");
    QCOMPARE(shown->findChild<QComboBox *>("cb_list_currency")->currentIndex(), 0);
}

// A row gives two values for one key: one the combo box offers, set in the first item, and one it
// does not, set in the second.
void TestInspectorEdits::unofferedValueKeepsTheCombo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("unoffered");

    // 12 falls between 10 and 15, where the corner sizes have no entry.
    QTest::newRow("corner 12 after 20") << "deco"
                                        << "InspectorBackground"
                                        << "cb_corner"
                                        << "corner_size" << 20 << 12;
    QTest::newRow("border 12 after 3") << "deco"
                                       << "InspectorBackground"
                                       << "cb_border_size"
                                       << "border_size" << 3 << 12;
    // 30 lies above the largest blur, 20.
    QTest::newRow("blur 30 after 2") << "deco"
                                     << "InspectorBackground"
                                     << "cb_blur"
                                     << "border_blur" << 2 << 30;
    // 7 lies above the largest precision, 5.
    QTest::newRow("precision 7 after 2") << "number"
                                         << "InspectorField_number"
                                         << "cb_precision"
                                         << "num_precision" << 2 << 7;
    // 350 falls between two offered sizes, 300 and 400.
    QTest::newRow("image 350 after 300") << "image"
                                         << "InspectorField_image"
                                         << "cb_image_size_limit"
                                         << "img_size_max" << 300 << 350;
    QTest::newRow("history 4 after 3") << "cotation"
                                       << "InspectorField_cotation"
                                       << "cb_historic_frequency"
                                       << "historic_frequency" << 3 << 4;
    // The codes offered end at 4, so 12 has no entry.
    QTest::newRow("date format 12 after 1") << "date"
                                            << "InspectorField_date"
                                            << "cb_date_format"
                                            << "date_format" << 1 << 12;
}

// Selects an item whose value is offered, then one whose value is not. The combo box has to stay
// on the entry it showed, and the second item has to keep its own value.
void TestInspectorEdits::unofferedValueKeepsTheCombo()
{
    QFETCH(QString, kind);
    QFETCH(QString, sheet);
    QFETCH(QString, combo);
    QFETCH(QString, key);
    QFETCH(int, offered);
    QFETCH(int, unoffered);

    // Writes the value straight into the item data before it is loaded, so no edit is recorded.
    // The class of the item decides which setter is used.
    auto set = [&](MaskLayoutItemData *item, int value) {
        if (auto *deco = qobject_cast<MaskLayoutItemDecoData *>(item)) {
            // The three numbers of a decoration are told apart by the combo box under test; a name
            // other than the first two means the blur.
            int &field = combo == QLatin1String("cb_corner")        ? deco->cornerSize
                         : combo == QLatin1String("cb_border_size") ? deco->borderSize
                                                                    : deco->borderBlur;
            field = value;
        } else if (auto *number = qobject_cast<MaskLayoutFieldNumberData *>(item)) {
            number->setPrecision(value);
        } else if (auto *image = qobject_cast<MaskLayoutFieldImageData *>(item)) {
            image->setImageSizeMax(value);
        } else if (auto *rating = qobject_cast<MaskLayoutFieldCotationData *>(item)) {
            rating->setHistoricFrequency(value);
        } else if (auto *date = qobject_cast<MaskLayoutFieldDateData *>(item)) {
            date->setDateFormat(value);
        }
    };
    MaskDesignerTestHost host;
    auto first = itemOfKind(kind);
    set(first.get(), offered);
    auto second = itemOfKind(kind);
    // Moves the second item to the right of the first, which ends at x 240.
    second->geometry().pos = QPoint(300, 40);
    // Both items come from the same kind and would share a code; the second becomes, for instance,
    // "date_field2".
    second->setFieldCode(second->fieldCode() + QStringLiteral("2"));
    set(second.get(), unoffered);
    WysiwygComponent *shownFirst = host.load(*first);
    WysiwygComponent *unofferedOne = host.load(*second);

    host.select(shownFirst);
    auto *box = host.view()->inspector()->sheetByName(sheet)->findChild<QComboBox *>(combo);
    const int shownIndex = box->currentIndex();
    // Makes sure that the combo box followed the first selection, otherwise the unchanged index
    // below would prove nothing. toInt() also reads the precision, whose data is text.
    QCOMPARE(box->itemData(shownIndex).toInt(), offered);
    host.select(unofferedOne);

    // An unknown value neither empties the combo box nor moves it to another entry.
    QCOMPARE(box->currentIndex(), shownIndex);
    // Changing the selection fills the editors, and that must not count as an edit by the user.
    QCOMPARE(host.undoStack.count(), 0);
    // The entry still shown belongs to the first item's value; it must not be written into the
    // second item.
    QCOMPARE(storedValue(itemOf(unofferedOne), key), QString::number(unoffered));
}

// The edits need real widgets and pop-ups, so the program runs with the QApplication that this
// macro creates.
QTEST_MAIN(TestInspectorEdits)
#include "tst_sheetedits.moc"
