#ifndef BIFFTEXT_H
#define BIFFTEXT_H

#include <QByteArray>
#include <QStringList>
#include <QVector>

class QTextCodec;

// The bodies of a record and of the CONTINUE records after it, as one run of bytes that knows
// where each record starts: the texts such a run holds (a shared-string table, a formula's
// STRING result) go on from record to record, and at the start of each CONTINUE record their
// characters say again whether they are 8 or 16 bits wide. Every length is checked against the
// bytes there are: a text that runs past them ends the reading.
class BiffText
{
public:
    // A run that grows no further: past it the texts read as cut.
    static constexpr int maximumBytes = 256 * 1024 * 1024;

    void clear();
    bool isEmpty() const { return m_starts.isEmpty(); }
    // False, and nothing appended, once the run would grow past maximumBytes.
    bool append(const QByteArray &body);

    // A STRING record's text: BIFF8's (a count, a flags byte, the characters) or BIFF5's (a
    // count and 8-bit characters in the workbook's code page, decoded by codec, Latin-1 without
    // one). Empty when the record holds no whole text.
    QString string(bool biff8, QTextCodec *codec) const;

    struct SharedStrings {
        QStringList strings;
        // Every string the table declares was read whole.
        bool complete = false;
        // FreeXL reads the table as it stands: it reads a string whose characters go on into one
        // more record only, with no rich text or phonetic data after such a split, and no empty
        // string nor more than 1,048,576 strings at all.
        bool freexlReads = true;
    };
    // An SST record's strings (BIFF8), in their order; without decode, what is said of them only.
    SharedStrings sharedStrings(bool decode = true) const;

private:
    QByteArray m_bytes;
    QVector<int> m_starts; // where each record's body starts in m_bytes
};

#endif // BIFFTEXT_H
