/*
 * Checks the mask items as a family: most tests create an item by class name through the registry
 * and drive it through the common MaskLayoutItemData interface, so one data table covers many
 * kinds. Values pass from a stored QVariant through displayData() to text, sort keys or pictures,
 * while the painting tests render into a QImage and sample pixels. Kind-specific tests cover
 * dates, loans, price history, ranks, tabs and decorations. GUI language, program date format and
 * default currency are shared program state, set once in initTestCase() and relied on by the
 * expected texts.
 */
#include "currencyutil.h"
#include "dateformatutil.h"
#include "dbtablefielddata.h"
#include "guilocalizedsring.h"
#include "itemrenderercontext.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "testsupport.h"
#include "xmlobjectmappingregistry.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <memory>

using ItemPtr = std::unique_ptr<MaskLayoutItemData>;
// Makes QList<int> known to the meta-type system, through which the data tables hold their
// expected lists.
Q_DECLARE_METATYPE(QList<int>)

namespace
{

// Returns null when the registry's object is not a mask item. Several tests use the result without
// a check, so the class names in their tables must be registered ones. The caller owns the item.
ItemPtr create(const QString &className)
{
    return ItemPtr(qobject_cast<MaskLayoutItemData *>(XmlObjectMappingRegistry::create(className)));
}

template <class T> std::unique_ptr<T> item(const QString &code)
{
    auto result = std::make_unique<T>();
    result->setFieldCode(code);
    return result;
}

} // namespace

// The item base, every item kind's columns, display data, formatting and merging.
class TestMaskItems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void registeredClasses_data();
    void registeredClasses();
    void itemKinds_data();
    void itemKinds();
    void newItemDefaults();
    void identifierAndPlacement();
    void oldPlainLabelReadsAsFrench();
    void cloneKeepsPersistedFieldsOnly();
    void baseMerge();

    void columns_data();
    void columns();
    void comparators_data();
    void comparators();

    void displayData_data();
    void displayData();
    void decorationPictures_data();
    void decorationPictures();
    void numberKeepsCents_data();
    void numberKeepsCents();
    void dateFormats_data();
    void dateFormats();
    void dateFormatReadWhileSet();
    void dateStoredForms_data();
    void dateStoredForms();

    void loanStates_data();
    void loanStates();
    void loanStateIsComputedOnTheLocalDay();
    void loanBoxEscapesBorrower();

    void cotationHistory_data();
    void cotationHistory();
    void cotationHistoryText();

    void rankAt_data();
    void rankAt();
    void rankLightsItsStars_data();
    void rankLightsItsStars();
    void tabGeometry();
    void tabButtonsShowInEditMode();
    void tabIdentifiers();

    void checkPaintsTheValueItShows();
    void decorationPaintsHalfOpacity();
};

void TestMaskItems::initTestCase()
{
    // These settings outlive a single test. The expected "Yes", "14/12/2026" and prices without a
    // currency depend on them, so a test that changes one must put it back.
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
    DateFormatUtil::setProgramDateFormat(QStringLiteral("dd/MM/yyyy"));
    CurrencyUtil::setDefaultCurrency(QString());
}

void TestMaskItems::registeredClasses_data()
{
    QTest::addColumn<QString>("className");
    for (const char *name : {"MaskLayoutFieldStringData", "MaskLayoutFieldNumberData", "MaskLayoutFieldDateData",
                             "MaskLayoutFieldCheckData", "MaskLayoutFieldRankData", "MaskLayoutFieldEANData",
                             "MaskLayoutFieldCotationData", "MaskLayoutFieldImageData", "MaskLayoutItemDecoData",
                             "MaskLayoutTabItemData", "MaskLayoutLoanItemData"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMaskItems::registeredClasses()
{
    QFETCH(QString, className);
    ItemPtr created = create(className);
    QVERIFY(created);
    // Asking the meta-object catches a name registered for the wrong class, which a null check
    // alone would let through.
    QCOMPARE(QString::fromLatin1(created->metaObject()->className()), className);
    std::unique_ptr<XmlObjectMapping> copy(created->clone());
    QVERIFY(created->isSameType(qobject_cast<MaskLayoutItemData *>(copy.get())));
}

// The base tells its three kinds apart by their types; the items beside them answer none.
void TestMaskItems::itemKinds_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("price");
    QTest::addColumn<bool>("number");
    QTest::newRow("date") << "MaskLayoutFieldDateData" << true << false << false;
    QTest::newRow("price") << "MaskLayoutFieldCotationData" << false << true << false;
    QTest::newRow("number") << "MaskLayoutFieldNumberData" << false << false << true;
    QTest::newRow("EAN") << "MaskLayoutFieldEANData" << false << false << false;
    QTest::newRow("rank") << "MaskLayoutFieldRankData" << false << false << false;
    QTest::newRow("text") << "MaskLayoutFieldStringData" << false << false << false;
    QTest::newRow("loan") << "MaskLayoutLoanItemData" << false << false << false;
}

void TestMaskItems::itemKinds()
{
    QFETCH(QString, className);
    ItemPtr created = create(className);
    QVERIFY(created);
    // QTEST compares with the column of that name in the current row. The EAN and rank rows matter
    // because such items hold numeric-looking values and still must not count as number fields.
    QTEST(created->isDateField(), "date");
    QTEST(created->isCotationField(), "price");
    QTEST(created->isNumberField(), "number");
}

void TestMaskItems::newItemDefaults()
{
    MaskLayoutFieldCheckData item;
    // A placement of -1 means not placed. The size (-1, -1) likewise marks a geometry that has not
    // been set, and the order index starts at -1 too.
    QCOMPARE(item.placement(), -1);
    QVERIFY(!item.isPlaced());
    QCOMPARE(item.relevance(), 0);
    QVERIFY(!item.isMandatory());
    QVERIFY(item.fieldCode().isEmpty());
    QVERIFY(item.label().isEmpty());
    QCOMPARE(item.geometry().size, QSize(-1, -1));
    QCOMPARE(item.orderIndex(), -1);
}

void TestMaskItems::identifierAndPlacement()
{
    MaskLayoutItemDecoData deco;
    // An item without a field code is identified by "@" and its class name, whereas a field
    // answers with its code. The loan item has the fixed name "@loan".
    QCOMPARE(deco.identifier(), QStringLiteral("@MaskLayoutItemDecoData"));
    QVERIFY(!deco.hasColumns());
    MaskLayoutFieldNumberData number;
    number.setFieldCode(QStringLiteral("pages"));
    QCOMPARE(number.identifier(), QStringLiteral("pages"));
    // Zero is a valid placement and any negative value means not placed, so code must test the
    // sign and not compare with -1 alone.
    number.setPlacement(0);
    QVERIFY(number.isPlaced());
    number.setPlacement(-5);
    QVERIFY(!number.isPlaced());
    QVERIFY(number.isNumberField());
    QVERIFY(!number.isDateField());
    QCOMPARE(MaskLayoutLoanItemData().identifier(), QStringLiteral("@loan"));
}

void TestMaskItems::oldPlainLabelReadsAsFrench()
{
    MaskLayoutFieldStringData item;
    QVERIFY(item.fromXml(QStringLiteral("<dump><field_label val='Titre'/><field_code val='title'/></dump>"),
                         QStringLiteral("dump"), nullptr));
    // A label stored as a plain attribute carries no language and is taken as French. Saving turns
    // it into the form with a language prefix, "fr@Titre", and no longer writes the plain
    // attribute.
    QCOMPARE(item.fieldLabel().text(QStringLiteral("fr")), QStringLiteral("Titre"));
    const QString written = item.toXml(QStringLiteral("dump"), false, false);
    QVERIFY(written.contains(QStringLiteral("fr@Titre")));
    QVERIFY(!written.contains(QStringLiteral("<field_label val")));
}

void TestMaskItems::cloneKeepsPersistedFieldsOnly()
{
    MaskLayoutFieldNumberData item;
    item.setFieldCode(QStringLiteral("pages"));
    item.setPrecision(3);
    item.setMandatory(true);
    item.geometry().pos = QPoint(4, 5);
    item.fieldLabel().setText(QStringLiteral("Pages"));
    item.setOrderIndex(7);
    item.setTableName(QStringLiteral("books"));
    std::unique_ptr<MaskLayoutFieldNumberData> copy(qobject_cast<MaskLayoutFieldNumberData *>(item.clone()));
    QVERIFY(copy);
    QCOMPARE(copy->fieldCode(), QStringLiteral("pages"));
    QCOMPARE(copy->precision(), 3);
    QVERIFY(copy->isMandatory());
    QCOMPARE(copy->geometry().pos, QPoint(4, 5));
    QCOMPARE(copy->label(), QStringLiteral("Pages"));
    // The order index 7 and the table name are run-time data outside the persisted fields, so the
    // copy has the defaults again. Code that needs them on a clone has to set them itself.
    QCOMPARE(copy->orderIndex(), -1);
    QVERIFY(copy->tableName().isEmpty());
}

void TestMaskItems::baseMerge()
{
    auto a = item<MaskLayoutFieldNumberData>(QStringLiteral("n"));
    auto b = item<MaskLayoutFieldNumberData>(QStringLiteral("n"));
    b->setMandatory(true);
    MaskLayoutFieldDateData other;

    // Without a partner, multi-edit and text-field queries give no result, while a filter query
    // gives the item on its own. A partner of another class is refused even for a filter.
    QVERIFY(!a->merge(nullptr, MaskFieldQuery(MaskFieldQuery::MultiEditMode)));
    QVERIFY(!a->merge(nullptr, MaskFieldQuery(MaskFieldQuery::TextFieldsMode)));
    QVERIFY(!a->merge(&other, MaskFieldQuery(MaskFieldQuery::FilterMode)));
    ItemPtr alone(a->merge(nullptr, MaskFieldQuery(MaskFieldQuery::FilterMode)));
    QVERIFY(alone && !alone->isMandatory());
    ItemPtr merged(a->merge(b.get(), MaskFieldQuery(MaskFieldQuery::FilterMode)));
    // For a filter, one mandatory side is enough to make the result mandatory. In multi-edit mode
    // below, the same pair gives an item that is not mandatory.
    QVERIFY(merged && merged->isMandatory());
    // The result is a new object owned by the caller, and the item merged from must stay
    // unchanged.
    QVERIFY(!a->isMandatory());
    ItemPtr strict(a->merge(b.get(), MaskFieldQuery(MaskFieldQuery::MultiEditMode)));
    QVERIFY(strict && !strict->isMandatory());
}

void TestMaskItems::columns_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("searchable");

    // The numbers are the column type codes, then 1 for a searchable column. Only the text field
    // and the loan's borrower are searchable here.
    QTest::newRow("text") << "MaskLayoutFieldStringData" << QStringList{"f"} << QList<int>{2} << QList<int>{1};
    QTest::newRow("number") << "MaskLayoutFieldNumberData" << QStringList{"f"} << QList<int>{1} << QList<int>{0};
    QTest::newRow("ean") << "MaskLayoutFieldEANData" << QStringList{"f"} << QList<int>{2} << QList<int>{0};
    QTest::newRow("date") << "MaskLayoutFieldDateData" << QStringList{"f"} << QList<int>{3} << QList<int>{0};
    QTest::newRow("check") << "MaskLayoutFieldCheckData" << QStringList{"f"} << QList<int>{0} << QList<int>{0};
    QTest::newRow("rank") << "MaskLayoutFieldRankData" << QStringList{"f"} << QList<int>{0} << QList<int>{0};
    QTest::newRow("image") << "MaskLayoutFieldImageData" << QStringList{"f"} << QList<int>{6} << QList<int>{0};
    // A price field owns two columns: the value under its field code and the history under the
    // same code with a fixed suffix. Both have type 2, the text field's type.
    QTest::newRow("cotation") << "MaskLayoutFieldCotationData" << QStringList{"f", "f___cotation_historic"}
                              << QList<int>{2, 2} << QList<int>{0, 0};
    QTest::newRow("decoration") << "MaskLayoutItemDecoData" << QStringList{} << QList<int>{} << QList<int>{};
    QTest::newRow("loan") << "MaskLayoutLoanItemData"
                          << QStringList{"reserved_loan_borrower", "reserved_loan_enabled", "reserved_loan_date_start",
                                         "reserved_loan_date_end"}
                          << QList<int>{2, 0, 3, 3} << QList<int>{1, 0, 0, 0};
}

void TestMaskItems::columns()
{
    QFETCH(QString, className);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, searchable);
    ItemPtr item = create(className);
    // The code is set on every kind to show who uses it: the loan keeps its four reserved column
    // names and the decoration still has no column.
    item->setFieldCode(QStringLiteral("f"));
    const QList<DBTableFieldData> descriptors = item->columnDescriptors();
    QStringList gotNames;
    QList<int> gotTypes;
    QList<int> gotSearchable;
    for (const DBTableFieldData &d : descriptors) {
        gotNames << d.name();
        gotTypes << d.type();
        gotSearchable << int(d.isSearchable());
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotTypes, types);
    QCOMPARE(gotSearchable, searchable);
    // hasColumns() must agree with the descriptor list, as callers may ask one without the other.
    QCOMPARE(item->hasColumns(), !names.isEmpty());
}

void TestMaskItems::comparators_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QList<int>>("codes");
    // The lists are compared with their order, so moving a code within a list fails the test as
    // surely as dropping one.
    QTest::newRow("check") << "MaskLayoutFieldCheckData"
                           << "" << QList<int>{13, 14};
    QTest::newRow("rank") << "MaskLayoutFieldRankData"
                          << "" << QList<int>{16, 5, 6, 7, 8};
    QTest::newRow("number") << "MaskLayoutFieldNumberData"
                            << "" << QList<int>{4, 5, 6, 7, 8};
    QTest::newRow("ean") << "MaskLayoutFieldEANData"
                         << "" << QList<int>{0, 3, 15};
    QTest::newRow("cotation") << "MaskLayoutFieldCotationData"
                              << "" << QList<int>{17, 18, 19, 20, 21};
    QTest::newRow("text") << "MaskLayoutFieldStringData"
                          << "" << QList<int>{0, 1, 2, 3, 15};
    QTest::newRow("image") << "MaskLayoutFieldImageData"
                           << "" << QList<int>{};
    // One loan item serves several columns, so it picks its list by the query's columnName. The
    // borrower gets the text codes, the end date gets the same codes as a number, and an unknown
    // column gets none.
    QTest::newRow("loan state") << "MaskLayoutLoanItemData"
                                << "reserved_loan_enabled" << QList<int>{10, 12, 9};
    QTest::newRow("loan borrower") << "MaskLayoutLoanItemData"
                                   << "reserved_loan_borrower" << QList<int>{0, 1, 2, 3, 15};
    QTest::newRow("loan end") << "MaskLayoutLoanItemData"
                              << "reserved_loan_date_end" << QList<int>{4, 5, 6, 7, 8};
    QTest::newRow("loan other") << "MaskLayoutLoanItemData"
                                << "title" << QList<int>{};
}

void TestMaskItems::comparators()
{
    QFETCH(QString, className);
    QFETCH(QString, column);
    QFETCH(QList<int>, codes);
    MaskFieldQuery query(MaskFieldQuery::FilterMode);
    query.columnName = column;
    QCOMPARE(create(className)->comparators(&query), codes);
}

void TestMaskItems::displayData_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    // The role numbers are Qt's: 0 is display, 1 decoration, 2 edit and 3 tool tip. SortRole is
    // the item's own addition and gives the value to sort by.
    QTest::newRow("check 1") << "MaskLayoutFieldCheckData" << QVariant(1) << 0 << QVariant("Yes");
    QTest::newRow("check 0 tip") << "MaskLayoutFieldCheckData" << QVariant(0) << 3 << QVariant("No");
    // Only 1 counts as checked. A 2 or a null reads "No", and the edit role gives "1" or an
    // invalid value, never "0".
    QTest::newRow("check 2") << "MaskLayoutFieldCheckData" << QVariant(2) << 0 << QVariant("No");
    QTest::newRow("check null") << "MaskLayoutFieldCheckData" << QVariant() << 0 << QVariant("No");
    QTest::newRow("check edit 1") << "MaskLayoutFieldCheckData" << QVariant(1) << 2 << QVariant("1");
    QTest::newRow("check edit 0") << "MaskLayoutFieldCheckData" << QVariant(0) << 2 << QVariant();

    // Twenty points make one star: 70 / 20 = 3.5. The text is not capped, so 120 reads "6/5",
    // although painting stops at five stars.
    QTest::newRow("rank 70") << "MaskLayoutFieldRankData" << QVariant(70) << 0 << QVariant("3.5/5");
    QTest::newRow("rank 100") << "MaskLayoutFieldRankData" << QVariant(100) << 3 << QVariant("5/5");
    QTest::newRow("rank 120") << "MaskLayoutFieldRankData" << QVariant(120) << 0 << QVariant("6/5");
    // A null rank gives a valid but empty string, which differs from the invalid value that an
    // unsupported role returns.
    QTest::newRow("rank null") << "MaskLayoutFieldRankData" << QVariant() << 0 << QVariant(QString(""));
    QTest::newRow("rank sort") << "MaskLayoutFieldRankData" << QVariant(40) << int(MaskLayoutItemData::SortRole)
                               << QVariant(40);
    QTest::newRow("rank other") << "MaskLayoutFieldRankData" << QVariant(40) << 2 << QVariant();

    QTest::newRow("ean") << "MaskLayoutFieldEANData" << QVariant(" 978-2 ") << 0 << QVariant(" 978-2 ");
    QTest::newRow("ean sort") << "MaskLayoutFieldEANData" << QVariant("978") << int(MaskLayoutItemData::SortRole)
                              << QVariant("978");
    QTest::newRow("ean picture") << "MaskLayoutFieldEANData" << QVariant("978") << 1 << QVariant();

    QTest::newRow("text lines") << "MaskLayoutFieldStringData" << QVariant("a\r\nb") << 0 << QVariant("a b");
    // Text sorts on its lower-case form, so that "AbC" and "abc" compare equal.
    QTest::newRow("text sort") << "MaskLayoutFieldStringData" << QVariant("AbC") << int(MaskLayoutItemData::SortRole)
                               << QVariant("abc");
    QTest::newRow("text other") << "MaskLayoutFieldStringData" << QVariant("AbC") << 1 << QVariant();

    // The expected text is built with the same locale as the item uses, because separators and
    // currency placement vary between systems. A value that does not read as a price gives an
    // invalid result and not zero.
    QTest::newRow("price") << "MaskLayoutFieldCotationData" << QVariant("12.50 EUR") << 0
                           << QVariant(CurrencyUtil::formatPrice(12.5, "EUR", CurrencyUtil::systemLocale()));
    QTest::newRow("price bare") << "MaskLayoutFieldCotationData" << QVariant("12.50") << 0
                                << QVariant(CurrencyUtil::formatPrice(12.5, QString(), CurrencyUtil::systemLocale()));
    QTest::newRow("price unreadable") << "MaskLayoutFieldCotationData" << QVariant("abc") << 0 << QVariant();
    QTest::newRow("price picture") << "MaskLayoutFieldCotationData" << QVariant("12.50 EUR") << 1 << QVariant();

    // The loan state is a count of days: positive or zero while the loan runs, negative once it is
    // late. 2000001 stands for not lent, and 3000000 shows that larger values read the same.
    QTest::newRow("not lent") << "MaskLayoutLoanItemData" << QVariant(2000001) << 0 << QVariant("Not lended");
    QTest::newRow("loan null") << "MaskLayoutLoanItemData" << QVariant() << 0 << QVariant("Not lended");
    QTest::newRow("loan far") << "MaskLayoutLoanItemData" << QVariant(3000000) << 3 << QVariant("Not lended");
    QTest::newRow("lent") << "MaskLayoutLoanItemData" << QVariant(5) << 0 << QVariant("Lended");
    QTest::newRow("due today") << "MaskLayoutLoanItemData" << QVariant(0) << 0 << QVariant("Lended");
    QTest::newRow("late") << "MaskLayoutLoanItemData" << QVariant(-1) << 0 << QVariant("Lended late");
    QTest::newRow("loan other") << "MaskLayoutLoanItemData" << QVariant(-1) << 2 << QVariant("-1");
    QTest::newRow("loan other null") << "MaskLayoutLoanItemData" << QVariant() << 2 << QVariant();

    QTest::newRow("date") << "MaskLayoutFieldDateData" << QVariant(QDate(2026, 12, 14)) << 0 << QVariant("14/12/2026");
    QTest::newRow("date text") << "MaskLayoutFieldDateData" << QVariant("2026-12-14") << 3 << QVariant("14/12/2026");

    QTest::newRow("image") << "MaskLayoutFieldImageData" << QVariant("1") << 0 << QVariant("1");

    // 16777217.5 is above 2 to the 24th, where a float can no longer hold fractions. A sort value
    // that passed through a float would come out changed.
    QTest::newRow("number sort keeps digits") << "MaskLayoutFieldNumberData" << QVariant(16777217.5)
                                              << int(MaskLayoutItemData::SortRole) << QVariant(16777217.5);
    QTest::newRow("number sort null") << "MaskLayoutFieldNumberData" << QVariant() << int(MaskLayoutItemData::SortRole)
                                      << QVariant(0.0);
    QTest::newRow("number other") << "MaskLayoutFieldNumberData" << QVariant(2.5) << 2 << QVariant();
}

void TestMaskItems::displayData()
{
    QFETCH(QString, className);
    QFETCH(QVariant, value);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    const QVariant result = create(className)->displayData(value, role);
    // Validity is compared first because toString() gives an empty string both for an invalid
    // variant and for a valid empty one, and these two results mean different things.
    QCOMPARE(result.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(result.toString(), expected.toString());
}

void TestMaskItems::decorationPictures_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("hasPicture");
    QTest::newRow("checked") << "MaskLayoutFieldCheckData" << QVariant(1) << true;
    QTest::newRow("unchecked") << "MaskLayoutFieldCheckData" << QVariant(0) << false;
    QTest::newRow("rank 60") << "MaskLayoutFieldRankData" << QVariant(60) << true;
    QTest::newRow("rank 0") << "MaskLayoutFieldRankData" << QVariant(0) << false;
    QTest::newRow("lent") << "MaskLayoutLoanItemData" << QVariant(5) << true;
    QTest::newRow("late") << "MaskLayoutLoanItemData" << QVariant(-3) << true;
    QTest::newRow("not lent") << "MaskLayoutLoanItemData" << QVariant(2000001) << false;
}

void TestMaskItems::decorationPictures()
{
    QFETCH(QString, className);
    QFETCH(QVariant, value);
    QFETCH(bool, hasPicture);
    const QVariant picture = create(className)->displayData(value, Qt::DecorationRole);
    // value<QPixmap>() gives a null pixmap when the variant is invalid or holds something else, so
    // this one test covers both ways of having no picture.
    QCOMPARE(!picture.value<QPixmap>().isNull(), hasPicture);
}

void TestMaskItems::numberKeepsCents_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("formating");
    QTest::addColumn<QString>("expected");
    const QLocale l = CurrencyUtil::systemLocale();
    // Replaces the point with the system's decimal separator. The large values below use the
    // locale's toString() instead, since they may also contain group separators.
    auto n = [&](const char *text) { return QString::fromLatin1(text).replace('.', l.decimalPoint()); };
    // Digits beyond the precision are cut off towards zero, not rounded: 12.34567 gives 12.34,
    // 12.9 gives 12 and -0.999 gives -0.99.
    QTest::newRow("truncated") << 12.34567 << 2 << "" << n("12.34");
    QTest::newRow("no decimals") << 12.9 << 0 << "" << n("12");
    QTest::newRow("negative") << -0.999 << 2 << "" << n("-0.99");
    QTest::newRow("cent kept 100000.01") << 100000.01 << 2 << "" << l.toString(100000.01, 'f', 2);
    QTest::newRow("cent kept 1234567.89") << 1234567.89 << 2 << "" << l.toString(1234567.89, 'f', 2);
    // Cutting digits is sensitive to lost accuracy. As a float, 65536.26 becomes 65536.2578125,
    // which would be cut to 65536.25, so the value has to stay a double and its cents must
    // survive.
    QTest::newRow("cent kept 65536.26") << 65536.26 << 2 << "" << l.toString(65536.26, 'f', 2);
    // Each "%1" in the template is replaced by the number. A template without the marker is put
    // directly after the number, with no space between them.
    QTest::newRow("template") << 3.5 << 1 << "%1 kg" << n("3.5") + " kg";
    QTest::newRow("template without marker") << 3.5 << 1 << "kg" << n("3.5") + "kg";
    QTest::newRow("template twice") << 2.0 << 0 << "%1/%1"
                                    << "2/2";
}

void TestMaskItems::numberKeepsCents()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(QString, formating);
    QFETCH(QString, expected);
    MaskLayoutFieldNumberData item;
    item.setPrecision(precision);
    item.setFormating(formating);
    QCOMPARE(item.displayData(value, Qt::DisplayRole).toString(), expected);
    // A null value shows nothing at all, even when a template is set: no zero and no unit on its
    // own.
    QCOMPARE(item.displayText(QVariant()), QString());
    // Prices take the same way through the currency functions.
    if (formating.isEmpty() && precision == 2 && value > 0) {
        MaskLayoutFieldCotationData price;
        // The amount is first written as stored text and then displayed, so both steps together
        // must keep the cents. The test looks for the digits inside the result because the
        // currency is shown with them.
        const QString shown =
            price.displayData(CurrencyUtil::formatAmount(value, QStringLiteral("EUR")), Qt::DisplayRole).toString();
        QVERIFY2(shown.contains(expected), qPrintable(shown));
    }
    // Sort values stay doubles: large values differing in their decimals must not tie.
    QVERIFY(item.displayData(16777217.25, MaskLayoutItemData::SortRole).toDouble() >
            item.displayData(16777217.0, MaskLayoutItemData::SortRole).toDouble());
}

void TestMaskItems::dateFormats_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    // Code 0 uses the program's format, and an unknown code such as 7 falls back to it. Code -1
    // stands for an empty format and gives empty text.
    QTest::newRow("program") << 0 << "14/12/2026";
    QTest::newRow("dots") << 2 << "14.12.2026";
    QTest::newRow("month and year") << 3 << "12/2026";
    QTest::newRow("year") << 4 << "2026";
    QTest::newRow("other code") << 7 << "14/12/2026";
    QTest::newRow("empty format") << -1 << "";
    QTest::newRow("long") << 1 << QLocale().toString(QDate(2026, 12, 14), QLocale::LongFormat);
}

void TestMaskItems::dateFormats()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(MaskLayoutFieldDateData::formatDate(QDate(2026, 12, 14), code), expected);
    // A date before year 1 is shown as its bare year whatever the code, even with the empty
    // format. A null date gives an empty string for every code.
    QCOMPARE(MaskLayoutFieldDateData::formatDate(QDate(-44, 3, 15), code), QStringLiteral("-44"));
    QCOMPARE(MaskLayoutFieldDateData::formatDate(QDate(), code), QString());
}

// Worker threads format dates while the preferences change the program's format: every
// date comes out in one of the formats, whole.
void TestMaskItems::dateFormatReadWhileSet()
{
    const QStringList formats{"dd/MM/yyyy", "yyyy-MM-dd"};
    const int failed = TestSupport::readWhileWriting(
        3, 20000,
        [] {
            // Code 0 makes formatDate() read the shared program format while the other function
            // replaces it. The text must match one of the two formats in full; a mixture counts as
            // a failure.
            const QString text = MaskLayoutFieldDateData::formatDate(QDate(2026, 12, 14), 0);
            return text == QLatin1String("14/12/2026") || text == QLatin1String("2026-12-14");
        },
        [&](int n) {
            // A new string each time, so that the old one is freed while a reader may hold it.
            DateFormatUtil::setProgramDateFormat(QString::fromLatin1(formats.at(n % 2).toLatin1()));
        });
    // Restored before the comparison, because a failing QCOMPARE leaves the function and later
    // tests would then run with the wrong format.
    DateFormatUtil::setProgramDateFormat(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(failed, 0);
}

void TestMaskItems::dateStoredForms_data()
{
    QTest::addColumn<bool>("dateTime");
    QTest::addColumn<QDate>("date");
    QTest::newRow("day 2000") << false << QDate(2000, 1, 1);
    QTest::newRow("time 2000") << true << QDate(2000, 1, 1);
    // A signed 32-bit count of seconds since 1970 is negative before that year and ends in January
    // 2038. These rows make sure that dates on both sides survive storing and reading.
    QTest::newRow("time before 1970") << true << QDate(1950, 6, 1);
    QTest::newRow("time after 2038") << true << QDate(2100, 6, 1);
    QTest::newRow("day bce") << false << QDate(-300, 1, 1);
}

void TestMaskItems::dateStoredForms()
{
    QFETCH(bool, dateTime);
    QFETCH(QDate, date);
    const QVariant stored = MaskLayoutFieldDateData::storedValue(date, dateTime);
    // Both directions must be told the same dateTime flag, since the stored value does not say
    // which form it has.
    QCOMPARE(MaskLayoutFieldDateData::dateFromStored(stored, dateTime), date);
    if (!dateTime && date == QDate(2000, 1, 1))
        QCOMPARE(stored.toLongLong(), 2451545LL);
    // A null date is stored as an invalid value, and an invalid value reads back as a null date,
    // so an unset date stays unset after a round trip.
    QVERIFY(!MaskLayoutFieldDateData::storedValue(QDate(), dateTime).isValid());
    QVERIFY(MaskLayoutFieldDateData::dateFromStored(QVariant(), dateTime).isNull());
    // Day 0 is what an empty loan or date column reads as: no date, not 4714 BC.
    QVERIFY(MaskLayoutFieldDateData::dateFromStored(0, false).isNull());
    MaskLayoutFieldDateData item;
    item.setForceDateTimeConv(dateTime);
    // The conversion flag also changes the column type, 4 for the date-time form and 3 for the day
    // form, so setting it affects the table as well as the stored values.
    QCOMPARE(item.columnDescriptor().type(), dateTime ? 4 : 3);
}

void TestMaskItems::loanStates_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<bool>("lent");
    QTest::addColumn<int>("late");
    // A null variant converts to the number 0, which would mean due today. The null check
    // therefore has to come before the conversion.
    QTest::newRow("null") << QVariant() << false << 0;
    QTest::newRow("not lent") << QVariant(2000001) << false << 0;
    // States from -2000000 to 2000000 count as lent, both ends included. The late days are the
    // negated state when it is below zero: -1 gives 1, and 2000000 gives 0.
    QTest::newRow("due in days") << QVariant(2000000) << true << 0;
    QTest::newRow("due today") << QVariant(0) << true << 0;
    QTest::newRow("late one day") << QVariant(-1) << true << 1;
    QTest::newRow("very late") << QVariant(-2000000) << true << 2000000;
    // One step beyond the lower end is no loan at all, and its late days must be 0 and not
    // 2000001.
    QTest::newRow("out of range") << QVariant(-2000001) << false << 0;
}

void TestMaskItems::loanStates()
{
    QFETCH(QVariant, state);
    QFETCH(bool, lent);
    QFETCH(int, late);
    QCOMPARE(MaskLayoutLoanItemData::isLent(state), lent);
    QCOMPARE(MaskLayoutLoanItemData::lateDays(state), late);
}

void TestMaskItems::loanStateIsComputedOnTheLocalDay()
{
    const QString expression = MaskLayoutLoanItemData::loanStateExpression();
    // The factor in the SQL has to match the number that isLent() treats as not lent. The alias
    // must equal the reserved column name, under which the other loan methods know the state.
    QVERIFY(expression.endsWith(QStringLiteral("*2000001) as \"reserved_loan_enabled\"")));
    // In SQLite, julianday('now') alone is in UTC. Without 'localtime' a loan could turn late some
    // hours too early or too late, depending on the time zone.
    QVERIFY(expression.contains(QStringLiteral("julianday('now','localtime')")));
    MaskLayoutLoanItemData loan;
    QCOMPARE(loan.columnLabel(QStringLiteral("reserved_loan_borrower")), QStringLiteral("Borrower"));
    QCOMPARE(loan.columnLabel(QStringLiteral("reserved_loan_date_end")), QStringLiteral("Loan end"));
    QVERIFY(loan.columnLabel(QStringLiteral("title")).isEmpty());
    QCOMPARE(loan.label(), QStringLiteral("Loan"));
}

void TestMaskItems::loanBoxEscapesBorrower()
{
    // A borrower typed or imported as markup is shown as text: its tags take room on the line.
    ItemRendererContext context;
    // Black text on white with a transparent gloss leaves the text as the dark ink that the pixel
    // scan below looks for.
    context.theme.col_text_value_field = Qt::black;
    context.theme.col_bg_field = Qt::white;
    context.theme.col_glossy_field = Qt::transparent;
    MaskLayoutLoanItemData loan;
    // Paints the loan box and returns the largest x, from 40 to 499, at which a dark pixel is
    // found in the rows of the first text line. It returns 0 when there is none.
    auto inkRight = [&](const QString &borrower) {
        QImage image(600, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        loan.paintLoan(&painter, image.rect(), true, borrower, QDate(2026, 1, 1), QDate(2026, 1, 8), &context);
        painter.end();
        int right = 0;
        // The first line only: the borrower and the start date.
        for (int y = 24; y < 35; ++y) {
            for (int x = 40; x < 500; ++x) {
                if (qGray(image.pixel(x, y)) < 100)
                    right = qMax(right, x);
            }
        }
        return right;
    };
    // If the tags were read as markup, only an x would be drawn and both lines would end at nearly
    // the same place. The margin of 15 pixels is more than such a small change of style should
    // give.
    QVERIFY(inkRight(QStringLiteral("<i>x</i>")) > inkRight(QStringLiteral("x")) + 15);
}

void TestMaskItems::cotationHistory_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QStringList>("saves"); // "yyyy-MM-dd=value"
    QTest::addColumn<QStringList>("expected");
    // Frequency 1 keeps one entry per calendar year. The save of July 2012 replaces both the date
    // and the value of the one from March, and January 2013 starts a new entry.
    QTest::newRow("yearly") << 1 << QStringList{"2012-03-01=10.00 EUR", "2012-07-01=12.00 EUR", "2013-01-05=11.00 EUR"}
                            << QStringList{"2012-07-01=12.00 EUR", "2013-01-05=11.00 EUR"};
    // Frequency 2 does the same per month, so the save of 20 March replaces that of 1 March and
    // April is added.
    QTest::newRow("monthly") << 2 << QStringList{"2012-03-01=1.00 EUR", "2012-03-20=2.00 EUR", "2012-04-01=3.00 EUR"}
                             << QStringList{"2012-03-20=2.00 EUR", "2012-04-01=3.00 EUR"};
    // At frequency 100 a changed value is added even at the same moment, but repeating the last
    // value adds nothing. An empty value is not recorded, and frequency 0 keeps no history.
    QTest::newRow("every time same value")
        << 100 << QStringList{"2012-03-01=1.00 EUR", "2012-03-01=1.00 EUR"} << QStringList{"2012-03-01=1.00 EUR"};
    QTest::newRow("every time") << 100 << QStringList{"2012-03-01=1.00 EUR", "2012-03-01=2.00 EUR"}
                                << QStringList{"2012-03-01=1.00 EUR", "2012-03-01=2.00 EUR"};
    QTest::newRow("empty value") << 100 << QStringList{"2012-03-01="} << QStringList{};
    QTest::newRow("no history") << 0 << QStringList{"2012-03-01=1.00 EUR"} << QStringList{};
}

void TestMaskItems::cotationHistory()
{
    QFETCH(int, frequency);
    QFETCH(QStringList, saves);
    QFETCH(QStringList, expected);
    QList<CotationHistoricEntry> history;
    for (const QString &save : saves) {
        const QDateTime at(QDate::fromString(save.section('=', 0, 0), Qt::ISODate), QTime(12, 0));
        // The saves go into one list in order, as each result depends on the entries already
        // there. section('=', 1) takes all that follows the first equals sign, so "2012-03-01="
        // passes an empty value.
        MaskLayoutFieldCotationData::recordValue(history, save.section('=', 1), frequency, at);
    }
    QStringList got;
    for (const CotationHistoricEntry &entry : history)
        got << entry.date.date().toString(Qt::ISODate) + '=' + entry.value;
    QCOMPARE(got, expected);
}

void TestMaskItems::cotationHistoryText()
{
    // Entries are seconds since 1970, an equals sign and the price, each closed by a semicolon.
    // The pieces "abc" and "=" have no usable time and are skipped, so writing the list back gives
    // only the two good entries.
    const QString text = QStringLiteral("abc;1325376000=12.50 EUR;=;1356998400=15.00 EUR;");
    const QList<CotationHistoricEntry> history = MaskLayoutFieldCotationData::parseHistory(text);
    QCOMPARE(history.size(), 2);
    QCOMPARE(history.at(0).date.toSecsSinceEpoch(), 1325376000LL);
    QCOMPARE(history.at(1).value, QStringLiteral("15.00 EUR"));
    QCOMPARE(MaskLayoutFieldCotationData::historyText(history),
             QStringLiteral("1325376000=12.50 EUR;1356998400=15.00 EUR;"));

    MaskLayoutFieldCotationData item;
    item.setFieldCode(QStringLiteral("price"));
    QCOMPARE(item.historicColumnName(), QStringLiteral("price___cotation_historic"));
    // With no currency of its own the item uses the program's default; once set, its own currency
    // takes over.
    QCOMPARE(item.effectiveCurrency(), CurrencyUtil::defaultCurrency());
    item.setDefaultCurrency(QStringLiteral("USD"));
    QCOMPARE(item.effectiveCurrency(), QStringLiteral("USD"));
    QCOMPARE(item.columnDescriptors().at(1).label(), QStringLiteral("Cotation historic"));
    // The history column is an extra of the price field and must not be offered as a plain field.
    QVERIFY(!item.columnDescriptors().at(1).isPlainField());
}

void TestMaskItems::rankAt_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("rank");
    // The scale runs from the first star's left edge at 6 to the last star's right edge at 121.
    // For x = 64 this gives (64 - 6) / 115 = 0.504, so 50. Inside the area positions beyond the
    // stars are held at 0 or 100.
    QTest::newRow("left of stars") << 3 << 0;
    QTest::newRow("first edge") << 6 << 0;
    QTest::newRow("half way") << 64 << 50;
    QTest::newRow("last edge") << 121 << 100;
    QTest::newRow("far right") << 149 << 100;
    // The area is 150 wide, so 149 is its last column and 150 is outside. The result -1 means no
    // rank, which a caller must keep apart from rank 0.
    QTest::newRow("outside") << 150 << -1;
}

void TestMaskItems::rankAt()
{
    QFETCH(int, x);
    QFETCH(int, rank);
    MaskLayoutFieldRankData item;
    const QRect area(0, 0, 150, 24);
    // Stars are 20 wide with a step of 24, so number 4 starts at 6 + 4 * 24 = 102. A height of 24
    // leaves 2 pixels above and below. An index past the fifth star gives a null rectangle.
    QCOMPARE(item.starRect(area, 0), QRect(6, 2, 20, 20));
    QCOMPARE(item.starRect(area, 4), QRect(102, 2, 20, 20));
    QVERIFY(item.starRect(area, 5).isNull());
    QCOMPARE(item.rankAt(area, QPoint(x, 12)), rank);
    // A narrow area shrinks the stars to a fifth of its width.
    QCOMPARE(item.starRect(QRect(0, 0, 50, 24), 0).width(), 10);
}

void TestMaskItems::rankLightsItsStars_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("litStars");
    QTest::newRow("null") << QVariant() << 0.0;
    QTest::newRow("zero") << QVariant(0) << 0.0;
    QTest::newRow("three") << QVariant(60) << 3.0;
    QTest::newRow("three and a half") << QVariant(70) << 3.5;
    // 55 / 20 = 2.75 lights two and a half stars: any remainder counts as half a star, neither
    // rounded up to a full one nor dropped.
    QTest::newRow("any fraction is half a star") << QVariant(55) << 2.5;
    QTest::newRow("above the top") << QVariant(120) << 5.0;
}

void TestMaskItems::rankLightsItsStars()
{
    QFETCH(QVariant, value);
    QFETCH(double, litStars);
    MaskLayoutFieldRankData item;
    QImage image(150, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read. A null context is accepted
        // here, as the stars need nothing from it.
        QPainter painter(&image);
        item.paint(&painter, image.rect(), value, nullptr);
    }
    // Lit stars are golden (little blue); empty ones grey, the background white.
    auto lit = [&](int x) { return qBlue(image.pixel(x, 12)) < 120; };
    for (int i = 0; i < 5; ++i) {
        const QRect star = item.starRect(image.rect(), i);
        QVERIFY(qGray(image.pixel(star.center())) < 250); // every star is drawn
        // Each star is sampled in its left and right half. For 70, which lights 3.5 stars, star 3
        // must be lit on the left since 3.5 <= 3.5, but not on the right since 4 <= 3.5 is false.
        QCOMPARE(lit(star.left() + 5), i + 0.5 <= litStars);
        QCOMPARE(lit(star.left() + 15), i + 1 <= litStars);
    }
}

void TestMaskItems::tabButtonsShowInEditMode()
{
    MaskLayoutTabItemData item;
    item.addTab(QStringLiteral("Notes"), QString(), QStringLiteral("notes"));
    item.addTab(QStringLiteral("Pictures"), QStringLiteral("#gallery"), QString());
    ItemRendererContext context;
    // An item away from the painter's origin: buttons and tabs move with it.
    const QRect area(20, 10, 300, 120);
    auto render = [&](bool editMode) {
        QImage image(340, 140, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        item.paintTabs(&painter, area, 0, editMode, &context);
        return image;
    };
    const QImage shown = render(true);
    const QImage hidden = render(false);
    // The add button is a green disc, the remove button a red box; the card shows neither.
    const QPoint add = item.addTabButtonRect(0, true, &context).translated(area.topLeft()).center().toPoint();
    const QPoint remove = item.removeTabButtonRect(area, true).translated(area.topLeft()).center().toPoint();
    // The margin of 50 between the channels keeps white and grey, where red and green are equal,
    // from counting as either colour.
    auto green = [](QRgb c) { return qGreen(c) > qRed(c) + 50; };
    auto red = [](QRgb c) { return qRed(c) > qGreen(c) + 50; };
    QVERIFY(green(shown.pixel(add + QPoint(6, 6))));
    QVERIFY(!green(hidden.pixel(add + QPoint(6, 6))));
    QVERIFY(red(shown.pixel(remove + QPoint(-6, 0))));
    QVERIFY(!red(hidden.pixel(remove + QPoint(-6, 0))));
    const QRect arrow = item.moveRightButtonRect(0, 0, true, &context).translated(area.topLeft()).toRect();
    // Copying a null rectangle from a QImage takes the whole image, and the comparison below would
    // then pass thanks to the other buttons. The arrow must therefore be shown to have a size
    // first.
    QVERIFY(!arrow.isEmpty());
    QVERIFY2(shown.copy(arrow) != hidden.copy(arrow), "the move arrow draws nothing");
}

void TestMaskItems::tabGeometry()
{
    MaskLayoutTabItemData item;
    // With no tabs there is no add button here, and with a single tab there is no remove button,
    // so the last tab cannot be taken away by it.
    QVERIFY(item.addTabButtonRect(0, true, nullptr).isEmpty());
    item.addTab(QString(), QString(), QString());
    // A tab without caption is 20 wide, and without a context the height stays -1, meaning not
    // known. A lone tab keeps this width in edit mode because it has no neighbour to change places
    // with.
    QCOMPARE(item.tabSize(0, 0, false, nullptr), QSizeF(20, -1));
    QCOMPARE(item.tabSize(0, 0, true, nullptr).width(), 20.0);
    QVERIFY(item.removeTabButtonRect(QRect(0, 0, 200, 100), true).isEmpty());
    item.addTab(QString(), QString(), QString());
    item.addTab(QString(), QString(), QString());
    // The current tab grows by 23 for each move arrow: 20 + 23 + 23 = 66. The next tab then starts
    // at 20 + 66 = 86.
    QCOMPARE(item.tabSize(1, 1, true, nullptr).width(), 20.0 + 23 + 23);
    QCOMPARE(item.tabRect(2, 1, true, nullptr).x(), 86.0);
    // The first tab has no left arrow and the last has no right one, so these rectangles are empty
    // and cannot be hit.
    QVERIFY(item.moveLeftButtonRect(0, 0, true, nullptr).isEmpty());
    QVERIFY(item.moveRightButtonRect(2, 2, true, nullptr).isEmpty());
    // The right arrow takes the last 23 pixels of its tab: the tab starts at 20 and is 66 wide, so
    // the arrow starts at 63.
    QCOMPARE(item.moveRightButtonRect(1, 1, true, nullptr), QRectF(20 + 66 - 23, 0, 23, 25));
    QCOMPARE(item.removeTabButtonRect(QRect(0, 0, 200, 100), true), QRectF(178, 26, 21, 17));
    // An index past the last tab gives the invalid size (-1, -1) rather than reading outside the
    // list.
    QCOMPARE(item.tabSize(5, 0, false, nullptr), QSizeF(-1, -1));
}

void TestMaskItems::tabIdentifiers()
{
    MaskLayoutTabItemData item;
    QVERIFY(item.fromXml(QStringLiteral("<dump><tab_id val='k3'/></dump>"), QStringLiteral("dump"), nullptr));
    // The stored tab id forms the identifier, so it must stay stable over saving and loading. An
    // element loaded without one is given a fresh id, and two such elements must not get the same.
    QCOMPARE(item.identifier(), QStringLiteral("@tab_k3"));
    MaskLayoutTabItemData a, b;
    a.fromXml(QStringLiteral("<dump/>"), QStringLiteral("dump"), nullptr);
    b.fromXml(QStringLiteral("<dump/>"), QStringLiteral("dump"), nullptr);
    QVERIFY(!a.tabId().isEmpty());
    QVERIFY(a.tabId() != b.tabId());

    item.addTab(QStringLiteral("Notes"), QString(), QStringLiteral("t1"));
    item.addTab(QStringLiteral("Media"), QStringLiteral("#gallery"), QString());
    item.addTab(QStringLiteral("Empty"), QStringLiteral("#textfield"), QString());
    item.addTab(QStringLiteral("Again"), QString(), QStringLiteral("t1"));
    // Only tabs with a text code count: the gallery has none and "#textfield" comes with an empty
    // code. A code used twice is listed twice, and the column list has an entry for each.
    QCOMPARE(item.textFieldCodes(), (QStringList{"t1", "t1"}));
    const QList<DBTableFieldData> columns = item.columnDescriptors();
    QCOMPARE(columns.size(), 2);
    // The column name is a reserved prefix and the tab's code, so changing the code points the tab
    // at another column. The label is the tab's caption.
    QCOMPARE(columns.at(0).name(), QStringLiteral("reserved_text_tab_t1"));
    QCOMPARE(columns.at(0).type(), 7);
    QCOMPARE(columns.at(0).label(), QStringLiteral("Notes"));
    QVERIFY(item.hasGalleryTab());
    QVERIFY(!item.hasFilesTab());
    QCOMPARE(MaskLayoutTabItemData().label(), QStringLiteral("Tab element"));
    std::unique_ptr<XmlObjectMapping> tab(XmlObjectMappingRegistry::create(QStringLiteral("MaskLayoutTabSubItemData")));
    QVERIFY(qobject_cast<MaskLayoutTabSubItemData *>(tab.get()));
}

void TestMaskItems::checkPaintsTheValueItShows()
{
    // A stored 2 reads "No" and loads unchecked: it must not paint as checked either.
    QWidget widget;
    ItemRendererContext context;
    context.widget = &widget;
    MaskLayoutFieldCheckData item;
    auto render = [&](const QVariant &value) {
        QImage image(120, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        item.paint(&painter, image.rect(), value, &context);
        return image;
    };
    // This has to hold first: if nothing were drawn at all, the comparison of 2 with 0 below would
    // pass without showing anything.
    QVERIFY(render(1) != render(0));
    QCOMPARE(render(2), render(0));
    QImage blank(120, 20, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    // In edit mode the real check box shows; without a widget there is no style to draw with.
    context.editMode = true;
    QCOMPARE(render(1), blank);
    context.editMode = false;
    context.widget = nullptr;
    QCOMPARE(render(1), blank);
}

void TestMaskItems::decorationPaintsHalfOpacity()
{
    MaskLayoutItemDecoData deco;
    // With the gradient off, col1 alone fills the item, so the alpha in the middle depends only on
    // the opacity.
    deco.gradient.has_gradient = false;
    deco.gradient.col1 = Qt::red;
    auto alphaAt = [&](int opacity) {
        deco.opacity = opacity;
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        deco.paint(&painter, image.rect(), QVariant(), nullptr);
        painter.end();
        return qAlpha(image.pixel(20, 15));
    };
    QCOMPARE(alphaAt(100), 255);
    // The opacity is a percentage: 50 of 100 gives 127.5 of 255, so 127 or 128 are both accepted,
    // whichever way it is rounded.
    QVERIFY(qAbs(alphaAt(50) - 128) <= 1);

    // A border is a ring: its colour at the edge, the fill inside.
    deco.opacity = 100;
    deco.borderSize = 3;
    deco.borderColor = Qt::blue;
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    deco.paint(&painter, image.rect(), QVariant(), nullptr);
    painter.end();
    // With a border 3 wide, x = 1 lies within the left band and (20, 15) is far from every edge.
    QCOMPARE(QColor(image.pixel(1, 15)), QColor(Qt::blue));
    QCOMPARE(QColor(image.pixel(20, 15)), QColor(Qt::red));
}

// QTEST_MAIN creates the application object before the tests run, which the pixmaps and widgets
// used here need.
QTEST_MAIN(TestMaskItems)
#include "tst_maskitems.moc"
