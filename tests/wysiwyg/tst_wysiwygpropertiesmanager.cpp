/*
 * Binds editor widgets to fields in the working copies of one or more modules and follows an edit
 * from the widget through the manager into the copies, the stored records and the undo stack. A
 * module is added to the manager first, then its fields are bound; each further binding of the
 * same widget is compared with the earlier ones, and differing values are shown as mixed. Tests
 * that change a working copy directly call notifyPropertyChanged themselves to pass the change on.
 * The fixture, the manager and two rectangles are built anew for each test and each data row.
 */
#include "guilocalizationsettings.h"
#include "guilocalizedsring.h"
#include "wysiwygcomponent.h"
#include "wysiwyggeometrycommand.h"
#include "wysiwygpropertiesmanager.h"
#include "wysiwygpropertycommand.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// A value editor of the program's own kind: the signal and the invokable setter the value binder asks for.
class WysiValueWidget : public QWidget
{
    Q_OBJECT
public:
    // Only records the value and does not emit valueChanged, so showing a value can't be taken for
    // an edit.
    Q_INVOKABLE void setValue(int value) { shown.append(value); }
    QList<int> shown;
signals:
    // Emitted by a test itself to play the user's edit.
    void valueChanged(int value);
};

// Binding editors to two rectangles' working copies: what they show, what an edit writes and
// which undo step it becomes.
class TestWysiwygPropertiesManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void presentation_data();
    void presentation();
    void lineEditWritesBothInOneStep();
    void checkBoxFromMixedToChecked();
    void geometryKinds_data();
    void geometryKinds();
    void geometryOfSomeControllersOnly();
    void clearCutsTheConnections();
    void enableForSingleRecord();
    void widgetWithoutTheSignalStaysUnbound();
    void slotsCheckTheirSender();
    void removedControllerLeavesTheBindings();
    void localizedTextOfTheInterfaceLanguage_data();
    void localizedTextOfTheInterfaceLanguage();

private:
    // The working copy, which the bindings point into. A change made here directly reaches the
    // record only once the manager is told of it.
    WysiwygDataGeneric *copy(int i) const { return m_modules.at(i)->auxiliaryData(); }
    // The cast holds because the modules in the list all come from addRectangle.
    WysiDataRectangle *rectCopy(int i) const { return static_cast<WysiDataRectangle *>(copy(i)); }
    // The stored record, as opposed to the working copy: this is what an undo step changes.
    WysiDataRectangle *rectData(int i) const { return static_cast<WysiDataRectangle *>(m_modules.at(i)->data()); }
    void addBoth();

    // Created in init and deleted in cleanup. The two lists hold plain pointers to what the
    // fixture made, and the same index means the same rectangle in both.
    WysiwygTestFixture *m_fixture = nullptr;
    WysiwygPropertiesManager *m_manager = nullptr;
    QList<WysiwygComponent *> m_components;
    QList<WysiwygModuleGeneric *> m_modules;
};

// The manager gets its scene before any module is added, since its edits have to land on that
// scene's undo stack.
void TestWysiwygPropertiesManager::init()
{
    m_fixture = new WysiwygTestFixture();
    m_components = {m_fixture->addRectangle(QRect(50, 50, 100, 50)), m_fixture->addRectangle(QRect(200, 50, 100, 50))};
    m_modules = {m_components.at(0)->module(), m_components.at(1)->module()};
    m_manager = new WysiwygPropertiesManager();
    m_manager->setScene(m_fixture->scene);
}

void TestWysiwygPropertiesManager::cleanup()
{
    // The manager goes before the fixture, because it was given the fixture's scene.
    delete m_manager;
    delete m_fixture;
    m_components.clear();
    m_modules.clear();
}

// Adds both modules before any field is bound. Tests in which the order of adding and binding
// matters call addModule on their own.
void TestWysiwygPropertiesManager::addBoth()
{
    m_manager->addModule(m_modules.at(0));
    m_manager->addModule(m_modules.at(1));
}

// The last column is the editor's state as text. Mixed values are "-1" for the value editor and
// for the combo box index, an empty text for the line edit, and "tristate 1" for the check box, 1
// being Qt::PartiallyChecked. "plain 2" is a box without a third state that is Qt::Checked. An
// invalid third value means that only two modules take part.
void TestWysiwygPropertiesManager::presentation_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    QTest::addColumn<QVariant>("third");
    QTest::addColumn<QString>("shown");

    // A field may itself hold -1, the number that also stands for mixed, so this row and its
    // mirror image below try it on either side.
    QTest::newRow("value mixed") << "value" << QVariant(-1) << QVariant(5) << QVariant() << "-1";
    QTest::newRow("value common") << "value" << QVariant(7) << QVariant(7) << QVariant() << "7";
    QTest::newRow("value mixed by the second") << "value" << QVariant(5) << QVariant(-1) << QVariant() << "-1";
    QTest::newRow("check mixed") << "check" << QVariant(true) << QVariant(false) << QVariant() << "tristate 1";
    QTest::newRow("check common") << "check" << QVariant(true) << QVariant(true) << QVariant() << "plain 2";
    QTest::newRow("line mixed") << "line" << QVariant("a") << QVariant("b") << QVariant() << "";
    QTest::newRow("line common") << "line" << QVariant("a") << QVariant("a") << QVariant() << "a";
    // The index is compared, not the value: 4 sits at index 0 and 8 at index 1, while -1 means
    // that no entry is chosen.
    QTest::newRow("combo mixed") << "combo" << QVariant(4) << QVariant(8) << QVariant() << "-1";
    // The third value equals the first, but the second differs. Once mixed, the editor has to stay
    // mixed: a comparison of the third with the first alone would show 5.
    QTest::newRow("value back to the first") << "value" << QVariant(5) << QVariant(7) << QVariant(5) << "-1";
    QTest::newRow("line back to the first") << "line" << QVariant("a") << QVariant("b") << QVariant("a") << "";
    QTest::newRow("check back to the first")
        << "check" << QVariant(true) << QVariant(false) << QVariant(true) << "tristate 1";
    QTest::newRow("value three alike") << "value" << QVariant(3) << QVariant(3) << QVariant(3) << "3";
    QTest::newRow("combo common") << "combo" << QVariant(8) << QVariant(8) << QVariant() << "1";
}

void TestWysiwygPropertiesManager::presentation()
{
    QFETCH(QString, editor);
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    QFETCH(QVariant, third);
    QFETCH(QString, shown);

    QVariantList values{first, second};
    if (third.isValid())
        values.append(third);
    WysiValueWidget value;
    QCheckBox check;
    QLineEdit line;
    QComboBox combo;
    // The numbers 4 and 8 are the items' data, which the bound field is matched against; the texts
    // play no part.
    combo.addItem(QStringLiteral("four"), 4);
    combo.addItem(QStringLiteral("eight"), 8);
    // Starting at index 0 makes the -1 of the mixed row a real change.
    combo.setCurrentIndex(0);
    // Only the rows with three values need a further rectangle, which joins both lists so that
    // index 2 works like the others.
    if (values.size() > 2) {
        m_components.append(m_fixture->addRectangle(QRect(50, 150, 100, 50)));
        m_modules.append(m_components.last()->module());
    }
    // Each field is filled before it is bound, because the bind call is what reads it and updates
    // the editor.
    for (int i = 0; i < values.size(); ++i) {
        m_manager->addModule(m_modules.at(i));
        if (editor == QLatin1String("value")) {
            copy(i)->geometry.z = values.at(i).toInt();
            m_manager->bindCustomValue(&value, &copy(i)->geometry.z);
        } else if (editor == QLatin1String("check")) {
            copy(i)->geometry.kp_ratio = values.at(i).toBool();
            m_manager->bindCheckBox(&check, &copy(i)->geometry.kp_ratio);
        } else if (editor == QLatin1String("line")) {
            rectCopy(i)->label = values.at(i).toString();
            m_manager->bindLineEdit(&line, &rectCopy(i)->label);
        } else {
            copy(i)->geometry.z = values.at(i).toInt();
            m_manager->bindCombo(&combo, &copy(i)->geometry.z);
        }
    }
    // The editor is read after the last binding. For the value editor that is the last entry of
    // the list, as earlier bindings may have shown values of their own.
    QString result;
    if (editor == QLatin1String("value"))
        result = QString::number(value.shown.last());
    else if (editor == QLatin1String("check"))
        result = QStringLiteral("%1 %2").arg(check.isTristate() ? "tristate" : "plain").arg(int(check.checkState()));
    else if (editor == QLatin1String("line"))
        result = line.text();
    else
        result = QString::number(combo.currentIndex());
    QCOMPARE(result, shown);
    // Showing a value is no edit.
    QCOMPARE(m_fixture->scene->undoStack()->count(), 0);
}

// Two differing labels are bound to one line edit, and a single new text has to reach both records
// through one command.
void TestWysiwygPropertiesManager::lineEditWritesBothInOneStep()
{
    QLineEdit line;
    addBoth();
    rectCopy(0)->label = QStringLiteral("a");
    rectCopy(1)->label = QStringLiteral("b");
    m_manager->bindLineEdit(&line, &rectCopy(0)->label);
    m_manager->bindLineEdit(&line, &rectCopy(1)->label);
    QVERIFY(line.text().isEmpty());
    // Set up after the bindings, so that only the edit below is counted.
    QSignalSpy changed(m_manager, &WysiwygPropertiesManager::propertiesChanged);

    // setText emits textChanged just as typing does, so this stands for the user's edit.
    line.setText(QStringLiteral("shelf"));

    QCOMPARE(changed.count(), 1);
    QUndoStack *stack = m_fixture->scene->undoStack();
    QCOMPARE(stack->count(), 1);
    // The cast checks the kind of the command: a label goes through a property command, not a
    // geometry command.
    const auto *command = dynamic_cast<const WysiwygPropertyCommand *>(stack->command(0));
    QVERIFY(command);
    QCOMPARE(command->componentIds().size(), 2);
    QCOMPARE(rectData(0)->label, QStringLiteral("shelf"));
    QCOMPARE(rectData(1)->label, QStringLiteral("shelf"));
}

void TestWysiwygPropertiesManager::checkBoxFromMixedToChecked()
{
    QCheckBox check;
    addBoth();
    copy(0)->geometry.z = 3;
    m_manager->bindCheckBox(&check, &copy(0)->geometry.kp_ratio);
    m_manager->bindCheckBox(&check, &copy(1)->geometry.kp_ratio);
    // The fields are changed behind the manager's back, after binding, so that a write by the box
    // can be told from the values put here.
    copy(0)->geometry.kp_ratio = true;
    copy(1)->geometry.kp_ratio = false;
    // A partially checked state sent by the box writes nothing.
    check.setCheckState(Qt::Unchecked);
    check.setCheckState(Qt::PartiallyChecked);
    // Still true, so neither of the two states set above was written into the first copy.
    QVERIFY(copy(0)->geometry.kp_ratio);
    // Counted from here, so that the check below covers the change to Qt::Checked alone.
    const int steps = m_fixture->scene->undoStack()->count();
    check.setCheckState(Qt::Checked);
    QVERIFY(copy(0)->geometry.kp_ratio);
    QVERIFY(copy(1)->geometry.kp_ratio);
    QCOMPARE(m_fixture->scene->undoStack()->count(), steps + 1);
}

// Each row changes one geometry field and names the key its command must carry. For the rotation,
// the 100 x 50 rectangle at (50, 50) has its centre at (100, 75); turned by 90 degrees it covers
// 50 x 100, whose top left corner is (75, 25). The stored size stays 100 x 50.
void TestWysiwygPropertiesManager::geometryKinds_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rotation");

    QTest::newRow("rotation 90 keeps the centre") << "rot"
                                                  << "rotation" << QPoint(75, 25) << QSize(100, 50) << 90;
    QTest::newRow("size") << "size"
                          << "resize" << QPoint(50, 50) << QSize(120, 60) << 0;
    QTest::newRow("position") << "pos"
                              << "move" << QPoint(60, 70) << QSize(100, 50) << 0;
    QTest::newRow("keep ratio") << "kp"
                                << "keep_ratio" << QPoint(50, 50) << QSize(100, 50) << 0;
    // A change of z alone has no key of its own and gets the general one.
    QTest::newRow("z only") << "z"
                            << "**geometry changed**" << QPoint(50, 50) << QSize(100, 50) << 0;
}

void TestWysiwygPropertiesManager::geometryKinds()
{
    QFETCH(QString, change);
    QFETCH(QString, kind);
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(int, rotation);

    m_manager->addModule(m_modules.at(0));
    // A reference into the working copy: the assignments below bypass the editors, so the manager
    // has to be told afterwards.
    WysiCompGeometricData &g = copy(0)->geometry;
    if (change == QLatin1String("rot"))
        g.rot = 90;
    else if (change == QLatin1String("size"))
        g.size = QSize(120, 60);
    else if (change == QLatin1String("pos"))
        g.pos = QPoint(60, 70);
    else if (change == QLatin1String("kp"))
        g.kp_ratio = true;
    else
        g.z = 12;

    // Compares the working copy with the record, as after an edit in a bound widget, and pushes
    // the command.
    m_manager->notifyPropertyChanged();

    QUndoStack *stack = m_fixture->scene->undoStack();
    QCOMPARE(stack->count(), 1);
    const auto *command = dynamic_cast<const WysiwygGeometryCommand *>(stack->command(0));
    QVERIFY(command);
    QCOMPARE(command->key(), kind);
    const WysiCompGeometricData &stored = m_modules.at(0)->data()->geometry;
    QCOMPARE(stored.pos, pos);
    QCOMPARE(stored.size, size);
    QCOMPARE(stored.rot, rotation);
    // Switching the ratio on also stores the present size, 100 x 50, as the reference for later
    // size changes.
    if (change == QLatin1String("kp")) {
        QVERIFY(stored.kp_ratio);
        QCOMPARE(stored.size_kp_ratio, QSize(100, 50));
    }
}

// Both modules are inspected but only one record changes, so the command must name only that
// component.
void TestWysiwygPropertiesManager::geometryOfSomeControllersOnly()
{
    addBoth();
    // One working copy already stands where the edit puts both.
    copy(0)->geometry.pos = QPoint(200, 50);

    m_manager->notifyPropertyChanged();

    QCOMPARE(m_fixture->scene->undoStack()->count(), 1);
    QCOMPARE(m_modules.at(0)->data()->geometry.pos, QPoint(200, 50));
    QCOMPARE(m_modules.at(1)->data()->geometry.pos, QPoint(200, 50));
    const auto *command = dynamic_cast<const WysiwygGeometryCommand *>(m_fixture->scene->undoStack()->command(0));
    QVERIFY(command);
    // The second rectangle was created at (200, 50) and does not move, so its id is left out.
    QCOMPARE(command->componentIds(), QStringList{m_components.at(0)->id()});
}

void TestWysiwygPropertiesManager::clearCutsTheConnections()
{
    QLineEdit line;
    WysiValueWidget value;
    addBoth();
    m_manager->bindLineEdit(&line, &rectCopy(0)->label);
    m_manager->bindCustomValue(&value, &copy(0)->geometry.z);
    // The spy comes after the bindings and before clear, so it would notice a signal from either
    // widget.
    QSignalSpy changed(m_manager, &WysiwygPropertiesManager::propertiesChanged);

    // Cuts both kinds of connection: the line edit's own signal and the valueChanged of a custom
    // editor. The edits that follow must reach neither the copies nor the manager's signal.
    m_manager->clear();
    line.setText(QStringLiteral("after"));
    emit value.valueChanged(40);

    QCOMPARE(changed.count(), 0);
    QVERIFY(rectCopy(0)->label.isEmpty());
    QCOMPARE(copy(0)->geometry.z, 0);
    QVERIFY(m_manager->modules().isEmpty());
}

// Repeated calls for the same widget are what counts: the first enables it and the second,
// standing for a second record, disables it. No module is added here. clear starts the count
// afresh, so the next call enables the widget again.
void TestWysiwygPropertiesManager::enableForSingleRecord()
{
    QLineEdit line;
    line.setEnabled(false);
    m_manager->enableForSingleRecord(&line);
    QVERIFY(line.isEnabled());
    m_manager->enableForSingleRecord(&line);
    QVERIFY(!line.isEnabled());
    m_manager->clear();
    m_manager->enableForSingleRecord(&line);
    QVERIFY(line.isEnabled());
}

void TestWysiwygPropertiesManager::widgetWithoutTheSignalStaysUnbound()
{
    QWidget plain;
    addBoth();
    // Has to come before the call that warns. Qt Test also fails the test if the expected message
    // does not arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QWidget lacks .*valueChanged")));
    m_manager->bindCustomValue(&plain, &copy(0)->geometry.z);
    // A plain QWidget has no valueChanged signal, so the manager warns and does not take it in.
    QVERIFY(!m_manager->isBound(&plain));
}

// The slots find the edited widget through their sender. In a direct call there is none, so they
// must return without writing.
void TestWysiwygPropertiesManager::slotsCheckTheirSender()
{
    QLineEdit line;
    addBoth();
    m_manager->bindLineEdit(&line, &rectCopy(0)->label);
    QSignalSpy changed(m_manager, &WysiwygPropertiesManager::propertiesChanged);
    // Called by nobody's signal: no sender, nothing written.
    m_manager->onLineEditChanged(QStringLiteral("stray"));
    m_manager->onCheckStateChanged(Qt::Checked);
    QVERIFY(rectCopy(0)->label.isEmpty());
    QCOMPARE(changed.count(), 0);
}

void TestWysiwygPropertiesManager::removedControllerLeavesTheBindings()
{
    QLineEdit line;
    // As the inspector binds: each controller, then the fields of its working copy.
    m_manager->addModule(m_modules.at(0));
    m_manager->bindLineEdit(&line, &rectCopy(0)->label);
    m_manager->addModule(m_modules.at(1));
    m_manager->bindLineEdit(&line, &rectCopy(1)->label);
    // Removing one module drops its binding but leaves the other's connection to the shared line
    // edit in place: the text below reaches the first record and not the second copy.
    m_manager->removeModule(m_modules.at(1));
    line.setText(QStringLiteral("kept"));
    QCOMPARE(rectData(0)->label, QStringLiteral("kept"));
    QVERIFY(rectCopy(1)->label.isEmpty());
    QCOMPARE(m_manager->modules().size(), 1);

    // With the first controller gone too, a new binding compares with what is left.
    rectCopy(1)->label = QStringLiteral("kept");
    // The second module returns with a label that matches the line, and only then does the first
    // one go.
    m_manager->addModule(m_modules.at(1));
    m_manager->bindLineEdit(&line, &rectCopy(1)->label);
    m_manager->removeModule(m_modules.at(0));
    WysiwygComponent *third = m_fixture->addRectangle(QRect(50, 150, 100, 50));
    static_cast<WysiDataRectangle *>(third->module()->auxiliaryData())->label = QStringLiteral("kept");
    m_manager->addModule(third->module());
    // The third label is compared with the second module's, the only other one still bound. Both
    // are "kept", so the line shows it and does not go blank as for mixed texts.
    m_manager->bindLineEdit(&line, &static_cast<WysiDataRectangle *>(third->module()->auxiliaryData())->label);
    QCOMPARE(line.text(), QStringLiteral("kept"));
}

void TestWysiwygPropertiesManager::localizedTextOfTheInterfaceLanguage_data()
{
    // Entries of the two texts; the interface language is "en", the collection's default "fr".
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QString>("shown");

    // An entry is written as language@text. An empty second list means that only one text is
    // bound.
    QTest::newRow("own language") << QStringList{"fr@Titre", "en@Title"} << QStringList() << "Title";
    QTest::newRow("only the default language") << QStringList{"fr@Titre"} << QStringList() << "";
    // For the comparison a text without an English entry falls back on the default language:
    // "Title" from "fr" equals "Title" from "en", so the two count as alike. In the next row the
    // fallback gives "Titre" and the line stays empty.
    QTest::newRow("alike through the default language")
        << QStringList{"en@Title"} << QStringList{"fr@Title"} << "Title";
    QTest::newRow("different in the default language") << QStringList{"en@Title"} << QStringList{"fr@Titre"} << "";
}

void TestWysiwygPropertiesManager::localizedTextOfTheInterfaceLanguage()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QString, shown);

    // The language and the settings pointer are static and outlive the test, so the old language
    // is kept for later.
    const QString language = GuiLocalizedSring::guiLanguage.value();
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
    GuiLocalizationSettings settings;
    settings.setDefaultLanguage(QStringLiteral("fr"));
    GuiLocalizedSring::localizationSettings = &settings;
    GuiLocalizedSring texts[2];
    texts[0].entries = first;
    texts[1].entries = second;
    QLineEdit line;
    m_manager->addModule(m_modules.at(0));
    m_manager->bindLocalizedLineEdit(&line, &texts[0]);
    if (!second.isEmpty()) {
        m_manager->addModule(m_modules.at(1));
        m_manager->bindLocalizedLineEdit(&line, &texts[1]);
    }
    // The editor shows the interface language's own text: an edit writes that language only,
    // and a text of the default language shown there would be copied into it by the first key.
    const QString result = line.text();
    // Both statics are put back before the comparison, because a failing QCOMPARE returns at once.
    // The pointer would otherwise still refer to the local settings object after the function
    // ends.
    GuiLocalizedSring::localizationSettings = nullptr;
    GuiLocalizedSring::guiLanguage = language;
    QCOMPARE(result, shown);
}

QTEST_MAIN(TestWysiwygPropertiesManager)
#include "tst_wysiwygpropertiesmanager.moc"
