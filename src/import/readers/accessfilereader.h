#ifndef ACCESSFILEREADER_H
#define ACCESSFILEREADER_H

#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

// Reads whole tables of an Access (".mdb") file: their rows as records of text values (NULL
// as a null value), dates as ISO date-times, money as the driver writes it ("12.5000"). The
// reading runs in the helper program "tarvisk-access-rows" beside the executable, so that a
// damaged file that breaks the driver ends that process only; a helper that stops, stalls or
// writes far more than the file can hold is a failure. Use it from one thread; it waits for
// the helper, so not from the window's.
class AccessFileReader
{
public:
    enum Failure { NoFailure, OpenFailure, QueryFailure };

    // The tables in order; false at the first failure.
    bool read(const QString &path, const QStringList &tables);
    Failure failure() const { return m_failure; }
    bool hasError() const { return m_failure != NoFailure; }
    QString errorString() const { return m_errorString; }
    QList<QSqlRecord> rows(const QString &table) const { return m_rows.value(table); }

    static QString helperPath();

private:
    bool decode(const QByteArray &bytes);
    void fail(Failure failure, const QString &text);

    Failure m_failure = NoFailure;
    QString m_errorString;
    QHash<QString, QList<QSqlRecord>> m_rows;
};

#endif // ACCESSFILEREADER_H
