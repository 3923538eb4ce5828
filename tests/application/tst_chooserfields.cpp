// The fields that only their chooser button fills (a folder, a file), in every dialog that has
// one: they are drawn on the window's colour, not on the white of a field to type into, typing
// changes nothing, and Tab passes them by, so that none looks as if it took what is typed.
#include "applicationsettings.h"
#include "directorychooserdialog.h"
#include "tarviskimportdialog.h"
#include "testsupport.h"
#include "thirdpartyimportdialog.h"
#include "uisettings.h"
#include "widgetexporthtmltemplatetab.h"
#include "widgetexportpublicationtab.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QSettings>
#include <QtTest>

#include <memory>

class TestChooserFields : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void looksReadOnly_data();
    void looksReadOnly();

private:
    std::unique_ptr<TestSupport::TempHome> m_home;
};

namespace
{

std::unique_ptr<QWidget> makeWindow(const QString &window)
{
    if (window == QLatin1String("backup"))
        return std::make_unique<DirectoryChooserDialog>();
    if (window == QLatin1String("publication target"))
        return std::make_unique<WidgetExportPublicationTab>();
    if (window == QLatin1String("publication design"))
        return std::make_unique<WidgetExportHtmlTemplateTab>();
    if (window == QLatin1String("preferences"))
        return std::make_unique<UISettings>(nullptr, nullptr);
    if (window == QLatin1String("import from another application"))
        return std::make_unique<ThirdPartyImportDialog>(nullptr);
    if (window == QLatin1String("import collection"))
        return std::make_unique<TarviskImportDialog>(nullptr);
    return nullptr;
}

// The colour inside the field, right of its text.
QColor insideColour(QLineEdit *field)
{
    const QImage image = field->grab().toImage();
    return image.pixelColor(image.width() - 8, image.height() / 2);
}

} // namespace

void TestChooserFields::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_chooserfields"));
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    m_home->makeDir(QStringLiteral("Documents/Tarvisk"));
    QSettings().clear();
    UISettings::setLanguageSwitch({{"en", "fr"}, [](const QString &) { return true; }});
}

void TestChooserFields::looksReadOnly_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    // The group box that must be ticked for the field to be in use, if any.
    QTest::addColumn<QString>("group");

    QTest::newRow("backup folder") << "backup"
                                   << "leFolder" << QString();
    QTest::newRow("publication destination") << "publication target"
                                             << "edit_local_folder" << QString();
    QTest::newRow("publication template folder") << "publication design"
                                                 << "edit_location_template_folder"
                                                 << "groupBox_html_customization";
    QTest::newRow("collections folder") << "preferences"
                                        << "leWorkingPath"
                                        << "gbWorkingPath";
    QTest::newRow("backups folder") << "preferences"
                                    << "leBackupsPath" << QString();
    QTest::newRow("file to import") << "import from another application"
                                    << "leFile" << QString();
    QTest::newRow("folder to import") << "import collection"
                                      << "edit_folder" << QString();
}

void TestChooserFields::looksReadOnly()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(QString, group);
    const std::unique_ptr<QWidget> shown = makeWindow(window);
    QVERIFY(shown);
    auto *edit = shown->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    if (!group.isEmpty()) {
        auto *box = shown->findChild<QGroupBox *>(group);
        QVERIFY(box && box->isCheckable());
        box->setChecked(true);
    }
    // A field to type into, in the same window, for the white it is drawn on.
    auto *typed = new QLineEdit(shown.get());
    typed->setGeometry(0, 0, 120, 24);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QVERIFY(edit->isVisible());
    QVERIFY(edit->isEnabled());
    edit->setText(QStringLiteral("/home/user/chosen"));

    const QColor background = insideColour(edit);
    QCOMPARE(background, shown->palette().color(QPalette::Window));
    QVERIFY(background != insideColour(typed));

    const QString text = edit->text();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("/elsewhere"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), text);

    // Tab goes round the window without stopping on the field.
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown.get()));
    typed->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(typed->hasFocus());
    QWidget *start = QApplication::focusWidget();
    bool round = false;
    for (int step = 0; step < 200 && !round; ++step) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
        QVERIFY2(!edit->hasFocus(), qPrintable(QStringLiteral("Tab stopped on the field after %1 steps").arg(step)));
        round = QApplication::focusWidget() == start;
    }
    QVERIFY(round);
}

QTEST_MAIN(TestChooserFields)
#include "tst_chooserfields.moc"
