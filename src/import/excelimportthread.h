#ifndef EXCELIMPORTTHREAD_H
#define EXCELIMPORTTHREAD_H

#include "dbrecordsnapshot.h"
#include "dbsearchcontext.h"
#include "excelobjectmapping.h"

#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QVector>

class DBFactory;
class DBTableFieldData;
class GuiProxy;

// One Excel import in the background: the rows of a sheet become new records of one mask's
// table, converted by the kind of each field, written in one transaction on a connection of
// the thread's own and handed to the GUI thread as one undoable creation. An aborted run
// writes nothing. One thread serves the wizard for every import it runs.
class ExcelImportThread : public QThread
{
    Q_OBJECT
public:
    explicit ExcelImportThread(QObject *parent = nullptr);
    // Aborts a running import and waits for it.
    ~ExcelImportThread() override;

    // On the GUI thread; false while an import runs.
    bool startImport(const ExcelImportParameters &parameters, GuiProxy *proxy);
    void abort();
    ExcelImportParameters parameters() const;
    QString message() const;
    bool succeeded() const;

    // The value a cell stores in a field, in the field's stored form: the cell's text as the
    // wizard shows it in a text column, split into values, codes kept whole, dates as day
    // numbers or seconds, prices normalised, numbers by precision. An invalid value leaves the
    // field empty.
    static QVariant convertCell(const DBTableFieldData &field, const QVariant &cell, const QString &separator);

signals:
    void progress(int value, int maximum);
    void finished(bool succeeded);

protected:
    void run() override;

private slots:
    void _q_finished();

private:
    bool isAborted() const;
    DBTableFieldData fieldDescriptor(const QString &fieldName) const;

    mutable QMutex m_mutex;
    ExcelImportParameters m_parameters;
    QPointer<GuiProxy> m_proxy;
    bool m_abort = false;
    QString m_message;
    bool m_succeeded = false;
    // Taken on the GUI thread at the start; read by the run only.
    QPointer<DBFactory> m_dbFactory;
    QString m_databasePath;
    DBSearchContext m_searchContext;
};

#endif // EXCELIMPORTTHREAD_H
