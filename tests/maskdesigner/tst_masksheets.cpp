// The designer's inspector sheets as a family: registered by every page in their order, each
// shown for the selections it applies to, binding nothing of another kind of item, and staying
// bound to the item a refreshed working copy holds.
#include "maskdesignertesthost.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "wysiwygcomponent.h"
#include "wysiwygmodulegeneric.h"
#include "wysiwygpropertiesmanager.h"
#include "wysiwygpropertypanel.h"
#include "wysiwygsheet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using namespace MaskDesignerTestItems;

namespace
{

std::unique_ptr<MaskLayoutItemData> itemOfKind(const QString &kind, int index)
{
    const QRect rect(20 + (index % 3) * 190, 20 + (index / 3) * 130, 170, 110);
    return ofKind(kind, rect, kind + QString::number(index));
}

QStringList shownSheets(WysiwygInspector *inspector)
{
    QStringList names;
    for (WysiwygInspectorSheet *sheet : inspector->sheets()) {
        if (sheet->button() && sheet->button()->isVisibleTo(inspector))
            names << QString::fromLatin1(sheet->metaObject()->className());
    }
    return names;
}

} // namespace

class TestInspectorSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void family_data();
    void family();
    void availability_data();
    void availability();
    void otherKindsBindNothing_data();
    void otherKindsBindNothing();
    void refreshedCopyStaysBound_data();
    void refreshedCopyStaysBound();
};

void TestInspectorSheets::initTestCase()
{
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
}

void TestInspectorSheets::family_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("multiple");

    QTest::newRow("InspectorField_cotation") << 0 << 445 << false;
    QTest::newRow("InspectorField_check") << 1 << 445 << false;
    QTest::newRow("InspectorField_rank") << 2 << 445 << false;
    QTest::newRow("InspectorField_string") << 3 << 445 << false;
    QTest::newRow("InspectorField_loan") << 4 << 445 << false;
    QTest::newRow("InspectorField_number") << 5 << 445 << false;
    QTest::newRow("InspectorField_ean") << 6 << 445 << false;
    QTest::newRow("InspectorField_date") << 7 << 445 << false;
    QTest::newRow("InspectorTabItemGeneral") << 8 << 380 << true;
    QTest::newRow("InspectorField_image") << 9 << 445 << false;
    QTest::newRow("InspectorBackground") << 10 << 380 << true;
    QTest::newRow("InspectorGeometry") << 11 << 300 << true;
}

void TestInspectorSheets::family()
{
    QFETCH(int, order);
    QFETCH(int, height);
    QFETCH(bool, multiple);

    MaskDesignerTestHost host;
    WysiwygInspector *inspector = host.view()->inspector();
    QCOMPARE(inspector->sheets().size(), 12);
    WysiwygInspectorSheet *sheet = inspector->sheets().at(order);
    QCOMPARE(QString::fromLatin1(sheet->metaObject()->className()), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(sheet->preferredHeight(), height);
    QCOMPARE(sheet->supportsMultipleSelection(), multiple);
    QVERIFY(!sheet->button()->icon().isNull());
    // The forms set no window title, so the buttons have no tool tip.
    QVERIFY(sheet->button()->toolTip().isEmpty());
    // The notice that stood for the sheets before they existed is gone.
    QVERIFY(!inspector->findChild<QLabel *>(QStringLiteral("notAvailableNotice")));
}

void TestInspectorSheets::availability_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("shown");

    const QString geometry = QStringLiteral("InspectorGeometry");
    QTest::newRow("date") << QStringList{"date"} << QStringList{"InspectorField_date", geometry};
    QTest::newRow("number") << QStringList{"number"} << QStringList{"InspectorField_number", geometry};
    QTest::newRow("ean") << QStringList{"ean"} << QStringList{"InspectorField_ean", geometry};
    QTest::newRow("cotation") << QStringList{"cotation"} << QStringList{"InspectorField_cotation", geometry};
    QTest::newRow("string") << QStringList{"string"} << QStringList{"InspectorField_string", geometry};
    QTest::newRow("loan") << QStringList{"loan"} << QStringList{"InspectorField_loan", geometry};
    QTest::newRow("rank") << QStringList{"rank"} << QStringList{"InspectorField_rank", geometry};
    QTest::newRow("image") << QStringList{"image"} << QStringList{"InspectorField_image", geometry};
    QTest::newRow("check") << QStringList{"check"} << QStringList{"InspectorField_check", geometry};
    QTest::newRow("decoration") << QStringList{"deco"} << QStringList{"InspectorBackground", geometry};
    QTest::newRow("tab item") << QStringList{"tab"} << QStringList{"InspectorTabItemGeneral", geometry};
    QTest::newRow("two dates") << QStringList{"date", "date"} << QStringList{geometry};
    QTest::newRow("two text fields") << QStringList{"string", "string"} << QStringList{geometry};
    QTest::newRow("two decorations") << QStringList{"deco", "deco"} << QStringList{"InspectorBackground", geometry};
    QTest::newRow("two tab items") << QStringList{"tab", "tab"} << QStringList{"InspectorTabItemGeneral", geometry};
    QTest::newRow("a decoration and a tab item") << QStringList{"deco", "tab"} << QStringList{geometry};
    QTest::newRow("a decoration and a date") << QStringList{"deco", "date"} << QStringList{geometry};
}

void TestInspectorSheets::availability()
{
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, shown);

    MaskDesignerTestHost host;
    QList<WysiwygComponent *> placed;
    for (int i = 0; i < kinds.size(); ++i)
        placed << host.load(*itemOfKind(kinds.at(i), i));
    host.select(placed.first());
    MaskLayoutWysiwygScene *scene = host.scene();
    for (WysiwygComponent *component : placed)
        component->setSelected(true);
    scene->selectionChange(true);

    QCOMPARE(shownSheets(host.view()->inspector()), shown);
}

void TestInspectorSheets::otherKindsBindNothing_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("kind");

    QTest::newRow("date sheet, number field") << "InspectorField_date"
                                              << "number";
    QTest::newRow("number sheet, date field") << "InspectorField_number"
                                              << "date";
    QTest::newRow("barcode sheet, text field") << "InspectorField_ean"
                                               << "string";
    QTest::newRow("value sheet, number field") << "InspectorField_cotation"
                                               << "number";
    QTest::newRow("text sheet, decoration") << "InspectorField_string"
                                            << "deco";
    QTest::newRow("loan sheet, text field") << "InspectorField_loan"
                                            << "string";
    QTest::newRow("rating sheet, check box") << "InspectorField_rank"
                                             << "check";
    QTest::newRow("image sheet, date field") << "InspectorField_image"
                                             << "date";
    QTest::newRow("check sheet, rating") << "InspectorField_check"
                                         << "rank";
    QTest::newRow("decoration sheet, text field") << "InspectorBackground"
                                                  << "string";
    QTest::newRow("tab sheet, decoration") << "InspectorTabItemGeneral"
                                           << "deco";
}

void TestInspectorSheets::otherKindsBindNothing()
{
    QFETCH(QString, sheet);
    QFETCH(QString, kind);

    MaskDesignerTestHost host;
    WysiwygComponent *component = host.load(*itemOfKind(kind, 0));
    WysiwygInspectorSheet *target = host.view()->inspector()->sheetByName(sheet);
    QVERIFY(target);
    const QList<QWidget *> editors = target->findChildren<QWidget *>();
    QStringList texts;
    for (QWidget *editor : editors) {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            texts << line->text();
    }

    target->resetBindings();
    target->addModule(component->module());
    target->bindProperties(component->module()->auxiliaryData(), component->module());

    for (QWidget *editor : editors)
        QVERIFY2(!target->propertiesManager()->isBound(editor), qPrintable(editor->objectName()));
    QStringList after;
    for (QWidget *editor : editors) {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            after << line->text();
    }
    QCOMPARE(after, texts);
}

void TestInspectorSheets::refreshedCopyStaysBound_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("mandatory date") << "date"
                                    << "InspectorField_date"
                                    << "cb_mandatory"
                                    << " "
                                    << "is_mandatory"
                                    << "true";
    QTest::newRow("field title") << "number"
                                 << "InspectorField_number"
                                 << "lineEdit"
                                 << "s"
                                 << "field_label"
                                 << "en@Numbers";
    QTest::newRow("tab title") << "tab"
                               << "InspectorTabItemGeneral"
                               << "lineEdit"
                               << "!"
                               << "tab_label"
                               << "en@Notes!";
    QTest::newRow("predefined values") << "string"
                                       << "InspectorField_string"
                                       << "edit_predefined_values"
                                       << "Red"
                                       << "predefined_options"
                                       << "Red";
}

void TestInspectorSheets::refreshedCopyStaysBound()
{
    QFETCH(QString, kind);
    QFETCH(QString, sheet);
    QFETCH(QString, editor);
    QFETCH(QString, keys);
    QFETCH(QString, key);
    QFETCH(QString, value);

    MaskDesignerTestHost host;
    WysiwygComponent *component = host.load(*itemOfKind(kind, 0));
    host.select(component);
    // A move by the arrow keys reports the selection without asking for a new binding, and reads
    // the working copy afresh.
    QTest::keyClick(host.view()->viewport(), Qt::Key_Right);
    QVERIFY(component->data()->geometry.pos != QPoint(20, 20));
    WysiwygInspectorSheet *target = host.view()->inspector()->sheetByName(sheet);
    QTest::mouseClick(target->button(), Qt::LeftButton);
    QWidget *widget = target->findChild<QWidget *>(editor);
    QVERIFY(widget);
    if (auto *text = qobject_cast<QTextEdit *>(widget))
        text->moveCursor(QTextCursor::End);
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->end(false);
    QTest::keyClicks(widget, keys);

    QCOMPARE(storedValue(itemOf(component), key), value);
}

QTEST_MAIN(TestInspectorSheets)
#include "tst_masksheets.moc"
