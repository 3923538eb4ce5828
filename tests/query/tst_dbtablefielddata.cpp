/*
 * Checks how a field descriptor, built from a name and a type code, answers questions about
 * itself. Table-driven tests feed name and type pairs through the predicates, the stored type, the
 * alignment and the labels, while the others attach mask items and watch labels and alignment
 * change. Fields only refer to a mask item and do not own it, so a test may destroy the item first
 * and then look at what the field still knows. The last tests cover the column order given by
 * DBTableFactory and the passage of fields through QVariant.
 */
#include "dbrecordsnapshot.h"
#include "dbtablefactory.h"
#include "dbtablefielddata.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutloanitemdata.h"

#include <QtTest>

// Field descriptors: what a type code means for predicates, stored types, labels and alignment.
class TestDBTableFieldData : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: the data slot runs
    // first, then the test runs once for each row. Renaming one without the other breaks the pair.
    void typePredicates_data();
    void typePredicates();
    void comparesNameCaseAndType();
    void labels_data();
    void labels();
    void labelFallsBackWhenItemIsDestroyed();
    void alignmentFollowsItemKind();
    void displayOrderPutsReservedColumnsLast();
    void travelsInVariants();
};

void TestDBTableFieldData::typePredicates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("numberOrDate");
    QTest::addColumn<int>("sqlTypeCode");
    // The numbers are sums of Qt flags: vertical centring is 128, to which left adds 1, right 2
    // and horizontal centring 4. So 130 is 128 + 2.
    QTest::addColumn<int>("alignment");

    // Alignment numbers: 129 left, 130 right, 132 centred (all vertically centred).
    QTest::newRow("no column") << "deco" << -1 << false << true << false << -1 << 132;
    // An empty name alone makes the field invalid; stored type and alignment still follow type 2.
    QTest::newRow("text without name") << "" << 2 << false << true << false << 2 << 129;
    QTest::newRow("integer") << "count" << 0 << true << true << true << 0 << 130;
    QTest::newRow("real") << "price" << 1 << true << true << true << 1 << 130;
    QTest::newRow("text") << "title" << 2 << true << true << false << 2 << 129;
    // Dates are stored under the same code 0 as integers but align left, so alignment cannot be
    // derived from the stored type.
    QTest::newRow("date") << "released" << 3 << true << true << true << 0 << 129;
    QTest::newRow("date-time") << "seen" << 4 << true << true << true << 0 << 129;
    QTest::newRow("code 5") << "c5" << 5 << true << true << true << 0 << 129;
    QTest::newRow("image") << "cover" << 6 << true << false << false << 0 << 132;
    QTest::newRow("text tab") << "reserved_text_tab_notes" << 7 << true << false << false << 2 << 129;
    QTest::newRow("code 8") << "c8" << 8 << true << true << false << 0 << 130;
    // A code outside the known range still gives a valid, plain field; only its stored type is -1,
    // as for the row without a column.
    QTest::newRow("unknown code") << "odd" << 42 << true << true << false << -1 << 132;
    // Here the name overrides the type: the suffix makes a type 2 field no longer plain, while its
    // stored type and alignment stay those of text.
    QTest::newRow("price history") << "value___cotation_historic" << 2 << true << false << false << 2 << 129;
    QTest::newRow("history suffix is case-sensitive")
        << "value___COTATION_HISTORIC" << 2 << true << true << false << 2 << 129;
    // Same type as "count" above, yet centred instead of right-aligned, because the name is that
    // of the loan state.
    QTest::newRow("loan state") << "reserved_loan_enabled" << 0 << true << true << true << 0 << 132;
}

void TestDBTableFieldData::typePredicates()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    const DBTableFieldData field(name, type);
    QTEST(field.isValid(), "valid");
    QTEST(field.isPlainField(), "plain");
    QTEST(field.isNumberOrDate(), "numberOrDate");
    QTEST(field.sqlTypeCode(), "sqlTypeCode");
    // The cast is needed because QTEST compares values of one type and the column was declared as
    // int, not as Qt::Alignment.
    QTEST(int(field.alignment()), "alignment");
}

void TestDBTableFieldData::comparesNameCaseAndType()
{
    DBTableFieldData a("title", 2);
    DBTableFieldData b("title", 2);
    // Searchable flag, label and relevance are set on one side only, to show that equality ignores
    // them and looks at name and type.
    b.setSearchable(true);
    b.setLabel("Title");
    b.setRelevance(4);
    QVERIFY(a == b);
    QVERIFY(a != DBTableFieldData("Title", 2));
    QVERIFY(a != DBTableFieldData("title", 0));

    const DBTableFieldData byDefault;
    QCOMPARE(byDefault.type(), 2);
    QVERIFY(byDefault.name().isEmpty());
    QVERIFY(!byDefault.isValid());
    QVERIFY(!byDefault.isIndexed());
    QVERIFY(!byDefault.maskItem());
}

void TestDBTableFieldData::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fixedLabel");
    QTest::addColumn<QString>("label");

    QTest::newRow("creation date") << reservedDateCreationName() << ""
                                   << "Creation date";
    QTest::newRow("last modification") << reservedDateLastModificationName() << ""
                                       << "Last modification";
    QTest::newRow("attached files") << reservedSizeAttachedFilesName() << ""
                                    << "Attached files";
    QTest::newRow("web source") << reservedWebImportSourceName() << ""
                                << "Web source";
    QTest::newRow("web id") << reservedWebImportIdName() << ""
                            << "Web ID";
    QTest::newRow("other reserved") << "reserved_trash_tag"
                                    << ""
                                    << "reserved_trash_tag";
    QTest::newRow("prefix is case-sensitive") << "RESERVED_date_creation"
                                              << ""
                                              << "RESERVED_date_creation";
    QTest::newRow("plain name") << "title"
                                << ""
                                << "title";
    // This name has no row of its own for a derived label; the row shows that a label set by hand
    // is returned as it is.
    QTest::newRow("fixed label wins") << reservedModifiedIdName() << "Modification id"
                                      << "Modification id";
}

void TestDBTableFieldData::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, fixedLabel);
    DBTableFieldData field(name, 0);
    // Most rows pass an empty text here, which must leave the derived label in force instead of
    // blanking it.
    field.setLabel(fixedLabel);
    QTEST(field.label(), "label");
    QTEST(field.displayName(), "label");
}

void TestDBTableFieldData::labelFallsBackWhenItemIsDestroyed()
{
    // Allocated on the heap so that it can be deleted while the fields that point to it are still
    // in use.
    auto *loan = new MaskLayoutLoanItemData;
    DBTableFieldData borrower(reservedLoanBorrowerName(), 2);
    borrower.setMaskItem(loan);
    DBTableFieldData end(reservedLoanDateEndName(), 3);
    end.setMaskItem(loan);
    QCOMPARE(borrower.label(), QString("Borrower"));
    QCOMPARE(end.label(), QString("Loan end"));

    // The copy is taken while the item is alive, so it shares the reference. After the delete it
    // must report no item, not a dangling pointer, and its label drops from "Borrower" to the bare
    // column name.
    DBTableFieldData copy = borrower;
    delete loan;
    QVERIFY(!copy.maskItem());
    QCOMPARE(copy.label(), reservedLoanBorrowerName());

    // A label the item gave keeps once it is fixed.
    auto *again = new MaskLayoutLoanItemData;
    const QList<DBTableFieldData> fields = DBTableFactory::maskFields({again}, false, true);
    delete again;
    // Read only after the item is gone, so the text can no longer come from it. The check relies
    // on the borrower being the first field of a loan item.
    QCOMPARE(fields.first().label(), QString("Borrower"));
}

void TestDBTableFieldData::alignmentFollowsItemKind()
{
    // The items are declared before the field, so they are destroyed after it and its pointer
    // stays valid throughout.
    MaskLayoutFieldCheckData check;
    MaskLayoutFieldRankData rank;
    MaskLayoutFieldImageData image;
    DBTableFieldData field("value", 0);
    QCOMPARE(field.alignment(), Qt::AlignRight | Qt::AlignVCenter);
    field.setMaskItem(&check);
    QCOMPARE(field.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    field.setMaskItem(&rank);
    QCOMPARE(field.alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // The same field is reused on purpose: with the image item it returns to the right alignment
    // of type 0, so nothing of the previous item's left alignment sticks.
    field.setMaskItem(&image);
    QCOMPARE(field.alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

void TestDBTableFieldData::displayOrderPutsReservedColumnsLast()
{
    QList<DBTableFieldData> fields;
    // The input is deliberately out of order. Ordinary names sort without regard to case, which
    // puts "Beta" between "alpha" and "zeta"; the three reserved columns that go last have an
    // order of their own.
    fields << DBTableFieldData(reservedDateCreationName(), 4) << DBTableFieldData("zeta", 2)
           << DBTableFieldData(reservedLoanEnabledName(), 0) << DBTableFieldData("alpha", 2)
           << DBTableFieldData("Beta", 2) << DBTableFieldData(reservedSizeAttachedFilesName(), 0)
           << DBTableFieldData(reservedWebImportIdName(), 2);
    DBTableFactory::sortTableFields(fields);
    QStringList names;
    for (const DBTableFieldData &field : fields)
        names << field.name();
    // The web id sorts by its label "Web ID" among the ordinary columns.
    QCOMPARE(names, (QStringList{"alpha", "Beta", reservedWebImportIdName(), "zeta", reservedLoanEnabledName(),
                                 reservedSizeAttachedFilesName(), reservedDateCreationName()}));
}

void TestDBTableFieldData::travelsInVariants()
{
    // The lookups by name come before the first fromValue of this function, since that call may
    // itself register the type and would hide a missing registration.
    QVERIFY(QMetaType::type("DBTableFieldData") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("const DBTableFieldData*") != QMetaType::UnknownType);
    DBTableFieldData field("title", 2);
    field.setSearchable(true);
    const QVariant variant = QVariant::fromValue(field);
    QCOMPARE(variant.value<DBTableFieldData>(), field);
    // Needs its own check because the comparison above would pass even if the flag were lost on
    // the way.
    QVERIFY(variant.value<DBTableFieldData>().isSearchable());
    // This variant carries the address and not a copy, so the same pointer must come back, and the
    // field has to outlive the variant.
    const QVariant pointer = QVariant::fromValue(static_cast<const DBTableFieldData *>(&field));
    QCOMPARE(pointer.value<const DBTableFieldData *>(), &field);
}

// The class with Q_OBJECT lives in a source file, so the moc output has to be included after its
// declaration.
QTEST_MAIN(TestDBTableFieldData)
#include "tst_dbtablefielddata.moc"
