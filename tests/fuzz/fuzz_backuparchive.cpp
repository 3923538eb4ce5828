// An archive from outside restored by the backup worker: whatever it holds, the restore writes
// nothing outside the folder it restores into, and the whole scratch folder holds afterwards
// only the archive and that folder.
#include "backupmanager.h"
#include "fuzzsupport.h"

#include <QDir>
#include <QDirIterator>

namespace
{

QString archivePath;
QString boxPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    archivePath = FuzzSupport::scratchFolder() + QStringLiteral("/in.zip");
    boxPath = FuzzSupport::scratchFolder() + QStringLiteral("/box");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDir(boxPath).removeRecursively();
    QDir().mkpath(boxPath);
    FuzzSupport::writeFile(archivePath, FuzzSupport::bytes(data, size));
    {
        BackupManager worker(archivePath, boxPath + QStringLiteral("/restored"),
                             BackupManager::Restore | BackupManager::Zip);
        worker.setArchiveSizeLimit(qint64(64) << 20);
        worker.start();
        worker.wait();
    }
    const QStringList entries = QDir(FuzzSupport::scratchFolder())
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries != QStringList({QStringLiteral("box"), QStringLiteral("in.zip")}))
        abort();
    // Links would lead out of the folder: none is ever made.
    QDirIterator it(boxPath, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (QFileInfo(it.next()).isSymLink())
            abort();
    return 0;
}
