#include "datetimeeditcustom.h"
#include "stylizedbutton.h"
#include "transparentdialog.h"
#include "windowmanagerdisplay.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

// The pop-ups of a frameless dialog under a real window manager: its list, its tool button's
// menu, a context menu made without a parent and a date's calendar open at what opened them on
// the screen, wherever the dialog was put and whether or not the window manager said so.
class TestWindowPositionSync : public QObject
{
    Q_OBJECT

private slots:
    void popupsFollowTheWindow_data();
    void popupsFollowTheWindow();
};

void TestWindowPositionSync::popupsFollowTheWindow_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("list") << "list";
    QTest::newRow("tool button's menu") << "tool button";
    QTest::newRow("context menu") << "context menu";
    QTest::newRow("calendar") << "calendar";
}

void TestWindowPositionSync::popupsFollowTheWindow()
{
    QFETCH(QString, opener);
    TARVISK_ROW_UNDER_WINDOW_MANAGER();
    QPixmap surface(420, 260);
    surface.fill(Qt::darkGray);
    TransparentDialog dialog(surface);
    auto *layout = new QVBoxLayout(&dialog);
    // Presses on the label go to the dialog, which is dragged by any point of it.
    auto *grip = new QLabel(QStringLiteral("Settings"), &dialog);
    layout->addWidget(grip);
    auto *list = new QComboBox(&dialog);
    list->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    layout->addWidget(list);
    auto *tool = new QToolButton(&dialog);
    tool->setText(QStringLiteral("Add"));
    tool->setPopupMode(QToolButton::InstantPopup);
    auto *toolMenu = new QMenu(tool);
    toolMenu->addAction(QStringLiteral("A picture"));
    toolMenu->addAction(QStringLiteral("A file"));
    tool->setMenu(toolMenu);
    layout->addWidget(tool);
    auto *context = new QPushButton(QStringLiteral("More"), &dialog);
    QObject::connect(context, &QPushButton::clicked, context, [context] {
        QMenu menu;
        menu.addAction(QStringLiteral("Copy"));
        menu.addAction(QStringLiteral("Paste"));
        // Where the pointer is, as a right click opens one.
        menu.exec(context->mapToGlobal(context->rect().center()));
    });
    layout->addWidget(context);
    auto *date = new DateTimeEditCustom(&dialog);
    layout->addWidget(date);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QWidget *widget = list;
    QWidget *clicked = list;
    if (opener == QLatin1String("tool button")) {
        widget = clicked = tool;
    } else if (opener == QLatin1String("context menu")) {
        widget = clicked = context;
    } else if (opener == QLatin1String("calendar")) {
        widget = date;
        clicked = date->findChild<StylizedButton *>();
    }
    QVERIFY(clicked && clicked->isVisible());
    WindowManagerDisplay::visitPlaces(&dialog, grip, [&](const QString &place) {
        WindowManagerDisplay::verifyPopupAtWidget(widget, clicked, place);
    });
}

QTEST_MAIN(TestWindowPositionSync)
#include "tst_windowpositionsync.moc"
