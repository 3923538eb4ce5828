// Each field editor on a card over a real collection database: a record is stored, shown,
// edited with real input and saved through the editors' contract; the row is read back on
// a connection of its own and shown again.
#include "advancedtexteditwidget.h"
#include "customelineedit.h"
#include "datetimeeditcustom.h"
#include "editorfixture.h"
#include "fieldcheckwidget.h"
#include "fieldcotationwidget.h"
#include "fielddatewidget.h"
#include "fieldeanwidget.h"
#include "fieldnumberwidget.h"
#include "fieldrankwidget.h"
#include "fieldstringwidget.h"
#include "fieldtabwidget.h"
#include "masklayoutfieldrankdata.h"
#include "masklayouttabitemdata.h"
#include "modaldriver.h"
#include "mouseinput.h"
#include "multilineeditcontentwidget.h"
#include "multilineeditdialog.h"
#include "multilineeditscrollarea.h"
#include "multilineeditwidget.h"
#include "readonlytextfield.h"
#include "ui_multilineeditdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

#include <functional>

using Input = std::function<void(EditorFixture &)>;
using Columns = QMap<QString, QString>;
using Environment = QMap<QString, QString>;
Q_DECLARE_METATYPE(Input)

namespace
{

// Typed key by key; characters beyond ASCII arrive as the text of an unnamed key.
void typeText(QWidget *edit, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(edit, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void replaceText(QWidget *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        typeText(edit, text);
}

// Narrow and ordinary no-break spaces (group separators) read as blanks.
QString blanks(QString text)
{
    text.replace(QChar(0x202f), QLatin1Char(' '));
    text.replace(QChar(0x00a0), QLatin1Char(' '));
    return text;
}

QLineEdit *stringLine(EditorFixture &f, const QString &code)
{
    return f.card.field<FieldStringWidget>(code)->lineEdit();
}

void addEditColumns()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("creating");
    QTest::addColumn<QVariantMap>("initial");
    QTest::addColumn<Input>("input");
    QTest::addColumn<Columns>("stored");
    QTest::addColumn<QString>("display");
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("dateFormat");
}

const Input untouched = [](EditorFixture &) {};
const Environment here;
const Environment french{{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "fr_FR.UTF-8"}};
const Environment american{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}};
const Environment german{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}};
const QString slashes = QStringLiteral("dd/MM/yyyy");
// Local midnight of a date-time field is counted from UTC here.
const Environment utc{{"TZ", "UTC"}};

Input typeDate(const QString &code, const QString &text)
{
    return [code, text](EditorFixture &f) {
        replaceText(f.card.field<FieldDateWidget>(code)->dateEdit()->lineEdit(), text);
    };
}

} // namespace

class TestFieldEditors : public QObject
{
    Q_OBJECT

private slots:
    void edits_data();
    void edits();
    void datedEdits_data();
    void datedEdits();
    void textDisplayIsPlain();
};

void TestFieldEditors::edits_data()
{
    addEditColumns();

    // Text fields.
    QTest::newRow("text default on a creating card")
        << "title" << true << QVariantMap() << untouched << Columns{{"title", "Untitled"}} << "Untitled" << here << true
        << slashes;
    QTest::newRow("text without value on an existing record")
        << "title" << false << QVariantMap{{"ean", "1"}} << untouched << Columns{{"title", "<null>"}} << "" << here
        << true << slashes;
    QTest::newRow("text typed") << "title" << false << QVariantMap{{"title", "Old"}}
                                << Input([](EditorFixture &f) { replaceText(stringLine(f, "title"), "Dune"); })
                                << Columns{{"title", "Dune"}} << "Dune" << here << true << slashes;
    QTest::newRow("text keeps its line breaks untouched")
        << "title" << false << QVariantMap{{"title", "one\ntwo"}} << untouched << Columns{{"title", "one\ntwo"}}
        << "one two" << here << true << slashes;
    QTest::newRow("markup stays literal")
        << "title" << false << QVariantMap{{"title", "a <b>x</b>"}} << untouched << Columns{{"title", "a <b>x</b>"}}
        << "a <b>x</b>" << here << true << slashes;
    QTest::newRow("predefined null stores empty")
        << "kind" << false << QVariantMap{{"kind", "book"}} << Input([](EditorFixture &f) {
               QComboBox *combo = f.card.field<FieldStringWidget>("kind")->comboBox();
               combo->setFocus();
               QTest::keyClick(combo, Qt::Key_Down);
               QTest::keyClick(combo, Qt::Key_Down);
           })
        << Columns{{"kind", ""}} << "None" << here << true << slashes;
    QTest::newRow("predefined chosen") << "kind" << false << QVariantMap{{"kind", ""}} << Input([](EditorFixture &f) {
        QComboBox *combo = f.card.field<FieldStringWidget>("kind")->comboBox();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Up);
        QTest::keyClick(combo, Qt::Key_Up);
    }) << Columns{{"kind", "book"}} << "Book"
                                       << here << true << slashes;
    QTest::newRow("multi-valued first value")
        << "tags" << false << QVariantMap{{"tags", "a;b;c"}}
        << Input([](EditorFixture &f) { replaceText(stringLine(f, "tags"), "x"); }) << Columns{{"tags", "x;b;c"}}
        << "x, b, c" << here << true << slashes;
    QTest::newRow("multi-valued first value cleared")
        << "tags" << false << QVariantMap{{"tags", "a;b;c"}}
        << Input([](EditorFixture &f) { replaceText(stringLine(f, "tags"), QString()); }) << Columns{{"tags", ";b;c"}}
        << "b, c" << here << true << slashes;
    QTest::newRow("free text typed as plain text")
        << "notes" << false << QVariantMap{{"notes", "old"}} << Input([](EditorFixture &f) {
               QTextEdit *edit = f.card.field<FieldStringWidget>("notes")->freeTextEdit();
               replaceText(edit, "a <b>x</b>");
               QTest::keyClick(edit, Qt::Key_Return);
               QTest::keyClicks(edit, "&amp;");
           })
        << Columns{{"notes", "a <b>x</b>\n&amp;"}} << "a <b>x</b>\n&amp;" << here << true << slashes;

    // Numbers: "%1 €" with two decimals; the default belongs to a record being created.
    QTest::newRow("number default on a creating card")
        << "paid" << true << QVariantMap() << untouched << Columns{{"paid", "100"}} << "100.00 €" << here << true
        << slashes;
    QTest::newRow("number without value on an existing record")
        << "paid" << false << QVariantMap() << untouched << Columns{{"paid", "<null>"}} << "" << here << true
        << slashes;
    QTest::newRow("number typed in French")
        << "paid" << false << QVariantMap()
        << Input([](EditorFixture &f) { replaceText(f.card.field<FieldNumberWidget>("paid")->lineEdit(), "1 234,56"); })
        << Columns{{"paid", "1234.56"}} << "1 234,56 €" << french << true << slashes;
    QTest::newRow("number typed in American English")
        << "paid" << false << QVariantMap()
        << Input([](EditorFixture &f) { replaceText(f.card.field<FieldNumberWidget>("paid")->lineEdit(), "1,234.56"); })
        << Columns{{"paid", "1234.56"}} << "1,234.56 €" << american << true << slashes;
    QTest::newRow("number of eleven digits refused")
        << "paid" << false << QVariantMap{{"paid", 5}} << Input([](EditorFixture &f) {
               replaceText(f.card.field<FieldNumberWidget>("paid")->lineEdit(), "12345678901");
           })
        << Columns{{"paid", "5"}} << "5.00 €" << here << false << slashes;
    QTest::newRow("number untouched keeps its decimals")
        << "paid" << false << QVariantMap{{"paid", 12.34567}} << untouched << Columns{{"paid", "12.34567"}} << "12.34 €"
        << here << true << slashes;

    // Barcodes: stored as typed, no check digit; mandatory here.
    const auto typeEan = [](const QString &text) {
        return Input([text](EditorFixture &f) { replaceText(f.card.field<FieldEANWidget>("ean")->lineEdit(), text); });
    };
    QTest::newRow("ean with its check digit")
        << "ean" << false << QVariantMap() << typeEan("9782843473531") << Columns{{"ean", "9782843473531"}}
        << "9782843473531" << here << true << slashes;
    QTest::newRow("ean blanks kept") << "ean" << false << QVariantMap() << typeEan(" 978 ") << Columns{{"ean", " 978 "}}
                                     << " 978 " << here << true << slashes;
    QTest::newRow("ean of 12 digits") << "ean" << false << QVariantMap() << typeEan("978284347353")
                                      << Columns{{"ean", "978284347353"}} << "978284347353" << here << true << slashes;
    QTest::newRow("ean letters") << "ean" << false << QVariantMap() << typeEan("ABC-12") << Columns{{"ean", "ABC-12"}}
                                 << "ABC-12" << here << true << slashes;
    QTest::newRow("ean mandatory empty refused") << "ean" << false << QVariantMap{{"ean", "42"}} << typeEan(QString())
                                                 << Columns{{"ean", "42"}} << "42" << here << false << slashes;

    // Date-times pinned to UTC: they read alike in every zone, so they stay out of the rows
    // that run again in other zones.
    QTest::newRow("date-time 1900-01-01") << "born" << false << QVariantMap() << typeDate("born", "01/01/1900")
                                          << Columns{{"born", "-2208988800"}} << "01/01/1900" << utc << true << slashes;
    QTest::newRow("date-time 2040-01-01") << "born" << false << QVariantMap() << typeDate("born", "01/01/2040")
                                          << Columns{{"born", "2208988800"}} << "01/01/2040" << utc << true << slashes;

    // Check boxes and stars.
    const Input toggle = [](EditorFixture &f) {
        QCheckBox *box = f.card.field<FieldCheckWidget>("read")->checkBox();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    };
    QTest::newRow("check on") << "read" << false << QVariantMap{{"read", 0}} << toggle << Columns{{"read", "1"}}
                              << "Yes" << here << true << slashes;
    QTest::newRow("check off") << "read" << false << QVariantMap{{"read", 1}} << toggle << Columns{{"read", "0"}}
                               << "No" << here << true << slashes;
    // Points along the stars: the left edge of the first, 58 pixels right of it, the right
    // edge of the last.
    const auto clickStars = [](int offset, bool drag) {
        return Input([offset, drag](EditorFixture &f) {
            auto *rank = f.card.field<FieldRankWidget>("rating");
            auto *item = qobject_cast<MaskLayoutFieldRankData *>(rank->itemData());
            const QRect first = item->starRect(rank->innerRect(), 0);
            const QRect last = item->starRect(rank->innerRect(), 4);
            const QPoint point = offset < 0 ? QPoint(last.right(), last.center().y())
                                            : QPoint(first.left() + offset, first.center().y());
            if (drag) {
                MouseInput::press(rank, QPoint(first.left(), first.center().y()), Qt::LeftButton, Qt::LeftButton);
                MouseInput::move(rank, point, rank->mapToGlobal(point), Qt::LeftButton);
                MouseInput::release(rank, point, Qt::LeftButton);
            } else {
                QTest::mouseClick(rank, Qt::LeftButton, Qt::NoModifier, point);
            }
        });
    };
    QTest::newRow("rank at the first star") << "rating" << false << QVariantMap{{"rating", 80}} << clickStars(0, false)
                                            << Columns{{"rating", "0"}} << "0/5" << here << true << slashes;
    QTest::newRow("rank at two stars and a half") << "rating" << false << QVariantMap() << clickStars(58, false)
                                                  << Columns{{"rating", "50"}} << "2.5/5" << here << true << slashes;
    QTest::newRow("rank at the last star") << "rating" << false << QVariantMap() << clickStars(-1, false)
                                           << Columns{{"rating", "100"}} << "5/5" << here << true << slashes;
    QTest::newRow("rank dragged") << "rating" << false << QVariantMap() << clickStars(58, true)
                                  << Columns{{"rating", "50"}} << "2.5/5" << here << true << slashes;

    // Multi-valued fields: the list of a tall field, the dialog of a one-line one.
    const auto listOf = [](EditorFixture &f) {
        return f.card.field<FieldStringWidget>("keywords")->multiValueEditor()->contentWidget();
    };
    const auto clickRow = [listOf](EditorFixture &f, int row) {
        MultilineEditContentWidget *list = listOf(f);
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rowRect(row).center());
    };
    const auto addRow = [listOf](const QString &text) {
        return Input([listOf, text](EditorFixture &f) {
            MultilineEditContentWidget *list = listOf(f);
            QTest::mouseDClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(10, list->height() - 5));
            replaceText(list->editor(), text);
            QTest::keyClick(list->editor(), Qt::Key_Return);
        });
    };
    QTest::newRow("multi-value added below the rows")
        << "keywords" << false << QVariantMap{{"keywords", "a;b"}} << addRow("c") << Columns{{"keywords", "a;b;c"}}
        << "a, b, c" << here << true << slashes;
    QTest::newRow("multi-value holding the separator")
        << "keywords" << false << QVariantMap() << addRow("x;y") << Columns{{"keywords", "x&#59y"}} << "x;y" << here
        << true << slashes;
    QTest::newRow("multi-value moved up")
        << "keywords" << false << QVariantMap{{"keywords", "a;b;c"}} << Input([clickRow](EditorFixture &f) {
               clickRow(f, 1);
               QTest::mouseClick(f.card.field<FieldStringWidget>("keywords")->multiValueEditor()->upButton(),
                                 Qt::LeftButton);
           })
        << Columns{{"keywords", "b;a;c"}} << "b, a, c" << here << true << slashes;
    QTest::newRow("multi-value moved down")
        << "keywords" << false << QVariantMap{{"keywords", "a;b;c"}} << Input([clickRow](EditorFixture &f) {
               clickRow(f, 0);
               QTest::mouseClick(f.card.field<FieldStringWidget>("keywords")->multiValueEditor()->downButton(),
                                 Qt::LeftButton);
           })
        << Columns{{"keywords", "b;a;c"}} << "b, a, c" << here << true << slashes;
    QTest::newRow("multi-value removed with Backspace")
        << "keywords" << false << QVariantMap{{"keywords", "a;b;c"}} << Input([clickRow](EditorFixture &f) {
               clickRow(f, 1);
               QTest::keyClick(f.card.field<FieldStringWidget>("keywords")->multiValueEditor()->scrollArea(),
                               Qt::Key_Backspace);
           })
        << Columns{{"keywords", "a;c"}} << "a, c" << here << true << slashes;
    QTest::newRow("multi-value dialog of a one-line field")
        << "tags" << false << QVariantMap{{"tags", "a"}} << Input([](EditorFixture &f) {
               ModalDriver driver;
               driver.queue([](QWidget *dialog) {
                   auto *multi = qobject_cast<MultilineEditDialog *>(dialog);
                   if (!multi)
                       return;
                   MultilineEditContentWidget *list = multi->form()->edit->contentWidget();
                   QTest::mouseDClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(10, list->height() - 5));
                   replaceText(list->editor(), "b");
                   QTest::keyClick(list->editor(), Qt::Key_Return);
                   TestSupport::grabForReview(multi, QStringLiteral("multi-value-dialog"));
                   multi->accept();
               });
               QTest::mouseClick(f.card.field<FieldStringWidget>("tags")->multiValueButton(), Qt::LeftButton);
               QCOMPARE(driver.seen(), QStringList{"MultilineEditDialog"});
           })
        << Columns{{"tags", "a;b"}} << "a, b" << here << true << slashes;

    // Text tabs: each tab's text is kept while the user moves between them.
    QTest::newRow("text tabs")
        << "@tab_k3" << false << QVariantMap{{"reserved_text_tab_summary", "s0"}} << Input([](EditorFixture &f) {
               auto *tabs = f.card.field<FieldTabWidget>("@tab_k3");
               auto *item = qobject_cast<MaskLayoutTabItemData *>(tabs->itemData());
               const auto clickTab = [tabs, item](int index) {
                   const QRectF tab = item->tabRect(index, tabs->currentTab(), false, tabs->rendererContext());
                   QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tab.center().toPoint());
               };
               clickTab(0);
               replaceText(tabs->editor(), "first");
               clickTab(1);
               QCOMPARE(tabs->currentTab(), 1);
               QVERIFY(tabs->editor()->toPlainText().isEmpty());
               replaceText(tabs->editor(), "second");
               clickTab(0);
               QCOMPARE(tabs->editor()->toPlainText(), QString("first"));
               TestSupport::grabForReview(tabs, QStringLiteral("tabs-edit"));
           })
        << Columns{{"reserved_text_tab_summary", "first"}, {"reserved_text_tab_review", "second"}} << "" << here << true
        << slashes;
}

void TestFieldEditors::edits()
{
    QFETCH(QString, field);
    QFETCH(bool, creating);
    QFETCH(QVariantMap, initial);
    QFETCH(Input, input);
    QFETCH(Columns, stored);
    QFETCH(QString, display);
    QFETCH(Environment, environment);
    QFETCH(bool, saved);
    QFETCH(QString, dateFormat);

    if (!TestSupport::environmentMatches(environment)) {
        QString output;
        QVERIFY2(TestSupport::runRowInChild(environment, &output), qPrintable(output));
        return;
    }

    DateTimeEditCustom::setDefaultDateFormat(dateFormat);
    EditorFixture f;
    QVERIFY(f.setUp(creating));
    qint64 id = -1;
    if (creating) {
        f.showNew();
    } else {
        if (!initial.contains(QStringLiteral("ean")))
            initial.insert(QStringLiteral("ean"), QStringLiteral("0"));
        id = f.insert(initial);
        QVERIFY(id > 0);
        f.show(id);
    }
    QVERIFY(!f.card.isModified());
    f.card.setEditMode(true);
    CommonFieldWidget *widget = f.card.field(field);
    QVERIFY(widget);
    f.card.showPage(widget->parentWidget() == f.card.pages().value(1) ? 1 : 0);
    input(f);
    // As the card does, a record being created is not validated.
    QCOMPARE(f.save(!creating), saved);
    if (!saved)
        QCOMPARE(f.card.failedField(), widget);
    if (creating)
        id = f.lastId();
    const Columns back = f.readBack(id, stored.keys());
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const QString actual = back.value(it.key());
        if (it.value().startsWith(QLatin1Char('~')))
            QVERIFY2(QRegularExpression(it.value().mid(1)).match(actual).hasMatch(), qPrintable(actual));
        else
            QCOMPARE(actual, it.value());
    }

    f.card.setEditMode(false);
    f.card.setCreationMode(false);
    f.show(id);
    widget = f.card.field(field);
    QCOMPARE(blanks(widget->displayData(Qt::DisplayRole).toString()), display);
    TestSupport::grabForReview(&f.card, QStringLiteral("edits-") + QString::fromUtf8(QTest::currentDataTag()));
}

void TestFieldEditors::datedEdits_data()
{
    addEditColumns();

    // Dates: a day number, or seconds of local midnight for a date-time field.
    QTest::newRow("date typed with slashes")
        << "bought" << false << QVariantMap() << typeDate("bought", "25/12/2010") << Columns{{"bought", "2455556"}}
        << "25/12/2010" << here << true << slashes;
    QTest::newRow("date typed in German")
        << "bought" << false << QVariantMap() << typeDate("bought", "25.12.2010") << Columns{{"bought", "2455556"}}
        << "25.12.2010" << german << true << QString();
    QTest::newRow("date cleared") << "bought" << false << QVariantMap{{"bought", 2455556}}
                                  << typeDate("bought", QString()) << Columns{{"bought", "<null>"}} << "" << here
                                  << true << slashes;
    QTest::newRow("date unreadable refused")
        << "bought" << false << QVariantMap{{"bought", 2455556}} << typeDate("bought", "31/02/2010")
        << Columns{{"bought", "2455556"}} << "25/12/2010" << here << false << slashes;
    QTest::newRow("date code 2 untouched") << "seen" << false << QVariantMap{{"seen", 2455556}} << untouched
                                           << Columns{{"seen", "2455556"}} << "25.12.2010" << here << true << slashes;
    QTest::newRow("date code 3 untouched") << "month" << false << QVariantMap{{"month", 2455556}} << untouched
                                           << Columns{{"month", "2455556"}} << "12/2010" << here << true << slashes;
    QTest::newRow("date code 4 untouched") << "year" << false << QVariantMap{{"year", 2455556}} << untouched
                                           << Columns{{"year", "2455556"}} << "2010" << here << true << slashes;
    // Typed in the field's own format, whatever the program's format is.
    QTest::newRow("date code 2 typed") << "seen" << false << QVariantMap() << typeDate("seen", "24.12.2011")
                                       << Columns{{"seen", "2455920"}} << "24.12.2011" << here << true << slashes;
    QTest::newRow("date code 3 typed") << "month" << false << QVariantMap() << typeDate("month", "12/2010")
                                       << Columns{{"month", "2455532"}} << "12/2010" << here << true << slashes;
    QTest::newRow("date code 4 typed") << "year" << false << QVariantMap() << typeDate("year", "2010")
                                       << Columns{{"year", "2455198"}} << "2010" << here << true << slashes;
    QTest::newRow("date code 2 in German untouched")
        << "seen" << false << QVariantMap{{"seen", 2455556}} << untouched << Columns{{"seen", "2455556"}}
        << "25.12.2010" << german << true << QString();

    // Value ratings: USD by default, a yearly history.
    const auto typePrice = [](const QString &text) {
        return Input(
            [text](EditorFixture &f) { replaceText(f.card.field<FieldCotationWidget>("price")->lineEdit(), text); });
    };
    QTest::newRow("rating in the default currency")
        << "price" << false << QVariantMap() << typePrice("15")
        << Columns{{"price", "15.00 USD"}, {"price___cotation_historic", "~^\\d+=15\\.00 USD;$"}} << "15.00 $" << here
        << true << slashes;
    QTest::newRow("rating typed in French")
        << "price" << false << QVariantMap() << typePrice("1 234,56 €") << Columns{{"price", "1234.56 EUR"}}
        << "1 234,56 €" << french << true << slashes;
    QTest::newRow("rating yearly history")
        << "price" << false
        << QVariantMap{{"price", "10.00 EUR"}, {"price___cotation_historic", "1325376000=10.00 EUR;"}}
        << typePrice("12")
        << Columns{{"price", "12.00 EUR"}, {"price___cotation_historic", "~^1325376000=10\\.00 EUR;\\d+=12\\.00 EUR;$"}}
        << "12.00 €" << here << true << slashes;
    QTest::newRow("rating untouched keeps its text")
        << "price" << false << QVariantMap{{"price", "12.5 CAD"}} << untouched
        << Columns{{"price", "12.5 CAD"}, {"price___cotation_historic", "~^\\d+=12\\.5 CAD;$"}} << "12.50 $ CA" << here
        << true << slashes;
    QTest::newRow("rating of seven digits")
        << "price" << false << QVariantMap() << typePrice("1234567.89") << Columns{{"price", "1234567.89 USD"}}
        << "1,234,567.89 $" << american << true << slashes;
    QTest::newRow("rating unreadable refused")
        << "price" << false << QVariantMap{{"price", "3.00 EUR"}} << typePrice("abc") << Columns{{"price", "3.00 EUR"}}
        << "3.00 €" << here << false << slashes;
}

// Dates and value ratings are read and written in the local day: they run again in other zones.
void TestFieldEditors::datedEdits()
{
    edits();
}

// A value that looks like markup is shown as the text it is, in the line and in the view.
void TestFieldEditors::textDisplayIsPlain()
{
    EditorFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert({{"title", "a <b>x</b> http://example.org/a?b=1"}, {"notes", "<i>n</i>\nline"}});
    f.show(id);
    auto *title = f.card.field<FieldStringWidget>("title");
    auto *notes = f.card.field<FieldStringWidget>("notes");
    QVERIFY(title->displayField()->isVisible());
    QCOMPARE(title->displayField()->toPlainText(), QString("a <b>x</b> http://example.org/a?b=1"));
    QCOMPARE(notes->displayField()->toPlainText(), QString("<i>n</i>\nline"));
    f.card.setEditMode(true);
    QCOMPARE(title->lineEdit()->text(), QString("a <b>x</b> http://example.org/a?b=1"));
    QCOMPARE(notes->freeTextEdit()->toPlainText(), QString("<i>n</i>\nline"));
    QVERIFY(!f.card.isModified());
}

QTEST_MAIN(TestFieldEditors)
#include "tst_fieldeditors.moc"
