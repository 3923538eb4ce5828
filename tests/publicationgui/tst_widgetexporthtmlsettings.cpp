#include "controllerfixture.h"
#include "maskhtmexportsettings.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutloanitemdata.h"
#include "webpublicationdialog.h"
#include "widgetexporthtmlsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

// What a mask publishes, chosen with the keyboard on real masks of a collection: what a commit
// stores, when it renews the publish id, and that the dialog stores the shown mask on switching
// masks and on Ok.
class TestWidgetExportHtmlSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newMask();
    void commit_data();
    void commit();
    void unboundCommitRefuses();
    void dialogStoresTheShownMask();

private:
    template <typename T> T *child(QWidget *parent, const char *name)
    {
        T *widget = parent->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    // Moves the box to the entry holding data with the arrow keys, as a user does.
    static bool choose(QComboBox *combo, const QVariant &data)
    {
        const int target = combo ? combo->findData(data) : -1;
        if (target < 0)
            return false;
        for (int guard = 0; combo->currentIndex() != target && guard < combo->count() + 1; ++guard)
            QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        return combo->currentIndex() == target;
    }
    QComboBox *row(WidgetExportHtmlSettings *editor, int r)
    {
        return qobject_cast<QComboBox *>(child<QTableWidget>(editor, "list_html_fields")->cellWidget(r, 0));
    }
    MaskLayoutData *mask(const char *name) const
    {
        return m_fixture->proxy->maskFactory()->mask(QString::fromLatin1(name));
    }
    QByteArray maskFile(const char *name) const
    {
        QFile file(m_fixture->proxy->maskFactory()->maskFolderPath() + QString::fromLatin1(name) +
                   QStringLiteral(".xml"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<ControllerFixture> m_fixture;
};

void TestWidgetExportHtmlSettings::init()
{
    m_fixture = std::make_unique<ControllerFixture>();
    QVERIFY(m_fixture->open());
    QVERIFY(mask("book") && mask("cd"));
    // Masks whose publication nobody has set up yet (the shipped templates choose fields).
    for (const char *name : {"book", "cd"}) {
        mask(name)->htmlExportSettings()->result_field_names.clear();
        mask(name)->htmlExportSettings()->detailed_field_names.clear();
    }
}

void TestWidgetExportHtmlSettings::cleanup()
{
    m_fixture.reset();
}

void TestWidgetExportHtmlSettings::newMask()
{
    MaskHtmExportSettings *settings = mask("book")->htmlExportSettings();
    // A loan item's columns are offered too, the loan state after a separator.
    auto *loan = new MaskLayoutLoanItemData;
    loan->setPlacement(0);
    mask("book")->appendItem(loan);
    WidgetExportHtmlSettings editor;
    editor.setMask(m_fixture->proxy, mask("book"), settings);
    for (const char *name : {"cb_result_field1", "cb_result_field2"}) {
        QComboBox *box = child<QComboBox>(&editor, name);
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(box->currentData().toString(), QString());
        // The last-modification date comes after a separator, among the mask's own fields.
        const int modified = box->findData(QStringLiteral("reserved_date_last_modification"));
        QVERIFY(modified > 1);
        QCOMPARE(box->itemData(modified - 1, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
        const int lent = box->findData(MaskLayoutLoanItemData::loanEnabledColumn());
        QVERIFY(lent > 1);
        QCOMPARE(box->itemData(lent - 1, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
        QVERIFY(box->findData(QStringLiteral("title")) > 0);
        QVERIFY(box->findData(QStringLiteral("reserved_date_creation")) > 0);
    }
    QCOMPARE(child<QComboBox>(&editor, "cb_nb_fields")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(&editor, "cb_nb_fields")->count(), 15);
    QCOMPARE(child<QTableWidget>(&editor, "list_html_fields")->rowCount(), 0);
    QVERIFY(!child<QCheckBox>(&editor, "cb_publish_attached_files")->isChecked());
    QVERIFY(!child<QCheckBox>(&editor, "cb_publish_attached_images")->isChecked());

    // Nothing chosen stores nothing: the id stays, so no published record is renamed.
    QVERIFY(editor.commit());
    QVERIFY(settings->result_field_names.isEmpty());
    QVERIFY(settings->detailed_field_names.isEmpty());
    QVERIFY(settings->publishId().isEmpty());
}

// Each row: the stored settings, what the user does, what the commit stores and whether the
// publish id changes. Actions: "r1=field", "r2=field", "n=count", "row<k>=field", "files",
// "images".
void TestWidgetExportHtmlSettings::commit_data()
{
    QTest::addColumn<QStringList>("storedResults");
    QTest::addColumn<QStringList>("storedDetails");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<bool>("renewed");
    const QStringList none;
    const QStringList both{QStringLiteral("title"), QStringLiteral("authors")};
    QTest::newRow("both results chosen again") << both << both << none << both << both << false;
    QTest::newRow("first result") << none << none << QStringList{"r1=title"} << QStringList{"title"} << none << true;
    QTest::newRow("second result alone moves up")
        << none << none << QStringList{"r2=title"} << QStringList{"title"} << none << true;
    QTest::newRow("attached files") << both << none << QStringList{"files"} << both << none << true;
    QTest::newRow("attached images") << both << none << QStringList{"images"} << both << none << true;
    QTest::newRow("five rows, two picked")
        << none << none << QStringList{"n=5", "row0=title", "row1=authors"} << none << both << true;
    QTest::newRow("empty row between picked ones")
        << none << none << QStringList{"n=3", "row0=title", "row2=authors"} << none << both << true;
    QTest::newRow("another count, nothing picked") << none << both << QStringList{"n=7"} << none << both << false;
    QTest::newRow("a picked row cleared")
        << none << both << QStringList{"row1="} << none << QStringList{"title"} << true;
    QTest::newRow("a field the mask no longer has")
        << QStringList{"gone", "title"} << none << none << QStringList{"title"} << none << true;
}

void TestWidgetExportHtmlSettings::commit()
{
    QFETCH(QStringList, storedResults);
    QFETCH(QStringList, storedDetails);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, results);
    QFETCH(QStringList, details);
    QFETCH(bool, renewed);
    MaskHtmExportSettings *settings = mask("book")->htmlExportSettings();
    settings->result_field_names = storedResults;
    settings->detailed_field_names = storedDetails;
    settings->publish_id = QStringLiteral("before");
    WidgetExportHtmlSettings editor;
    editor.setMask(m_fixture->proxy, mask("book"), settings);
    for (const QString &action : actions) {
        const QString name = action.section(QLatin1Char('='), 0, 0);
        const QString value = action.section(QLatin1Char('='), 1);
        if (name == QLatin1String("r1") || name == QLatin1String("r2")) {
            QVERIFY(
                choose(child<QComboBox>(&editor, name == QLatin1String("r1") ? "cb_result_field1" : "cb_result_field2"),
                       value));
        } else if (name == QLatin1String("n")) {
            QVERIFY(choose(child<QComboBox>(&editor, "cb_nb_fields"), value.toInt()));
        } else if (name.startsWith(QLatin1String("row"))) {
            QComboBox *box = row(&editor, name.mid(3).toInt());
            QVERIFY(box);
            QVERIFY(choose(box, value));
        } else {
            QCheckBox *box = child<QCheckBox>(&editor, name == QLatin1String("files") ? "cb_publish_attached_files"
                                                                                      : "cb_publish_attached_images");
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        }
    }
    QVERIFY(editor.commit());
    QCOMPARE(settings->result_field_names, results);
    QCOMPARE(settings->detailed_field_names, details);
    QCOMPARE(settings->publish_attached_files, actions.contains(QStringLiteral("files")));
    QCOMPARE(settings->publish_attached_images, actions.contains(QStringLiteral("images")));
    QCOMPARE(settings->publishId() != QLatin1String("before"), renewed);
    QVERIFY(!settings->publishId().isEmpty());

    // Bound again, the editor shows what was stored; a second commit changes nothing.
    const QString id = settings->publishId();
    editor.setMask(m_fixture->proxy, mask("book"), settings);
    QCOMPARE(child<QComboBox>(&editor, "cb_result_field1")->currentData().toString(), results.value(0));
    QCOMPARE(child<QComboBox>(&editor, "cb_result_field2")->currentData().toString(), results.value(1));
    QCOMPARE(child<QTableWidget>(&editor, "list_html_fields")->rowCount(), details.size());
    for (int r = 0; r < details.size(); ++r)
        QCOMPARE(row(&editor, r)->currentData().toString(), details.at(r));
    QVERIFY(editor.commit());
    QCOMPARE(settings->publishId(), id);
}

void TestWidgetExportHtmlSettings::unboundCommitRefuses()
{
    WidgetExportHtmlSettings editor;
    QVERIFY(!editor.commit());
    editor.setMask(m_fixture->proxy, nullptr, mask("book")->htmlExportSettings());
    QVERIFY(!editor.commit());
}

void TestWidgetExportHtmlSettings::dialogStoresTheShownMask()
{
    WebPublicationDialog dialog(nullptr, m_fixture->proxy);
    dialog.show();
    child<QTabWidget>(&dialog, "widget_pub_settings")->setCurrentIndex(2);
    auto *masks = child<QComboBox>(&dialog, "cb_mask");
    auto *editor = child<WidgetExportHtmlSettings>(&dialog, "widget_export_html_settings");
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->mask(), m_fixture->proxy->maskFactory()->mask(masks->itemData(0).toString()));
    QVERIFY(choose(masks, QStringLiteral("book")));
    QCOMPARE(editor->mask(), mask("book"));

    // Switching masks stores the shown one, in memory and in its file.
    const QByteArray untouchedCd = maskFile("cd");
    QVERIFY(choose(child<QComboBox>(editor, "cb_result_field1"), QStringLiteral("title")));
    QVERIFY(choose(masks, QStringLiteral("cd")));
    QCOMPARE(editor->mask(), mask("cd"));
    QCOMPARE(mask("book")->htmlExportSettings()->result_field_names, QStringList{QStringLiteral("title")});
    const QString bookId = mask("book")->htmlExportSettings()->publishId();
    QVERIFY(!bookId.isEmpty());
    const QByteArray book = maskFile("book");
    QVERIFY2(book.contains(bookId.toUtf8()), book.constData());

    // Back and forth without a change renews no id and rewrites no file.
    QVERIFY(choose(masks, QStringLiteral("book")));
    QCOMPARE(child<QComboBox>(editor, "cb_result_field1")->currentData().toString(), QStringLiteral("title"));
    QVERIFY(choose(masks, QStringLiteral("cd")));
    QCOMPARE(mask("book")->htmlExportSettings()->publishId(), bookId);
    QCOMPARE(maskFile("book"), book);
    QCOMPARE(maskFile("cd"), untouchedCd);

    // Ok stores the choice of the mask still shown.
    QVERIFY(choose(child<QComboBox>(editor, "cb_result_field2"), QStringLiteral("title")));
    QTest::mouseClick(child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(mask("cd")->htmlExportSettings()->result_field_names, QStringList{QStringLiteral("title")});
    QVERIFY(maskFile("cd").contains(mask("cd")->htmlExportSettings()->publishId().toUtf8()));
}

QTEST_MAIN(TestWidgetExportHtmlSettings)
#include "tst_widgetexporthtmlsettings.moc"
