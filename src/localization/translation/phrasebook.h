#ifndef PHRASEBOOK_H
#define PHRASEBOOK_H

#include "phrase.h"

#include <QList>

class QIODevice;

// A translator's glossary kept in a file of its own: phrases with their translation and an
// optional definition, in order.
class PhraseBook
{
public:
    // Larger files are refused unread.
    static const qint64 maximumFileSize = 64LL * 1024 * 1024;

    QList<Phrase> phrases() const { return m_phrases; }
    void setPhrases(const QList<Phrase> &phrases) { m_phrases = phrases; }
    void append(const Phrase &phrase) { m_phrases.append(phrase); }
    void clear() { m_phrases.clear(); }

    QString fileName() const { return m_fileName; }
    // The last component of the book's path.
    QString fileTitle() const;

    // Keeps the name as the book's path. A file that cannot be opened gives false with the
    // phrases kept; a malformed one shows one parse message (through the dialog seam) and
    // leaves the book empty.
    bool load(const QString &fileName);
    // Writes through a temporary file: a failed write keeps the old file and gives false. The
    // book's path stays as it is.
    bool save(const QString &fileName) const;
    bool save(QIODevice *device) const;

private:
    QList<Phrase> m_phrases;
    QString m_fileName;
};

#endif // PHRASEBOOK_H
