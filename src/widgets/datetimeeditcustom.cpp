#include "datetimeeditcustom.h"

#include "calendarwidgetcustom.h"
#include "dateformatutil.h"
#include "guilocalizedsring.h"
#include "stylizedbutton.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegExp>
#include <QRegExpValidator>
#include <QScreen>
#include <QWindow>

namespace
{

// Escapes a character for a QRegExp character class.
QString classCharacter(QChar c)
{
    static const QString special = QStringLiteral("\\]^-[");
    return special.contains(c) ? QString(QLatin1Char('\\')) + c : QString(c);
}

// The first character may be a minus (negative years); further ones may not, unless the
// format itself separates with it.
QString validatorPattern(const QString &format)
{
    QString extra;
    for (const QChar c : DateTimeEditCustom::separators(DateTimeEditCustom::editableDateFormat(format)))
        extra += classCharacter(c);
    return QStringLiteral("[ /\\.|0-9\\-%1][ /\\.|0-9_%1]+").arg(extra);
}

QStringList splitAt(const QString &text, const QString &separatorCharacters)
{
    if (separatorCharacters.isEmpty())
        return text.isEmpty() ? QStringList() : QStringList{text};
    QString pattern = QStringLiteral("[");
    for (const QChar c : separatorCharacters)
        pattern += classCharacter(c);
    pattern += QLatin1Char(']');
    return text.split(QRegExp(pattern), Qt::SkipEmptyParts);
}

} // namespace

DateTimeEditCustom::DateTimeEditCustom(QWidget *parent) : QWidget(parent)
{
    m_lineEdit = new QLineEdit(this);
    m_validator = new QRegExpValidator(this);
    updateValidator();
    m_lineEdit->setValidator(m_validator);

    m_calendarButton = new StylizedButton(this);
    m_calendarButton->setMouseTracking(true);
    m_calendarButton->loadTheme(QStringLiteral(":/calendar_widget/calendar-theme"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(m_layoutMargin, m_layoutMargin, m_layoutMargin, m_layoutMargin);
    layout->setSpacing(3);
    layout->addWidget(m_lineEdit, 0);
    layout->addWidget(m_calendarButton, 0);

    m_calendarButton->installEventFilter(this);
    // The line edit is watched too: the program-wide format may have changed since the last
    // look, and the validator follows it when the user starts typing.
    m_lineEdit->installEventFilter(this);

    connect(m_calendarButton, &QToolButton::clicked, this, &DateTimeEditCustom::showCalendarWidgetCustom);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &DateTimeEditCustom::onTextChanged);
}

DateTimeEditCustom::~DateTimeEditCustom()
{
    delete m_popup;
}

void DateTimeEditCustom::setDateFormat(const QString &format)
{
    m_dateFormat = format;
    updateValidator();
}

QString DateTimeEditCustom::effectiveDateFormat() const
{
    return m_dateFormat.isEmpty() ? dateFormat() : m_dateFormat;
}

QDate DateTimeEditCustom::textDate() const
{
    return parseDate(m_lineEdit->text(), effectiveDateFormat());
}

void DateTimeEditCustom::updateValidator()
{
    const QRegExp pattern(validatorPattern(effectiveDateFormat()), Qt::CaseSensitive, QRegExp::RegExp);
    if (m_validator->regExp() != pattern)
        m_validator->setRegExp(pattern);
}

void DateTimeEditCustom::setDate(const QDate &date, bool silent)
{
    QString text;
    if (date.isValid())
        text =
            date.year() < 1 ? QString::number(date.year()) : date.toString(editableDateFormat(effectiveDateFormat()));
    updateValidator();
    // The text change must not report a date read back from the text: that date can differ
    // from the one given (a format without days, a year before the common era).
    m_settingDate = true;
    m_lineEdit->setText(text);
    m_settingDate = false;
    if (!silent)
        emit dateChanged(date);
}

void DateTimeEditCustom::onTextChanged(const QString &)
{
    QPalette palette = m_lineEdit->palette();
    palette.setBrush(QPalette::Base, QBrush(Qt::white));
    m_lineEdit->setPalette(palette);
    if (!m_settingDate)
        emit dateChanged(textDate());
}

void DateTimeEditCustom::showCalendarWidgetCustom()
{
    m_lineEdit->setFocus(Qt::OtherFocusReason);
    // A window of its own, not a child: a style sheet of the dialog around the edit would cascade
    // into the calendar and keep its dark palette from its children (white on white, taller rows).
    // It goes with the edit all the same.
    delete m_popup;
    auto *popup = new CalendarWidgetCustom(nullptr, Qt::Popup);
    m_popup = popup;
    popup->setAttribute(Qt::WA_DeleteOnClose);
    const QDate current = textDate();
    popup->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    const auto choose = [this](const QDate &date) { setDate(date); };
    connect(popup, &QCalendarWidget::activated, this, choose);
    connect(popup, &QCalendarWidget::activated, popup, &QWidget::close);
    connect(popup, &QCalendarWidget::clicked, this, choose);
    connect(popup, &QCalendarWidget::clicked, popup, &QWidget::close);

    // Centred under the edit; above it when there is no room below, and never off the screen.
    // The window is placed by its frame, where a platform gives pop-ups one.
    popup->winId();
    const QMargins frame = popup->windowHandle() ? popup->windowHandle()->frameMargins() : QMargins();
    QRect place(QPoint(0, 0), popup->sizeHint().grownBy(frame));
    place.moveCenter(mapToGlobal(rect().center()));
    place.moveTop(mapToGlobal(QPoint(0, height() - 1)).y());
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        if (place.bottom() > available.bottom())
            place.moveBottom(mapToGlobal(QPoint(0, 0)).y());
        if (place.right() > available.right())
            place.moveRight(available.right());
        if (place.left() < available.left())
            place.moveLeft(available.left());
        if (place.top() < available.top())
            place.moveTop(available.top());
    }
    if (popup->windowHandle())
        popup->windowHandle()->setFramePosition(place.topLeft());
    else
        popup->move(place.topLeft());
    popup->show();
}

bool DateTimeEditCustom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        setCursor(watched == m_calendarButton ? Qt::ArrowCursor : Qt::IBeamCursor);
    else if (watched == m_lineEdit && event->type() == QEvent::FocusIn)
        updateValidator();
    return QWidget::eventFilter(watched, event);
}

void DateTimeEditCustom::setDefaultDateFormat(const QString &format)
{
    DateFormatUtil::setProgramDateFormat(format);
}

QString DateTimeEditCustom::dateFormat()
{
    return DateFormatUtil::programDateFormat();
}

QString DateTimeEditCustom::localeDateFormat()
{
    return DateFormatUtil::localeShortDateFormat();
}

QString DateTimeEditCustom::editableDateFormat(const QString &format)
{
    return DateFormatUtil::editFormat(format);
}

QString DateTimeEditCustom::formatPlaceholder(const QString &format)
{
    QString result = format;
    if (GuiLocalizedSring::guiLanguage.value() == QLatin1String("fr")) {
        result.replace(QLatin1Char('y'), QLatin1Char('A'));
        result.replace(QLatin1Char('d'), QLatin1Char('J'));
    }
    result.replace(QLatin1Char('y'), QLatin1Char('Y'));
    result.replace(QLatin1Char('d'), QLatin1Char('D'));
    return result;
}

QStringList DateTimeEditCustom::availableDateFormats()
{
    return {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy/MM/dd"), QStringLiteral("MM/dd/yyyy")};
}

QString DateTimeEditCustom::separators(const QString &format)
{
    QString result;
    for (const QChar c : format) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('\'') && !result.contains(c))
            result += c;
    }
    return result;
}

QDate DateTimeEditCustom::parseDate(const QString &text, const QString &format)
{
    const QString working = editableDateFormat(format.isEmpty() ? dateFormat() : format);
    const QString cuts = separators(working);
    const QStringList textParts = splitAt(text, cuts);
    const QStringList formatParts = splitAt(working, cuts);

    if (textParts.size() == formatParts.size() && (textParts.size() == 2 || textParts.size() == 3)) {
        int day = 1, month = 1, year = 0;
        bool readable = true;
        for (int i = 0; i < formatParts.size() && readable; ++i) {
            const QString &field = formatParts.at(i);
            int *target = nullptr;
            if (field == QLatin1String("dd") || field == QLatin1String("d"))
                target = &day;
            else if (field == QLatin1String("MM") || field == QLatin1String("M"))
                target = &month;
            else if (field == QLatin1String("yyyy"))
                target = &year;
            if (target)
                *target = textParts.at(i).toInt(&readable, 10);
        }
        if (readable) {
            const QDate date(year, month, day);
            if (date.isValid())
                return date;
        }
    }

    bool isNumber = false;
    const int number = text.toInt(&isNumber, 10);
    if (isNumber && (number < 0 || (!format.contains(QLatin1Char('d')) && !format.contains(QLatin1Char('M')))))
        return QDate(number, 1, 1);
    return QDate();
}
