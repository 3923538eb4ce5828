/*
 * Checks the text field item from its stored strings up to the pixels it paints. The static
 * helpers of MaskLayoutFieldStringData are tested directly and again through displayData(), which
 * turns a stored value into shown text according to the field type. Further tests load old XML,
 * merge items for several query modes and pass translations through a localization context. They
 * share GuiLocalizedSring::guiLanguage, so a test that changes it has to set it back to "en".
 */
#include "guilocalizationcontext.h"
#include "guilocalizedsring.h"
#include "itemrenderercontext.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtTest>
#include <memory>

using ItemPtr = std::unique_ptr<MaskLayoutItemData>;

// The text field item: the multiple-value encoding, predefined values, old kind flags, merging,
// and which values it draws itself.
class TestMaskFieldString : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { GuiLocalizedSring::guiLanguage = QStringLiteral("en"); }
    void multipleValueEncoding_data();
    void multipleValueEncoding();
    void predefinedValues();
    void oldKindFlags();
    void stringMerge();
    void predefinedLabelsTranslated();
    void valueDrawnWhereNoWidgetShowsIt_data();
    void valueDrawnWhereNoWidgetShowsIt();
};

void TestMaskFieldString::multipleValueEncoding_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("readBack");
    // A semicolon inside a value is stored as "&#59" without a closing semicolon, since that
    // character separates the values.
    QTest::newRow("separator in value") << QStringList{"a;b", "c"} << "a&#59b;c" << QStringList{"a;b", "c"};
    // joinValues keeps the empty entry, which leaves a trailing separator, and splitValues drops
    // it again.
    QTest::newRow("empty values dropped") << QStringList{"a", ""} << "a;" << QStringList{"a"};
    QTest::newRow("line breaks") << QStringList{"x\r\ny"} << "x\r\ny" << QStringList{"x y"};
    QTest::newRow("nothing") << QStringList{} << "" << QStringList{};
    // The stored form has no escape for the escape itself: stored texts must keep reading as
    // they always did, so a value holding "&#59" comes back with ";".
    QTest::newRow("literal escape") << QStringList{"a&#59b"} << "a&#59b" << QStringList{"a;b"};
}

void TestMaskFieldString::multipleValueEncoding()
{
    QFETCH(QStringList, values);
    QFETCH(QString, stored);
    QFETCH(QStringList, readBack);
    QCOMPARE(MaskLayoutFieldStringData::joinValues(values), stored);
    // The extra ";;" adds empty entries only, so the result must stay the same; for the "nothing"
    // row the input is just ";;" and the list stays empty.
    QCOMPARE(MaskLayoutFieldStringData::splitValues(stored + ";;"), readBack);

    MaskLayoutFieldStringData item;
    item.setFieldType(MaskLayoutFieldStringData::Multivalued);
    QCOMPARE(item.displayData(stored, Qt::DisplayRole).toString(), readBack.join(", "));
    QCOMPARE(item.displayData(stored, Qt::ToolTipRole).toString(), readBack.join("\n"));
}

void TestMaskFieldString::predefinedValues()
{
    QMap<QString, QString> labels;
    // Only the first bar separates value from label, so "Two|bis" stays whole. The blank line
    // becomes the value "null", " 3 " is trimmed and gets no label entry, and the second line for
    // 1 is ignored, keeping "One".
    const QStringList values =
        MaskLayoutFieldStringData::splitPredefinedValues(QStringLiteral("1|One\n2|Two|bis\n\n 3 \n1|Again"), &labels);
    QCOMPARE(values, (QStringList{"1", "2", "null", "3"}));
    QCOMPARE(labels.value("1"), QStringLiteral("One"));
    QCOMPARE(labels.value("2"), QStringLiteral("Two|bis"));
    QVERIFY(!labels.contains("3"));

    MaskLayoutFieldStringData item;
    item.setFieldType(MaskLayoutFieldStringData::Predefined);
    // A line that begins with the bar gives a label to the empty value; a value with no line of
    // its own, such as 7, is shown as it is.
    item.predefinedLabels().setText(QStringLiteral("1|One\n|Nothing"));
    QCOMPARE(item.displayData("1", Qt::DisplayRole).toString(), QStringLiteral("One"));
    QCOMPARE(item.displayData("", Qt::DisplayRole).toString(), QStringLiteral("Nothing"));
    QCOMPARE(item.displayData("7", Qt::DisplayRole).toString(), QStringLiteral("7"));
    // The labels have already been used for display here, so new text must take effect at once and
    // not be hidden by labels parsed earlier.
    item.predefinedLabels().setText(QStringLiteral("1|Uno"));
    QCOMPARE(item.displayData("1", Qt::DisplayRole).toString(), QStringLiteral("Uno"));
    // setText() without a language writes the text of the current GUI language. "Un" therefore
    // goes to Italian and leaves the text written under "en" alone, which shows again once the
    // language is switched back.
    GuiLocalizedSring::guiLanguage = QStringLiteral("it");
    item.predefinedLabels().setText(QStringLiteral("1|Un"));
    QCOMPARE(item.displayData("1", Qt::DisplayRole).toString(), QStringLiteral("Un"));
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
    QCOMPARE(item.displayData("1", Qt::DisplayRole).toString(), QStringLiteral("Uno"));
    QCOMPARE(item.comparators(nullptr), (QList<int>{3, 15}));
}

void TestMaskFieldString::oldKindFlags()
{
    MaskLayoutFieldStringData item;
    // The old boolean flag loads as field type 1, and saving writes only the new element. When
    // both old flags are set, predefined wins over multivalued.
    QVERIFY(item.fromXml(QStringLiteral("<dump><is_multivalued val='true'/></dump>"), QStringLiteral("dump"), nullptr));
    QVERIFY(item.isMultivalued());
    const QString written = item.toXml(QStringLiteral("dump"), false, false);
    QVERIFY(written.contains(QStringLiteral("<string_field_type val=\"1\"/>")));
    QVERIFY(!written.contains(QStringLiteral("is_multivalued")));
    MaskLayoutFieldStringData both;
    both.fromXml(QStringLiteral("<dump><is_multivalued val='true'/><has_predefined_values val='true'/></dump>"),
                 QStringLiteral("dump"), nullptr);
    QVERIFY(both.isPredefined());
}

void TestMaskFieldString::stringMerge()
{
    struct Case {
        int a, b, expected;
        bool hidden;
    };
    // Fields are a's type, b's type, the merged type and whether the multiline button is hidden.
    // In these cases the larger type wins, and the button stays visible only when both sides are
    // 1.
    const Case cases[] = {{1, 0, 1, true}, {1, 2, 2, true}, {2, 0, 2, true}, {1, 1, 1, false}, {0, 0, 0, true}};
    for (const Case &c : cases) {
        MaskLayoutFieldStringData a, b;
        a.setFieldType(c.a);
        b.setFieldType(c.b);
        std::unique_ptr<MaskLayoutFieldStringData> merged(
            qobject_cast<MaskLayoutFieldStringData *>(a.merge(&b, MaskFieldQuery(MaskFieldQuery::MultiEditMode))));
        QVERIFY(merged);
        QCOMPARE(merged->fieldType(), c.expected);
        QCOMPARE(merged->hideMultilineButton(), c.hidden);
        // Neither item was set mandatory, yet the merged text item has to be in multi-edit mode.
        QVERIFY(merged->isMandatory());
    }

    // Completion sources gather over chained merges, as the factory runs them.
    MaskLayoutFieldStringData books, films, comics;
    for (auto *i : {&books, &films, &comics}) {
        i->setFieldCode(QStringLiteral("title"));
        i->setAutoCompletion(true);
    }
    books.setTableName(QStringLiteral("books"));
    films.setTableName(QStringLiteral("films"));
    comics.setTableName(QStringLiteral("comics"));
    const MaskFieldQuery query(MaskFieldQuery::TextFieldsMode);
    // The item on which merge() is called puts its own source first and the argument's sources
    // follow. The first merge gives films, books; merging that result into comics gives comics,
    // films, books.
    ItemPtr first(films.merge(&books, query));
    ItemPtr second(comics.merge(first.get(), query));
    auto *result = qobject_cast<MaskLayoutFieldStringData *>(second.get());
    QVERIFY(result);
    QVERIFY(result->hasAutoCompletion());
    QCOMPARE(result->customAutoCompletionCodes(), (QStringList{"comics/title", "films/title", "books/title"}));

    MaskLayoutFieldNumberData number;
    // Items of different classes do not merge, and a null partner gives no result in this mode.
    QVERIFY(!books.merge(&number, query));
    QVERIFY(!number.merge(nullptr, query));
}

void TestMaskFieldString::predefinedLabelsTranslated()
{
    MaskLayoutFieldStringData item;
    item.setFieldType(MaskLayoutFieldStringData::Predefined);
    item.fieldLabel().setText(QStringLiteral("en"), QStringLiteral("Format"));
    item.predefinedLabels().setText(QStringLiteral("en"), QStringLiteral("pb|Paperback\nhc|Hardcover\nx"));
    item.predefinedLabels().setText(QStringLiteral("fr"), QStringLiteral("pb|Poche"));

    GuiLocalizationContext pairing(GuiLocalizationContext::PairTexts);
    pairing.sourceLanguage = QStringLiteral("en");
    pairing.targetLanguage = QStringLiteral("fr");
    // Lines are paired by the value before the bar, not by position: pb links Paperback to Poche.
    // Hardcover has no French line and is entered with an empty translation.
    item.localize(pairing);
    QCOMPARE(pairing.translations.value(QStringLiteral("Paperback")), QStringLiteral("Poche"));
    // value() also returns an empty string for a missing key, so contains() has to show first that
    // the entry exists.
    QVERIFY(pairing.translations.contains(QStringLiteral("Hardcover")));
    QVERIFY(pairing.translations.value(QStringLiteral("Hardcover")).isEmpty());
    QVERIFY(pairing.translations.contains(QStringLiteral("Format")));

    GuiLocalizationContext writing(GuiLocalizationContext::WriteTexts);
    writing.sourceLanguage = QStringLiteral("en");
    writing.targetLanguage = QStringLiteral("fr");
    writing.translations.insert(QStringLiteral("Hardcover"), QStringLiteral("Relié"));
    writing.translations.insert(QStringLiteral("Format"), QStringLiteral("Reliure"));
    item.localize(writing);
    // Paperback is not among the translations, so the French text already there, Poche, is kept.
    // The hc line is added from the map, and x, which has no label, is left out.
    QCOMPARE(item.predefinedLabels().text(QStringLiteral("fr")), QStringLiteral("pb|Poche\nhc|Relié"));
    QCOMPARE(item.fieldLabel().text(QStringLiteral("fr")), QStringLiteral("Reliure"));
}

void TestMaskFieldString::valueDrawnWhereNoWidgetShowsIt_data()
{
    QTest::addColumn<int>("fieldType");
    QTest::addColumn<bool>("samples");
    QTest::addColumn<bool>("drawn");

    // On the card a label or an editor shows a free text; the designer's pages have none.
    QTest::newRow("text on the card") << int(MaskLayoutFieldStringData::NormalText) << false << false;
    QTest::newRow("several values on the card") << int(MaskLayoutFieldStringData::Multivalued) << false << false;
    QTest::newRow("predefined value on the card") << int(MaskLayoutFieldStringData::Predefined) << false << true;
    QTest::newRow("sample on a designer page") << int(MaskLayoutFieldStringData::NormalText) << true << true;
}

void TestMaskFieldString::valueDrawnWhereNoWidgetShowsIt()
{
    QFETCH(int, fieldType);
    QFETCH(bool, samples);
    QFETCH(bool, drawn);

    MaskLayoutFieldStringData item;
    item.setFieldType(fieldType);
    item.fieldLabel().setText(QStringLiteral("Title"));
    QWidget widget;
    ItemRendererContext context;
    context.widget = &widget;
    context.sampleValues = samples;
    const auto render = [&](const QVariant &value) {
        QImage image(160, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        item.paint(&painter, QRect(0, 0, 150, 50), value, &context);
        return image;
    };
    // The caption and frame are the same in both pictures, so a difference can only come from the
    // value itself.
    QCOMPARE(render(QStringLiteral("Abcde")) != render(QVariant()), drawn);
}

QTEST_MAIN(TestMaskFieldString)
#include "tst_maskfieldstring.moc"
