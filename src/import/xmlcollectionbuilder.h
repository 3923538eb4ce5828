#ifndef XMLCOLLECTIONBUILDER_H
#define XMLCOLLECTIONBUILDER_H

#include <QDomDocument>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QPair>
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
class QFile;
class QSqlDatabase;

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
    using Pairs = QVector<QPair<QString, QString>>;

    FilterPlan planFilter(GUI_actionFilter *filter) const;
    bool exportFilter(const FilterPlan &plan, const QSqlDatabase &db);
    bool exportRecord(const FilterPlan &plan, const QString &table, qint64 id, const QVector<QVariant> &values);
    bool writeXmlRecord(const Pairs &pairs);
    bool writeCsvRecord(const QString &table, const Pairs &pairs);
    bool writeCsvLine(QFile *file, const QStringList &fields);
    // False when the picture could not be written into the export; an empty value for none.
    bool pictureValue(const QString &table, qint64 id, const QString &field, QString *value);
    bool copyAttachments(const QString &table, qint64 id);
    bool copyFile(const QString &source, const QString &destination);
    bool flushCsvFiles();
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
    QDomDocument m_document;
    QHash<QString, QFile *> m_csvFiles;
    QHash<QString, QStringList> m_csvHeaders;
    std::unique_ptr<FileSystemSync> m_sync;
    QStringList m_pendingLines;
    QElapsedTimer m_linesTimer;
};

#endif // XMLCOLLECTIONBUILDER_H
