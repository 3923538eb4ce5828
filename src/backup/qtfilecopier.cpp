#include "qtfilecopier.h"

#include "filesystemutil.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

QtFileCopier::QtFileCopier(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<QtFileCopier::Error>("QtFileCopier::Error");
}

QtFileCopier::~QtFileCopier()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

QList<int> QtFileCopier::copyDirectory(const QString &source, const QString &destination, int flags)
{
    Q_UNUSED(flags)
    if (m_thread)
        return {};
    const int id = m_nextId++;
    m_thread = QThread::create([this, id, source, destination] {
        Error code = NoError;
        if (!QFileInfo(source).isDir())
            code = SourceNotExists;
        else if (!QDir().mkpath(destination))
            code = CannotCreateDestinationDirectory;
        else if (!FileSystemUtil::copyFolder(source, destination))
            code = CannotCopy;
        QMetaObject::invokeMethod(
            this, [this, id, code] { threadFinished(id, code != NoError, code); }, Qt::QueuedConnection);
    });
    emit started(id);
    m_thread->start();
    return {id};
}

void QtFileCopier::threadFinished(int id, bool failed, QtFileCopier::Error code)
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
    if (failed)
        emit error(id, code, true);
    emit finished(id, failed);
    emit done(failed);
}
