#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "maskrecordconversiondialog.h"
#include "modaldriver.h"
#include "testcontroller.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using Choices = QMap<QString, QString>;
Q_DECLARE_METATYPE(Choices)

// The masks the copies of the selected records go to, one row per mask of the selection.
class TestMaskRecordConversionDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rows_data();
    void rows();
    void pairs_data();
    void pairs();

private:
    static QTableWidget *table(QWidget *dialog) { return dialog->findChild<QTableWidget *>("tableWidget"); }
    static QComboBox *targets(QWidget *dialog, int row)
    {
        return qobject_cast<QComboBox *>(table(dialog)->cellWidget(row, 1));
    }

    QTemporaryDir m_folder;
    MaskLayoutFactory m_masks;
    TestController m_proxy;
};

void TestMaskRecordConversionDialog::initTestCase()
{
    // Three masks, their titles unlike their names; the factory lists them by name.
    QVERIFY(m_folder.isValid());
    m_masks.setCollectionPath(m_folder.path());
    QVERIFY(QDir().mkpath(m_masks.maskFolderPath()));
    for (const auto &mask : {qMakePair(QStringLiteral("video"), QStringLiteral("Films")),
                             qMakePair(QStringLiteral("book"), QStringLiteral("Books")),
                             qMakePair(QStringLiteral("cd"), QStringLiteral("Music discs"))}) {
        MaskLayoutData data;
        data.setName(mask.first);
        data.setTitle(mask.second);
        QVERIFY(m_masks.saveMask(&data));
    }
    m_masks.reload();
    QCOMPARE(m_masks.maskNames(), (QStringList{"book", "cd", "video"}));
    m_proxy.masks = &m_masks;
}

void TestMaskRecordConversionDialog::rows_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("shown");
    // The target each row's combo box shows at first; empty for a row without one.
    QTest::addColumn<QStringList>("preselected");

    QTest::newRow("one mask") << QStringList{"book"} << QStringList{"Books"} << QStringList{"Books"};
    QTest::newRow("in the order given") << QStringList{"video", "book"} << QStringList{"Films", "Books"}
                                        << QStringList{"Films", "Books"};
    QTest::newRow("a name that is no mask")
        << QStringList{"book", "stamps"} << QStringList{"Books", "stamps"} << QStringList{"Books", ""};
    QTest::newRow("another case than the table's") << QStringList{"Video"} << QStringList{"Video"} << QStringList{""};
}

void TestMaskRecordConversionDialog::rows()
{
    QFETCH(QStringList, sources);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, preselected);
    MaskRecordConversionDialog dialog(nullptr, sources, &m_proxy);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Duplicate records with another masks"));
    QTableWidget *rows = table(&dialog);
    QVERIFY(rows);
    QCOMPARE(rows->horizontalHeaderItem(0)->text(), QStringLiteral("Original mask"));
    QCOMPARE(rows->horizontalHeaderItem(1)->text(), QStringLiteral("Mask after duplication"));
    QVERIFY(!rows->verticalHeader()->isVisible() && rows->verticalHeader()->isHidden());
    QCOMPARE(rows->rowCount(), sources.size());
    for (int row = 0; row < sources.size(); ++row) {
        QTableWidgetItem *item = rows->item(row, 0);
        QCOMPARE(item->text(), shown.at(row));
        QCOMPARE(item->data(Qt::UserRole).toString(), sources.at(row));
        QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QComboBox *combo = targets(&dialog, row);
        if (preselected.at(row).isEmpty()) {
            QVERIFY(!combo);
            continue;
        }
        QVERIFY(combo);
        QStringList entries, codes;
        for (int i = 0; i < combo->count(); ++i) {
            entries << combo->itemText(i);
            codes << combo->itemData(i).toString();
        }
        QCOMPARE(entries, (QStringList{"Books", "Music discs", "Films"}));
        QCOMPARE(codes, (QStringList{"book", "cd", "video"}));
        QCOMPARE(combo->currentText(), preselected.at(row));
    }
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabForReview(&dialog, QStringLiteral("maskrecordconversiondialog-") + QTest::currentDataTag());
}

void TestMaskRecordConversionDialog::pairs_data()
{
    QTest::addColumn<QStringList>("sources");
    // Row to the target chosen there; the other rows are left as they came.
    QTest::addColumn<Choices>("chosen");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<Choices>("expected");

    QTest::newRow("left on its own mask") << QStringList{"book"} << Choices{} << true << Choices{};
    QTest::newRow("first switched to the second's mask")
        << QStringList{"book", "video"} << Choices{{"0", "video"}} << true << Choices{{"book", "video"}};
    QTest::newRow("swapped") << QStringList{"book", "video"} << Choices{{"0", "video"}, {"1", "book"}} << true
                             << Choices{{"book", "video"}, {"video", "book"}};
    QTest::newRow("beside a name that is no mask")
        << QStringList{"stamps", "book"} << Choices{{"1", "cd"}} << true << Choices{{"book", "cd"}};
    QTest::newRow("another case than the table's") << QStringList{"Book"} << Choices{} << true << Choices{};
    QTest::newRow("cancelled") << QStringList{"book", "video"} << Choices{{"0", "video"}} << false << Choices{};
}

void TestMaskRecordConversionDialog::pairs()
{
    QFETCH(QStringList, sources);
    QFETCH(Choices, chosen);
    QFETCH(bool, accept);
    QFETCH(Choices, expected);
    ModalDriver modals;
    modals.queue([&](QWidget *dialog) {
        for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
            QComboBox *combo = targets(dialog, it.key().toInt());
            QVERIFY(combo);
            combo->setCurrentIndex(combo->findData(it.value()));
        }
        auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox");
        QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QMap<QString, QString> map{{"untouched", "by a cancel"}};
    const QMap<QString, QString> before = map;
    QCOMPARE(MaskRecordConversionDialog::run(nullptr, sources, &m_proxy, &map), accept);
    QCOMPARE(modals.seen(), QStringList{"MaskRecordConversionDialog"});
    QCOMPARE(map, accept ? expected : before);
}

QTEST_MAIN(TestMaskRecordConversionDialog)
#include "tst_maskrecordconversiondialog.moc"
