#ifndef DATETIMEEDITCUSTOM_H
#define DATETIMEEDITCUSTOM_H

#include <QDate>
#include <QPointer>
#include <QWidget>

class CalendarWidgetCustom;
class QLineEdit;
class QRegExpValidator;
class StylizedButton;

// The program's date input: a line edit taking a date as typed text and a calendar button
// that drops the themed calendar under it. The date is always what the text reads as.
//
// Also the program-wide date format (shared with the date field's data, so one store) and
// the static date-format functions: the input form of a format, its placeholder, the
// formats offered in the settings and the parser of typed dates.
class DateTimeEditCustom : public QWidget
{
    Q_OBJECT

public:
    explicit DateTimeEditCustom(QWidget *parent = nullptr);
    ~DateTimeEditCustom() override;

    QLineEdit *lineEdit() const { return m_lineEdit; }
    // Callers call it before reading the date; the text is always current, so nothing to do.
    void interpretText() {}

    // This edit's own format; empty means the program-wide one. The shown text is not
    // re-formatted until the next setDate.
    void setDateFormat(const QString &format);
    QString ownDateFormat() const { return m_dateFormat; }
    QString effectiveDateFormat() const;
    // The date the text reads as in the effective format; null when empty or unreadable.
    QDate textDate() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The program-wide format; empty restores the default locale's short format. Any thread
    // may read it while the GUI thread sets it.
    static void setDefaultDateFormat(const QString &format);
    static QString dateFormat();
    static QString localeDateFormat();
    // The input form of a format: long day and month names replaced, four-digit years.
    static QString editableDateFormat(const QString &format);
    static QString editFormat(const QString &format) { return editableDateFormat(format); }
    // The format as the user reads it ("DD/MM/YYYY", in French "JJ/MM/AAAA").
    static QString formatPlaceholder(const QString &format);
    static QStringList availableDateFormats();
    // Reads a typed date: fields split at the separators of the format's input form, in the
    // format's order; a bare number is a year when the format has no day or month, or when
    // it is negative. Null when the text reads as no valid date.
    static QDate parseDate(const QString &text, const QString &format);
    // The characters that separate the fields of a format ("/", ".", "-", " "...).
    static QString separators(const QString &format);

public slots:
    // Shows the date in the input form of the effective format (a year below 1 as the bare
    // year, a null date as no text). Emits dateChanged once with the date unless silent:
    // a silent set never reports a date read back from the new text.
    void setDate(const QDate &date, bool silent = false);
    void showCalendarWidgetCustom();
    void onTextChanged(const QString &text);

signals:
    void dateChanged(const QDate &date);

private:
    void updateValidator();

    QString m_dateFormat;
    const int m_layoutMargin = 0;
    QLineEdit *m_lineEdit = nullptr;
    StylizedButton *m_calendarButton = nullptr;
    // The open calendar, a window of its own.
    QPointer<CalendarWidgetCustom> m_popup;
    QRegExpValidator *m_validator = nullptr;
    bool m_settingDate = false;
};

#endif // DATETIMEEDITCUSTOM_H
