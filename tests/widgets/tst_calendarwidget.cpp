#include "calendarwidgetcustom.h"
#include "datetimeeditcustom.h"
#include "stylizedbutton.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace
{

QToolButton *barButton(QCalendarWidget &calendar, const char *name)
{
    return calendar.findChild<QToolButton *>(QLatin1String(name));
}

// The grid cell showing the day in the shown month; day 15 is never a neighbouring month's.
QRect cellOf(CalendarWidgetCustom &calendar, int day)
{
    QTableView *view = calendar.calendarView();
    QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index).toInt() == day)
                return view->visualRect(index);
        }
    return QRect();
}

// Where the pop-up stands on the screen. The offscreen platform puts a frame around every
// window, pop-ups too; the pop-up is placed by that frame.
QRect placeOf(QWidget *popup)
{
    return popup->windowHandle()->frameGeometry();
}

CalendarWidgetCustom *openPopup(DateTimeEditCustom &edit)
{
    StylizedButton *button = edit.findChild<StylizedButton *>();
    QTest::mouseClick(button, Qt::LeftButton);
    return qobject_cast<CalendarWidgetCustom *>(QApplication::activePopupWidget());
}

} // namespace

class TestCalendarWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void navigationBarLayout();
    void arrowsFollowLayoutDirection();
    void monthNamesCapitalised();
    void monthButtonAsWideAsTheLongestName();
    void arrowsDisabledAtRangeEnds();
    void arrowsPage();
    void popupOpensOnTheSelectedDay();
    void popupBoxesAndFramesDays();
    void dayClickWritesAndCloses();
    void popupStaysOnScreen_data();
    void popupStaysOnScreen();
    void popupReadableInStyledDialogs_data();
    void popupReadableInStyledDialogs();
    void popupGoesWithItsEdit();
    void backgroundReloadsAfterEviction();
};

void TestCalendarWidget::init()
{
    DateTimeEditCustom::setDefaultDateFormat(QStringLiteral("dd/MM/yyyy"));
}

void TestCalendarWidget::cleanup()
{
    DateTimeEditCustom::setDefaultDateFormat(QString());
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

void TestCalendarWidget::navigationBarLayout()
{
    CalendarWidget calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QWidget *bar = calendar.navigationBar();
    QCOMPARE(bar->height(), 22);
    QToolButton *previous = barButton(calendar, "qt_calendar_prevmonth");
    QToolButton *month = barButton(calendar, "qt_calendar_monthbutton");
    QToolButton *next = barButton(calendar, "qt_calendar_nextmonth");
    QToolButton *year = barButton(calendar, "qt_calendar_yearbutton");
    QVERIFY(qobject_cast<StylizedButton *>(previous));
    QVERIFY(qobject_cast<StylizedButton *>(next));
    // Previous, month, next side by side; the year at the far end.
    QVERIFY(previous->geometry().right() < month->x());
    QVERIFY(month->geometry().right() < next->x());
    QCOMPARE(year->geometry().right(), bar->width() - 1);
    QCOMPARE(calendar.maximumDate(), QDate(7999, 12, 31));
    QCOMPARE(calendar.firstDayOfWeek(), Qt::Sunday);
    // The grid starts 7 pixels below the bar.
    QWidget *grid = calendar.findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview"));
    QCOMPARE(grid->y(), bar->geometry().bottom() + 1 + 7);
    QCOMPARE(calendar.findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit"))->maximum(), 7999);

    // Month and year are plain white text: no panel, whatever the style would draw.
    for (QToolButton *button : {month, year}) {
        const QImage image = button->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.contains(qRgb(255, 255, 255)));
        QVERIFY2(colours.size() < 40, qPrintable(QString::number(colours.size())));
    }
}

void TestCalendarWidget::arrowsFollowLayoutDirection()
{
    CalendarWidget calendar;
    auto *previous = qobject_cast<StylizedButton *>(barButton(calendar, "qt_calendar_prevmonth"));
    auto *next = qobject_cast<StylizedButton *>(barButton(calendar, "qt_calendar_nextmonth"));
    QCOMPARE(previous->theme(), QStringLiteral(":/calendar_widget/arrow-left-theme"));
    QCOMPARE(next->theme(), QStringLiteral(":/calendar_widget/arrow-right-theme"));
    calendar.setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(previous->theme(), QStringLiteral(":/calendar_widget/arrow-right-theme"));
    QCOMPARE(next->theme(), QStringLiteral(":/calendar_widget/arrow-left-theme"));
    QCOMPARE(previous->sizeHint(), QSize(12, 13));
}

void TestCalendarWidget::monthNamesCapitalised()
{
    CalendarWidget calendar;
    const QLocale french(QLocale::French, QLocale::France);
    QVERIFY(french.standaloneMonthName(3, QLocale::LongFormat).at(0).isLower());
    calendar.setLocale(french);
    calendar.setCurrentPage(2010, 3);
    QToolButton *month = barButton(calendar, "qt_calendar_monthbutton");
    QCOMPARE(month->text(), QStringLiteral("Mars"));
    const QList<QAction *> entries = month->menu()->actions();
    QCOMPARE(entries.size(), 12);
    for (QAction *entry : entries)
        QVERIFY2(entry->text().at(0).isUpper(), qPrintable(entry->text()));
    QCOMPARE(entries.at(7)->text(), QStringLiteral("Août"));
}

void TestCalendarWidget::monthButtonAsWideAsTheLongestName()
{
    CalendarWidget calendar;
    calendar.setLocale(QLocale(QLocale::French, QLocale::France));
    QToolButton *month = barButton(calendar, "qt_calendar_monthbutton");
    const auto widest = [&] {
        const QFontMetrics metrics(month->font());
        int result = 0;
        for (int m = 1; m <= 12; ++m)
            result = qMax(result, metrics.horizontalAdvance(CalendarWidget::capitalized(
                                      calendar.locale().standaloneMonthName(m, QLocale::LongFormat))));
        return result;
    };
    QVERIFY(month->font().bold());
    QCOMPARE(month->width(), widest());
    QCOMPARE(month->minimumWidth(), month->maximumWidth());

    QFont larger = calendar.font();
    larger.setPixelSize(30);
    calendar.setFont(larger);
    QCOMPARE(month->font().pixelSize(), 30);
    QCOMPARE(month->maximumWidth(), widest());
}

void TestCalendarWidget::arrowsDisabledAtRangeEnds()
{
    CalendarWidget calendar;
    calendar.setDateRange(QDate(2010, 1, 5), QDate(2010, 3, 5));
    QToolButton *previous = barButton(calendar, "qt_calendar_prevmonth");
    QToolButton *next = barButton(calendar, "qt_calendar_nextmonth");
    calendar.setCurrentPage(2010, 1);
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    calendar.setCurrentPage(2010, 3);
    QVERIFY(previous->isEnabled());
    QVERIFY(!next->isEnabled());
    // The month menu leaves out the months outside the range.
    const QList<QAction *> entries = barButton(calendar, "qt_calendar_monthbutton")->menu()->actions();
    QVERIFY(entries.at(2)->isEnabled());
    QVERIFY(!entries.at(3)->isEnabled());
}

void TestCalendarWidget::arrowsPage()
{
    CalendarWidget calendar;
    calendar.setCurrentPage(2010, 12);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QTest::mouseClick(barButton(calendar, "qt_calendar_nextmonth"), Qt::LeftButton);
    QCOMPARE(calendar.yearShown(), 2011);
    QCOMPARE(calendar.monthShown(), 1);
    QCOMPARE(barButton(calendar, "qt_calendar_yearbutton")->text(), QStringLiteral("2011"));
    QTest::mouseClick(barButton(calendar, "qt_calendar_prevmonth"), Qt::LeftButton);
    QCOMPARE(calendar.monthShown(), 12);
}

void TestCalendarWidget::popupOpensOnTheSelectedDay()
{
    DateTimeEditCustom edit;
    edit.setDate(QDate(2010, 12, 15), true);
    edit.move(QGuiApplication::primaryScreen()->availableGeometry().center());
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    CalendarWidgetCustom *popup = openPopup(edit);
    QVERIFY(popup);
    QCOMPARE(popup->selectedDate(), QDate(2010, 12, 15));
    QCOMPARE(popup->size(), QSize(294, 152));
    QCOMPARE(popup->sizeHint(), CalendarWidgetCustom::backgroundPixmap().size());
    QVERIFY(edit.lineEdit()->hasFocus());
    // Under the edit, centred on it.
    const QRect editOnScreen(edit.mapToGlobal(QPoint(0, 0)), edit.size());
    QCOMPARE(placeOf(popup).y(), editOnScreen.bottom());
    QCOMPARE(placeOf(popup).center().x(), editOnScreen.center().x());
    popup->close();

    // Unreadable text opens on today.
    edit.lineEdit()->setText(QStringLiteral("31/02/2010"));
    popup = openPopup(edit);
    QVERIFY(popup);
    QCOMPARE(popup->selectedDate(), QDate::currentDate());
}

// The selected day has a grey box; the day under the pointer a grey frame, which follows
// the pointer without a click.
void TestCalendarWidget::popupBoxesAndFramesDays()
{
    DateTimeEditCustom edit;
    edit.setDate(QDate(2010, 12, 15), true);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    CalendarWidgetCustom *popup = openPopup(edit);
    QVERIFY(popup);
    QWidget *viewport = popup->calendarView()->viewport();
    const QPoint toPopup = viewport->mapTo(popup, QPoint(0, 0));
    const QRect selected = cellOf(*popup, 15).translated(toPopup);
    const QRect other = cellOf(*popup, 16).translated(toPopup);
    QVERIFY(selected.isValid());

    QCursor::setPos(0, 0);
    QImage image = popup->grab().toImage();
    QCOMPARE(image.pixelColor(selected.topLeft()), QColor(139, 139, 139));
    QCOMPARE(image.pixelColor(selected.left() + 2, selected.top() + 2), QColor(93, 93, 93));
    QVERIFY(image.pixelColor(other.topLeft()) != QColor(139, 139, 139));

    const QPoint onOther = cellOf(*popup, 16).center();
    QCursor::setPos(viewport->mapToGlobal(onOther));
    QMouseEvent move(QEvent::MouseMove, onOther, viewport->mapToGlobal(onOther), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    image = popup->grab().toImage();
    QCOMPARE(image.pixelColor(other.topLeft()), QColor(139, 139, 139));
    QVERIFY(image.pixelColor(other.left() + 2, other.top() + 2) != QColor(93, 93, 93));
    QCOMPARE(image.pixelColor(selected.left() + 2, selected.top() + 2), QColor(93, 93, 93));
}

void TestCalendarWidget::dayClickWritesAndCloses()
{
    DateTimeEditCustom edit;
    edit.setDate(QDate(2010, 12, 3), true);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy changes(&edit, &DateTimeEditCustom::dateChanged);
    QPointer<CalendarWidgetCustom> popup = openPopup(edit);
    QVERIFY(popup);
    QTest::mouseClick(popup->calendarView()->viewport(), Qt::LeftButton, Qt::NoModifier, cellOf(*popup, 15).center());
    QCOMPARE(edit.lineEdit()->text(), QStringLiteral("15/12/2010"));
    QCOMPARE(edit.textDate(), QDate(2010, 12, 15));
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.last().at(0).toDate(), QDate(2010, 12, 15));
    QTRY_VERIFY(popup.isNull());
}

void TestCalendarWidget::popupStaysOnScreen_data()
{
    QTest::addColumn<QString>("corner");
    QTest::newRow("bottom right") << "bottom right";
    QTest::newRow("top left") << "top left";
}

void TestCalendarWidget::popupStaysOnScreen()
{
    QFETCH(QString, corner);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *edit = new DateTimeEditCustom(&window);
    layout->addWidget(edit);
    window.resize(120, 30);
    window.move(corner == QLatin1String("top left") ? screen.topLeft() : screen.bottomRight() - QPoint(119, 29));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CalendarWidgetCustom *popup = openPopup(*edit);
    QVERIFY(popup);
    const QRect place = placeOf(popup);
    QVERIFY2(
        screen.contains(place),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
    popup->close();
}

void TestCalendarWidget::popupReadableInStyledDialogs_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QString>("holderName");
    QTest::addColumn<bool>("translucent");
    QTest::newRow("plain dialog") << QString() << QString() << false;
    // The panel's dialogs: rules for named pieces only, on a translucent frameless window.
    QTest::newRow("panel dialog") << "QWidget#wFrameContent1 { background-color: #3e3d40; }"
                                     "QLabel#lName { font-size: 11px; color: white; }"
                                  << QString() << true;
    // The filter editor's white list of conditions around the edit.
    QTest::newRow("filter editor") << "QWidget#scrollAreaWidgetContents { background-color: rgb(255, 255, 255); }"
                                   << "scrollAreaWidgetContents" << false;
    QTest::newRow("rule for every widget")
        << "QWidget { background-color: white; color: black; font-size: 16px; }" << QString() << true;
}

// Wherever the edit sits, its calendar is the dark one of the record card: white days on the
// picture, the bar's white month and year on it, every week inside the pop-up.
void TestCalendarWidget::popupReadableInStyledDialogs()
{
    QFETCH(QString, styleSheet);
    QFETCH(QString, holderName);
    QFETCH(bool, translucent);
    QDialog dialog;
    if (translucent) {
        dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        dialog.setAttribute(Qt::WA_TranslucentBackground);
    }
    dialog.setStyleSheet(styleSheet);
    auto *holder = new QWidget(&dialog);
    holder->setObjectName(holderName);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(holder);
    auto *edit = new DateTimeEditCustom(holder);
    (new QVBoxLayout(holder))->addWidget(edit);
    edit->setDate(QDate(2010, 12, 15), true);
    dialog.move(QGuiApplication::primaryScreen()->availableGeometry().center() - QPoint(150, 150));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    CalendarWidgetCustom *popup = openPopup(*edit);
    QVERIFY(popup);
    QCOMPARE(popup->size(), CalendarWidgetCustom::backgroundPixmap().size());

    QTableView *view = popup->calendarView();
    const QAbstractItemModel *model = view->model();
    const QRect lastCell = view->visualRect(model->index(model->rowCount() - 1, model->columnCount() - 1));
    QVERIFY2(
        view->viewport()->rect().contains(lastCell),
        qPrintable(
            QStringLiteral("last row at %1, grid %2 high").arg(lastCell.bottom()).arg(view->viewport()->height())));

    const QImage image = popup->grab().toImage();
    const auto dark = [](const QColor &colour) { return qGray(colour.rgb()) < 100; };
    const QRect day = cellOf(*popup, 16).translated(view->viewport()->mapTo(popup, QPoint(0, 0)));
    QVERIFY(day.isValid());
    const QPoint inDay = day.topLeft() + QPoint(1, 1);
    QVERIFY2(dark(image.pixelColor(inDay)), qPrintable(image.pixelColor(inDay).name()));
    int whiteText = 0;
    for (int y = day.top(); y <= day.bottom(); ++y)
        for (int x = day.left(); x <= day.right(); ++x)
            whiteText += qGray(image.pixel(x, y)) > 200;
    QVERIFY(whiteText > 5);

    // Between the next-month arrow and the year, the bar shows the picture.
    QToolButton *next = barButton(*popup, "qt_calendar_nextmonth");
    const QPoint inBar = next->mapTo(popup, QPoint(next->width() + 6, next->height() / 2));
    QVERIFY2(dark(image.pixelColor(inBar)), qPrintable(image.pixelColor(inBar).name()));
    popup->close();
}

// The pop-up is a window of its own; it is closed and deleted with the edit that opened it.
void TestCalendarWidget::popupGoesWithItsEdit()
{
    QDialog dialog;
    dialog.setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    auto *edit = new DateTimeEditCustom(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPointer<CalendarWidgetCustom> popup = openPopup(*edit);
    QVERIFY(popup);
    QVERIFY(popup->isWindow());
    delete edit;
    QVERIFY(popup.isNull());
    QVERIFY(!QApplication::activePopupWidget());
}

void TestCalendarWidget::backgroundReloadsAfterEviction()
{
    QVERIFY(!CalendarWidgetCustom::backgroundPixmap().isNull());
    QPixmap cached;
    QVERIFY(QPixmapCache::find(QStringLiteral("calendar_widget_background"), &cached));
    QPixmapCache::remove(QStringLiteral("calendar_widget_background"));
    QCOMPARE(CalendarWidgetCustom::backgroundPixmap().size(), QSize(294, 152));
    QVERIFY(CalendarWidgetCustom::backgroundPixmap().hasAlphaChannel());
}

QTEST_MAIN(TestCalendarWidget)
#include "tst_calendarwidget.moc"
