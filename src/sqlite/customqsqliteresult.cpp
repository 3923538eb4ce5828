#include "customqsqliteresult.h"

#include "customqsqlitedriver.h"

#include <QSqlField>
#include <QThread>
#include <sqlite3.h>

#include <cstring>

namespace
{

QString fromUtf16(const void *text, int bytes = -1)
{
    const auto *chars = static_cast<const QChar *>(text);
    if (!chars)
        return QString();
    return bytes < 0 ? QString(chars) : QString(chars, bytes / 2);
}

// Decodes well-formed UTF-8 into *text, reusing its buffer when nobody else holds it (a
// forward-only scan then allocates nothing per value); `fitted`, only when the buffer takes
// the text in a block of the heap as small as a new one would. Returns false, text
// unspecified, on anything that Qt's own decoder treats specially (malformed input, a leading
// byte order mark, noncharacters): that is left to QString::fromUtf8.
bool decodeUtf8Into(const unsigned char *p, int bytes, QString *text, bool fitted)
{
    if (bytes >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return false;
    // Never more units than bytes. A text the caller keeps gets a buffer of its own that
    // size, not a grown copy of the shared one. The heap's blocks grow by 16 bytes.
    const bool reused = text->isDetached() && (!fitted || (text->capacity() >= bytes && text->capacity() < bytes + 8));
    if (reused)
        text->resize(bytes);
    else
        *text = QString(bytes, Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text->data());
    char16_t *o = out;
    const unsigned char *end = p + bytes;
    while (p < end) {
        // Eight ASCII bytes at a time: the bulk of most texts.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            if (word & Q_UINT64_C(0x8080808080808080))
                break;
            for (int k = 0; k < 8; ++k)
                o[k] = char16_t(p[k]);
            o += 8;
            p += 8;
        }
        if (p == end)
            break;
        uint c = *p;
        if (c < 0x80) {
            *o++ = char16_t(c);
            ++p;
            continue;
        }
        int trail;
        uint minimum;
        if ((c & 0xE0) == 0xC0) {
            c &= 0x1F;
            trail = 1;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F;
            trail = 2;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07;
            trail = 3;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (end - p <= trail)
            return false;
        for (int k = 1; k <= trail; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[k] & 0x3F);
        }
        if (c < minimum || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ||
            (c >= 0xFDD0 && (c <= 0xFDEF || (c & 0xFFFE) == 0xFFFE)))
            return false;
        p += trail + 1;
        if (c > 0xFFFF) {
            *o++ = QChar::highSurrogate(c);
            *o++ = QChar::lowSurrogate(c);
        } else {
            *o++ = char16_t(c);
        }
    }
    if (o - out != bytes)
        text->resize(int(o - out));
    return true;
}

// Whether the text holds exactly these ASCII bytes (a text of other bytes reads false); a
// null text, the value of a NULL, holds none.
bool holdsAscii(const QString &text, const unsigned char *p, int bytes)
{
    if (text.isNull() || text.size() != bytes)
        return false;
    const QChar *chars = text.constData();
    for (int i = 0; i < bytes; ++i) {
        if (p[i] >= 0x80 || chars[i].unicode() != p[i])
            return false;
    }
    return true;
}

// Whether the text after a statement holds more than blanks and comments: another statement,
// or something that doesn't compile.
bool hasStatement(sqlite3 *connection, const void *text, int bytes)
{
    sqlite3_stmt *next = nullptr;
    const int rc = sqlite3_prepare16_v2(connection, text, bytes, &next, nullptr);
    sqlite3_finalize(next);
    return rc != SQLITE_OK || next != nullptr;
}

// Overwrites a value of the same type in place (no new QVariant); the caller's copies of the
// previous row are unaffected, as the variant holds its own copy of plain numbers.
template <typename T> void setValue(QVariant &value, int type, T number)
{
    if (value.userType() == type)
        *static_cast<T *>(value.data()) = number;
    else
        value = QVariant::fromValue(number);
}

} // namespace

CustomQSQLiteResult::CustomQSQLiteResult(const CustomQSQLiteDriver *driver) : QSqlResult(driver)
{
    driver->addResult(this);
}

CustomQSQLiteResult::~CustomQSQLiteResult()
{
    if (const CustomQSQLiteDriver *d = sqliteDriver())
        d->removeResult(this);
    finalize();
}

const CustomQSQLiteDriver *CustomQSQLiteResult::sqliteDriver() const
{
    return static_cast<const CustomQSQLiteDriver *>(driver());
}

QVariant CustomQSQLiteResult::handle() const
{
    return QVariant::fromValue(m_statement);
}

void CustomQSQLiteResult::finalize()
{
    if (!m_statement)
        return;
    if (m_counted) {
        m_running->deref();
        m_counted = false;
    }
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

void CustomQSQLiteResult::connectionClosed()
{
    cleanup();
    m_connection = nullptr;
}

int CustomQSQLiteResult::resetStatement()
{
    const int rc = sqlite3_reset(m_statement);
    if (m_counted) {
        m_running->deref();
        m_counted = false;
    }
    return rc;
}

void CustomQSQLiteResult::clearRows()
{
    m_columns = 0;
    m_row.clear();
    m_rowTaken = false;
    m_cache.clear();
    m_cachedRows = 0;
    m_atEnd = false;
}

void CustomQSQLiteResult::cleanup()
{
    finalize();
    m_recordInfo.clear();
    m_skippedStatus = false;
    m_skipRow = false;
    m_firstRow.clear();
    setAt(QSql::BeforeFirstRow);
    setActive(false);
    clearRows();
}

void CustomQSQLiteResult::setStatementError(const QString &text, QSqlError::ErrorType type, int code)
{
    const QString message = fromUtf16(sqlite3_errmsg16(m_connection));
    setLastError(QSqlError(text, message, type, QString::number(code)));
    if (const CustomQSQLiteDriver *d = sqliteDriver())
        d->reportFailure(code, message);
}

// The driver's connections are opened without SQLite's per-call locking (one connection per
// thread), so a statement run from another thread would corrupt memory: it is refused.
bool CustomQSQLiteResult::onConnectionThread()
{
    const CustomQSQLiteDriver *d = sqliteDriver();
    if (!d || d->thread() == QThread::currentThread())
        return true;
    setLastError(QSqlError(QStringLiteral("Unable to execute statement"),
                           QStringLiteral("The connection belongs to another thread"), QSqlError::StatementError,
                           QStringLiteral("-1")));
    return false;
}

bool CustomQSQLiteResult::prepare(const QString &query)
{
    const CustomQSQLiteDriver *d = sqliteDriver();
    if (!d || !d->isOpen() || d->isOpenError() || !onConnectionThread())
        return false;
    cleanup();
    setSelect(false);
    m_connection = d->sqliteHandle();
    m_running = d->m_running;
    const void *tail = nullptr;
    const int bytes = (query.size() + 1) * int(sizeof(QChar));
    const int rc = sqlite3_prepare16_v2(m_connection, query.utf16(), bytes, &m_statement, &tail);
    if (rc != SQLITE_OK) {
        setStatementError(QStringLiteral("Unable to execute statement"), QSqlError::StatementError, rc);
        finalize();
        return false;
    }
    // SQLite compiles the first statement only: "A; B" would run A alone and report success.
    const int used = tail ? int(static_cast<const char *>(tail) - reinterpret_cast<const char *>(query.utf16())) : 0;
    if (tail && hasStatement(m_connection, tail, bytes - used)) {
        setLastError(QSqlError(QStringLiteral("Unable to execute multiple statements at a time"), QString(),
                               QSqlError::StatementError, QString::number(SQLITE_MISUSE)));
        finalize();
        return false;
    }
    return true;
}

bool CustomQSQLiteResult::reset(const QString &query)
{
    return prepare(query) && exec();
}

bool CustomQSQLiteResult::exec()
{
    if (!onConnectionThread())
        return false;
    const QVector<QVariant> &values = boundValues();
    m_skippedStatus = false;
    m_skipRow = false;
    m_recordInfo.clear();
    clearRows();
    setAt(QSql::BeforeFirstRow);
    setLastError(QSqlError());

    int rc = resetStatement();
    if (rc != SQLITE_OK) {
        setStatementError(QStringLiteral("Unable to reset statement"), QSqlError::StatementError, rc);
        finalize();
        return false;
    }
    if (sqlite3_bind_parameter_count(m_statement) != values.size()) {
        setLastError(QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError,
                               QStringLiteral("-1")));
        return false;
    }
    // Texts and blobs are bound in place: they live in the bound values as long as the statement.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        const int index = i + 1;
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_statement, index);
            continue;
        }
        switch (value.userType()) {
        case QMetaType::QByteArray: {
            const auto *bytes = static_cast<const QByteArray *>(value.constData());
            rc = sqlite3_bind_blob(m_statement, index, bytes->constData(), bytes->size(), SQLITE_STATIC);
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool: // 1 or 0, as SQLite keeps truth values, never the text "true"
            rc = sqlite3_bind_int(m_statement, index, value.toInt());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_statement, index, value.toDouble());
            break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
            break;
        case QMetaType::QString: {
            const auto *text = static_cast<const QString *>(value.constData());
            rc = sqlite3_bind_text16(m_statement, index, text->utf16(), text->size() * int(sizeof(QChar)),
                                     SQLITE_STATIC);
            break;
        }
        default: {
            const QString text = value.toString();
            rc = sqlite3_bind_text16(m_statement, index, text.utf16(), text.size() * int(sizeof(QChar)),
                                     SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) {
            setStatementError(QStringLiteral("Unable to bind parameters"), QSqlError::StatementError, rc);
            finalize();
            return false;
        }
    }

    m_skippedStatus = fetchRow(nullptr, true);
    if (lastError().isValid()) {
        setSelect(false);
        setActive(false);
        return false;
    }
    setSelect(!m_recordInfo.isEmpty());
    setActive(true);
    return true;
}

void CustomQSQLiteResult::buildRecord(bool emptyResult)
{
    const int count = sqlite3_column_count(m_statement);
    if (count == 0)
        return;
    m_columns = count;
    for (int i = 0; i < count; ++i) {
        QSqlField field(columnName(m_statement, i),
                        CustomQSQLiteDriver::columnType(fromUtf16(sqlite3_column_decltype16(m_statement, i))));
        field.setSqlType(emptyResult ? -1 : sqlite3_column_type(m_statement, i));
        m_recordInfo.append(field);
    }
}

QString CustomQSQLiteResult::columnName(sqlite3_stmt *statement, int column)
{
    QString name = fromUtf16(sqlite3_column_name16(statement, column)).remove(QLatin1Char('"'));
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
}

void CustomQSQLiteResult::readValue(sqlite3_stmt *statement, int column, QSql::NumericalPrecisionPolicy policy,
                                    QVariant &value, bool fitted)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_BLOB: {
        // SQLite hands back no pointer for an empty blob: it is still a value, not NULL.
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        value = size > 0 ? QByteArray(bytes, size) : QByteArray("");
        break;
    }
    case SQLITE_INTEGER:
        setValue(value, QMetaType::LongLong, qint64(sqlite3_column_int64(statement, column)));
        break;
    case SQLITE_FLOAT:
        switch (policy) {
        case QSql::LowPrecisionInt32:
            setValue(value, QMetaType::Int, sqlite3_column_int(statement, column));
            break;
        case QSql::LowPrecisionInt64:
            setValue(value, QMetaType::LongLong, qint64(sqlite3_column_int64(statement, column)));
            break;
        default:
            setValue(value, QMetaType::Double, sqlite3_column_double(statement, column));
            break;
        }
        break;
    case SQLITE_NULL:
        value = QVariant(QString());
        break;
    default: {
        // Straight from SQLite's UTF-8 into the string: one conversion, no buffer in between.
        const auto *text = sqlite3_column_text(statement, column);
        const int bytes = sqlite3_column_bytes(statement, column);
        // A text the value holds already is kept: a value repeated down a column (a table's
        // name) is neither decoded nor copied again.
        if (text && value.userType() == QMetaType::QString &&
            (holdsAscii(*static_cast<const QString *>(value.constData()), text, bytes) ||
             decodeUtf8Into(text, bytes, static_cast<QString *>(value.data()), fitted)))
            break;
        value = QString::fromUtf8(reinterpret_cast<const char *>(text), bytes);
        break;
    }
    }
}

void CustomQSQLiteResult::readRow(QVector<QVariant> *row)
{
    // A row taken whole (takeRow) leaves an empty one: its buffer is sized to the columns, as
    // resize alone would round it up for growth, and every row of a result keeps its buffer.
    if (row->capacity() < m_columns)
        row->reserve(m_columns);
    row->resize(m_columns);
    QVariant *out = row->data();
    const QSql::NumericalPrecisionPolicy policy = numericalPrecisionPolicy();
    for (int i = 0; i < m_columns; ++i)
        readValue(m_statement, i, policy, out[i], m_rowTaken);
}

// Steps to the next row. The initial fetch of exec() reads into the first-row buffer and
// leaves it for the first fetch afterwards; a null row skips the values.
bool CustomQSQLiteResult::fetchRow(QVector<QVariant> *row, bool initial)
{
    if (m_skipRow && !initial) {
        m_skipRow = false;
        if (m_skippedStatus && row)
            row->swap(m_firstRow);
        return m_skippedStatus;
    }
    m_skipRow = initial;
    if (initial) {
        m_firstRow.clear();
        row = &m_firstRow;
    }
    if (!m_statement) {
        setLastError(QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("No query"),
                               QSqlError::ConnectionError, QStringLiteral("-1")));
        setAt(QSql::AfterLastRow);
        return false;
    }
    if (!m_counted) {
        m_running->ref();
        m_counted = true;
    }
    int rc = sqlite3_step(m_statement);
    switch (rc) {
    case SQLITE_ROW:
        if (m_columns == 0) // a row has columns, so the record info is built once
            buildRecord(false);
        if (row)
            readRow(row);
        return true;
    case SQLITE_DONE:
        if (m_recordInfo.isEmpty())
            buildRecord(true);
        setAt(QSql::AfterLastRow);
        resetStatement();
        return false;
    case SQLITE_ERROR:
        rc = resetStatement();
        setStatementError(QStringLiteral("Unable to fetch row"), QSqlError::ConnectionError, rc);
        setAt(QSql::AfterLastRow);
        return false;
    default:
        setStatementError(QStringLiteral("Unable to fetch row"), QSqlError::ConnectionError, rc);
        resetStatement();
        setAt(QSql::AfterLastRow);
        return false;
    }
}

bool CustomQSQLiteResult::cacheNext()
{
    if (m_atEnd)
        return false;
    if (!fetchRow(&m_row, false)) {
        m_atEnd = true;
        return false;
    }
    for (QVariant &value : m_row)
        m_cache.append(std::move(value));
    ++m_cachedRows;
    return true;
}

bool CustomQSQLiteResult::fetch(int row)
{
    if (!isActive() || row < 0)
        return false;
    if (at() == row)
        return true;
    if (isForwardOnly()) {
        // Once the end was seen the statement is reset: a step would start it again.
        if (m_atEnd || at() == QSql::AfterLastRow || row < at())
            return false;
        while (at() < row - 1) {
            if (!fetchRow(nullptr, false)) {
                m_atEnd = true;
                setAt(QSql::AfterLastRow);
                return false;
            }
            setAt(at() + 1);
        }
        if (!fetchRow(&m_row, false)) {
            m_atEnd = true;
            setAt(QSql::AfterLastRow);
            return false;
        }
        m_rowTaken = false;
        setAt(row);
        return true;
    }
    while (m_cachedRows <= row) {
        if (!cacheNext()) {
            setAt(QSql::AfterLastRow);
            return false;
        }
    }
    setAt(row);
    return true;
}

bool CustomQSQLiteResult::fetchNext()
{
    if (at() == QSql::AfterLastRow)
        return false;
    return fetch(at() + 1);
}

bool CustomQSQLiteResult::fetchPrevious()
{
    return fetch(at() - 1);
}

bool CustomQSQLiteResult::fetchFirst()
{
    return fetch(0);
}

bool CustomQSQLiteResult::fetchLast()
{
    if (isForwardOnly()) {
        // The last row is still in m_row; a second call finds the end already reached.
        if (m_atEnd)
            return false;
        int last = at();
        while (fetchNext())
            last = at();
        if (last < 0)
            return false;
        setAt(last);
        return true;
    }
    while (cacheNext()) {
    }
    return m_cachedRows > 0 && fetch(m_cachedRows - 1);
}

bool CustomQSQLiteResult::takeRow(QVector<QVariant> *row)
{
    if (!isForwardOnly() || at() < 0 || m_row.size() != m_columns)
        return false;
    row->swap(m_row);
    m_rowTaken = true;
    return true;
}

QVariant CustomQSQLiteResult::data(int field)
{
    if (field < 0 || field >= m_columns || at() < 0)
        return QVariant();
    if (isForwardOnly())
        return !m_rowTaken && field < m_row.size() ? m_row.at(field) : QVariant();
    return m_cache.value(at() * m_columns + field);
}

bool CustomQSQLiteResult::isNull(int field)
{
    return data(field).isNull();
}

int CustomQSQLiteResult::size()
{
    return -1;
}

int CustomQSQLiteResult::numRowsAffected()
{
    return m_connection ? sqlite3_changes(m_connection) : -1;
}

QSqlRecord CustomQSQLiteResult::record() const
{
    return isActive() && isSelect() ? m_recordInfo : QSqlRecord();
}

QVariant CustomQSQLiteResult::lastInsertId() const
{
    if (isActive() && m_connection) {
        const qint64 id = sqlite3_last_insert_rowid(m_connection);
        if (id != 0)
            return id;
    }
    return QVariant();
}

void CustomQSQLiteResult::detachFromResultSet()
{
    if (m_statement)
        resetStatement();
}
