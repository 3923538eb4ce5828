#ifndef CSVTRANSLATOR_H
#define CSVTRANSLATOR_H

#include "csvtranslatoroptions.h"
#include "translatorsession.h"

#include <QObject>

class QIODevice;

// Exchanges a language pair's texts with a translator as a spreadsheet-friendly CSV file: one
// record per text (source text, translation, translator comment and, optionally, a count),
// every field quoted, UTF-8 without byte-order mark. Short-lived: one per user action.
class CSVTranslator : public QObject
{
    Q_OBJECT
public:
    explicit CSVTranslator(const CSVTranslatorOptions &options = CSVTranslatorOptions());

    void setOptions(const CSVTranslatorOptions &options) { m_options = options; }
    CSVTranslatorOptions options() const { return m_options; }
    CSVTranslatorStatistics statistics() const { return m_options.statistics; }
    void resetStatistics() { m_options.statistics = CSVTranslatorStatistics(); }

    QString quoteField(const QString &text) const;
    QString unquoteField(const QString &text) const;
    // Never fails: unterminated quotes run to the end (that field is lost), missing columns are
    // empty, extra ones ignored; a later record with the same key wins.
    CSVTranslationEntries parseCSV(const QString &text) const;
    // Untranslated rows first, each group in case-insensitive key order. False when a write
    // fails; the file form then keeps the old file and says so in a box.
    bool writeCSV(QIODevice *device, const CSVTranslationEntries &entries) const;
    bool writeCSV(const QString &path, const CSVTranslationEntries &entries) const;
    // False (with a box) when the file cannot be read; the map is then unchanged.
    bool readCSV(const QString &path, CSVTranslationEntries *entries) const;

    // The prefix followed by "_%1_%2.csv": source and target codes.
    QString fileNamePattern() const;
    bool isValidImportFile(const QString &path) const;
    // Fills the empty codes from the file name ("..._<source>_<target>.csv"); true when both
    // name a language. A code must be two or three letters before it is used in any path.
    static bool localesFromFileName(const QString &path, QString *source, QString *target);

    // Reads "traductor.xml" once per options record (a missing file leaves the session empty)
    // and makes the translations folder; the save ignores failures.
    void loadSession();
    void saveSession();
    TranslatorSession &session() { return m_session; }
    // The chosen path, empty when cancelled; the session remembers its folder.
    QString getExportFileName(const QString &sourceCode, const QString &targetCode);
    QString getImportFileName(const QString &sourceCode, const QString &targetCode);
    void showExportResult(int count) const;
    void showImportResult(int count) const;

    // Files of exchange texts are kept below this size; larger ones are refused unread.
    static const qint64 maximumFileSize = 256LL * 1024 * 1024;

private:
    CSVTranslatorOptions m_options;
    TranslatorSession m_session;
};

#endif // CSVTRANSLATOR_H
