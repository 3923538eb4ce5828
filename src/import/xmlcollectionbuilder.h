#ifndef XMLCOLLECTIONBUILDER_H
#define XMLCOLLECTIONBUILDER_H

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <QVector>

#include <memory>

class DBFactory;
class FileSystemSync;
class GUI_actionFilter;
class GuiProxy;
class QSqlDatabase;
class SQLiteRowReader;

// Exports the records of saved filters into a folder, in a thread of its own: "data.xml"
// (read back by the program's own import) or one CSV file per table, with the pictures of
// image fields in "resources" and the records' gallery and attached files in "attachments".
// The statements are built on the GUI thread by start(), from the filters, masks and view
// states it owns; the run reads committed records on a connection of its own. Every run
// ends with finished(bool); a failed or aborted one leaves no folder behind.
class XmlCollectionBuilder : public QThread
{
    Q_OBJECT
public:
    enum OutputType { Xml = 0, CSV = 1 };
    Q_ENUM(OutputType)

    explicit XmlCollectionBuilder(GuiProxy *controller, QObject *parent = nullptr);
    // Aborts and waits for a run.
    ~XmlCollectionBuilder() override;

    // False, with "Can't start.", while running, without filters or for a folder whose name
    // does not end with the export suffix (which the run would empty).
    bool start(int outputType, bool exportImages, bool exportAttachments,
               const QHash<QString, GUI_actionFilter *> &filters, const QString &exportPath);
    void abort();

    QString exportPath() const { return m_exportPath; }
    QString resourcesPath() const { return QStringLiteral("%1/resources").arg(m_exportPath); }
    QString attachmentsPath() const { return QStringLiteral("%1/attachments").arg(m_exportPath); }

    // A CSV field (RFC 4180): line breaks as LF, quoted when it holds ",", LF or a double quote.
    static QString csvEscape(const QString &text);
    // Trimmed, each run of white space outside quoted literals and names made one space: the
    // values a condition compares with stay as the view used them.
    static QString simplifyStatement(const QString &statement);

signals:
    void aborted();
    void finished(bool success);
    // A line, or the lines of the rows exported since the last, one a line.
    void message(const QString &line);

protected:
    void run() override;

private slots:
    void _q_finished();

private:
    // One table of a filter's statement: per column position, the name to write (empty for
    // the builder's own NULL places) and its field type.
    struct TablePlan {
        QStringList columns;
        QVector<int> types;
        QSet<QString> imageFields;
        QString thematic;
    };
    struct FilterPlan {
        QString guiId;
        QString error; // why it cannot be exported; the statement is empty then
        QString statement;
        QHash<QString, TablePlan> tables;
    };
    // A table of a running filter: what each column of the statement writes, and the names of
    // the values a record of it writes, in order, the thematic last.
    struct TableColumns {
        const TablePlan *plan = nullptr;
        QVector<int> kinds;
        QStringList names;
        QList<QByteArray> utf8Names;
        QByteArray thematic;
        bool pictures = false;
        // For the table's CSV file: per header column, the value written there, or -1.
        QVector<int> csvSlots;
        bool csvSlotsReady = false;
    };
    // A file written through a buffer of its own, flushed in large writes.
    struct OutputFile {
        std::unique_ptr<QFile> file;
        QByteArray buffer;
        QStringList header; // of a CSV file
        bool failed = false;
    };

    FilterPlan planFilter(GUI_actionFilter *filter) const;
    TableColumns tableColumns(const TablePlan &plan, int statementColumns) const;
    bool exportFilter(const FilterPlan &plan, const QSqlDatabase &db);
    bool exportRecord(TableColumns &columns, const QString &table, qint64 id, const SQLiteRowReader &row);
    bool writeXmlRecord(const TableColumns &columns);
    bool writeCsvRecord(const QString &table, TableColumns &columns);
    // Its fields (UTF-8), each escaped as csvEscape() does, joined by "," and ended by LF, into
    // the file's buffer: false when the file reports an error.
    bool writeCsvLine(OutputFile *output, const QVector<const QByteArray *> &fields);
    // False when the picture could not be written into the export; an empty value for none.
    bool pictureValue(const QString &table, qint64 id, const QString &field, QString *value);
    bool copyAttachments(const QString &table, qint64 id);
    // False, with "Can't copy", when the file is not copied; with `picture`, a source that is not
    // a file is no picture and a file already at the destination is kept (`present` tells).
    bool copyFile(const QString &source, const QString &destination, bool picture = false, bool *present = nullptr);
    bool openOutput(OutputFile *output, const QString &path);
    // The buffer written out; with `last` the file is also made durable, unless the whole
    // folder is synced at the end, and closed.
    bool flushOutput(OutputFile *output, bool last);
    bool flushCsvFiles();
    bool finishXmlFile();
    // Forces what the run wrote to disk: file by file when few were copied, else all at once.
    bool makeDurable();
    // The rows' lines held since the last, as one message.
    void flushLines();
    void removeExportFolder();
    bool isAborted() const;
    void fail();
    void closeCsvFiles();

    mutable QMutex m_mutex; // m_aborted
    bool m_aborted = false;
    GuiProxy *m_controller = nullptr;
    DBFactory *m_dbFactory = nullptr;
    QString m_databasePath;
    int m_outputType = Xml;
    bool m_exportImages = false;
    bool m_exportAttachments = false;
    QVector<FilterPlan> m_plans;
    QString m_exportPath;
    QHash<QString, QSet<qint64>> m_exportedRecords;
    QHash<QString, OutputFile *> m_csvFiles;
    OutputFile m_xmlFile;
    bool m_xmlHasRecords = false;
    // The values of the record being written as UTF-8, by position of TableColumns::names.
    QVector<QByteArray> m_texts;
    // The fields of the CSV line being written.
    QVector<const QByteArray *> m_csvFields;
    QByteArray m_line;
    QByteArray m_copyBuffer;    // where the kernel does not copy
    uint m_creationMask = 0777; // the umask, read once a run
    // The folders the run made, deepest first, up to the one that was there.
    QStringList m_madeFolders;
    std::unique_ptr<FileSystemSync> m_sync;
    QString m_pendingLines; // one a line
    QElapsedTimer m_linesTimer;
};

#endif // XMLCOLLECTIONBUILDER_H
