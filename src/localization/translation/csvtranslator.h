#ifndef CSVTRANSLATOR_H
#define CSVTRANSLATOR_H

#include "csvtranslatoroptions.h"
#include "translatorsession.h"

#include <QObject>

class MessageModel;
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

    // The settings dialog's whole runs: the file dialog, the export or import, the session saved
    // (also when the user cancels). False when cancelled or failed (each failure has its box).
    bool exportCSV(const QString &sourceCode, const QString &targetCode);
    bool importCSV();

    // One row per distinct source-language text of the pair's translation files, the target's
    // translation beside it; doubtful texts and clashing comments go to the debug log window.
    bool exportTranslations(const QString &path, const QString &sourceCode, const QString &targetCode);
    // Merges the file's rows into the user's translation files of the target language, releases
    // their catalogues and switches the interface to it. Empty codes come from the file name.
    // Nothing is switched, and the result is false, when a file could not be loaded, saved or
    // released.
    bool importTranslations(const QString &path, const QString &sourceCode, const QString &targetCode);

    // "<base>_<code>.ts" in the translations folder; when it must exist, else the first reference
    // folder's, else empty.
    QString translationFilePath(const QString &baseName, const QString &code, bool existing) const;
    // With fill, a message without translation gets its source text. False (and the box when
    // asked) when the file cannot be read.
    bool loadTranslation(MessageModel *model, const QString &path, bool errorBox, bool fill) const;
    // Copies the messages the target lacks and the finished translations its unfinished ones lack.
    static void mergeFinishedTranslations(MessageModel *from, MessageModel *into);
    // Finished exactly when the reference's counterpart is; its danger mark too.
    static void copyMessageStates(MessageModel *model, MessageModel *reference);
    void collectEntries(MessageModel *source, MessageModel *target, CSVTranslationEntries *entries,
                        bool includeFinished);
    // The rows' texts into the target's messages (created from the source's when missing), finished
    // when not empty. True when a message was written. The rows whose text lacks, adds or changes
    // a marker of its message's source text ("%1" to "%99", "%L1", "%n") go into the mismatches.
    static bool applyEntries(MessageModel *source, MessageModel *target, const CSVTranslationEntries &entries,
                             CSVTranslationEntries *placeholderMismatches = nullptr);
    // Writes the model when it is modified; false, with a box, when that fails.
    bool saveTranslation(MessageModel *model, const QString &path) const;
    // Compiles the language's file into "<translations folder>/<base>_<code>.qm", unfinished texts
    // in English and rich texts with a font size left out; false, with a box, when that fails.
    bool releaseTranslation(const QString &baseName, const QString &code) const;
    // A diagnostic: the map through the debug output.
    static void dumpEntries(const CSVTranslationEntries &entries);

    // Files of exchange texts are kept below this size; larger ones are refused unread.
    static const qint64 maximumFileSize = 256LL * 1024 * 1024;

private:
    // The file of a language that must be read: the existing one, else the user's own path.
    QString sourceFilePath(const QString &baseName, const QString &code) const;

    CSVTranslatorOptions m_options;
    TranslatorSession m_session;
};

#endif // CSVTRANSLATOR_H
