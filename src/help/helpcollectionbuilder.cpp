#include "helpcollectionbuilder.h"

#include "helpgeneratorrun.h"
#include "manualcompiler.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace collectionbuild
{
const QString projectTemplate = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                               "<QHelpCollectionProject version=\"1.0\">\n"
                                               "\t<docFiles>\n"
                                               "\t\t<register>\n"
                                               "$$FILES\t\t</register>\n"
                                               "\t</docFiles>\n"
                                               "</QHelpCollectionProject>\n");

QString quoted(const QString &text)
{
    return QStringLiteral("\"%1\"").arg(text);
}

} // namespace collectionbuild

using namespace collectionbuild;

HelpCollectionBuilder::HelpCollectionBuilder(const QString &folder, const QString &generatorPath)
    : mFolder(folder), mGeneratorPath(generatorPath)
{
}

QString HelpCollectionBuilder::collectionFilePath() const
{
    return QStringLiteral("%1/manual.qhc").arg(mFolder);
}

bool HelpCollectionBuilder::generate()
{
    const QDir folder(mFolder);
    if (mFolder.isEmpty() || !folder.exists()) {
        qWarning("Path don't exists.");
        return false;
    }
    QStringList entries;
    for (const QString &name : folder.entryList({QStringLiteral("*.qch")}, QDir::Files, QDir::Name))
        entries << QStringLiteral("<file>%1</file>").arg(name.toHtmlEscaped());
    QFile project(QStringLiteral("%1/manual.qhcp").arg(mFolder));
    if (!project.open(QIODevice::ReadWrite)) {
        qWarning().noquote() << "Can't read/write collection project help file:" << quoted(project.errorString());
        return false;
    }
    QString text = projectTemplate;
    text.replace(QStringLiteral("$$FILES"), entries.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const QByteArray bytes = text.toUtf8();
    if (!project.resize(0) || !project.seek(0) || project.write(bytes) != bytes.size() || !project.flush()) {
        qWarning("Erreur writing collection help content");
        return false;
    }
    project.close();
    const QString projectName = QFileInfo(project).fileName();
    QString collectionName = projectName;
    collectionName.replace(QStringLiteral(".qhcp"), QStringLiteral(".qhc"));
    QFile collection(folder.absoluteFilePath(collectionName));
    if (collection.exists() && !collection.remove()) {
        qWarning().noquote() << "Can't delete existing collection help file:" << quoted(collection.errorString());
        return false;
    }
    int exitCode = 0;
    switch (HelpGeneratorRun::run(mGeneratorPath, {projectName, QStringLiteral("-o"), collectionName}, mFolder,
                                  ManualCompiler::generatorStartBound(), ManualCompiler::generatorFinishBound(),
                                  &exitCode)) {
    case HelpGeneratorRun::NotStarted:
        qWarning("Can't wait for started collection creator");
        return false;
    case HelpGeneratorRun::NotFinished:
        qWarning("Can't wait for finished collection creator");
        return false;
    case HelpGeneratorRun::Finished:
        break;
    }
    return exitCode == 0;
}

bool HelpCollectionBuilder::install(const QString &targetFolder)
{
    const QDir folder(mFolder);
    if (mFolder.isEmpty() || !folder.exists()) {
        qWarning("Documentation source path don't exists for instaling collection");
        return false;
    }
    // Files of the target are replaced: only an absolute folder is accepted, and names are
    // joined to it, never glued to its last segment.
    if (targetFolder.isEmpty() || QDir::isRelativePath(targetFolder) || !QDir().mkpath(targetFolder)) {
        qWarning("Can't create target for instaling collection");
        return false;
    }
    const QDir target(targetFolder);
    for (const QString &name : folder.entryList({QStringLiteral("*.qch")}, QDir::Files, QDir::Name)) {
        QFile destination(target.absoluteFilePath(name));
        if (destination.exists() && !destination.remove()) {
            qWarning().noquote() << "Can't delete old help:" << quoted(destination.errorString());
            return false;
        }
        QFile source(folder.absoluteFilePath(name));
        if (!source.copy(destination.fileName())) {
            qWarning().noquote() << "Can't copy help:" << quoted(source.errorString());
            return false;
        }
    }
    QFile destination(target.absoluteFilePath(QStringLiteral("manual.qhc")));
    if (destination.exists() && !destination.remove()) {
        qWarning().noquote() << "Can't delete old collection:" << quoted(destination.errorString());
        return false;
    }
    QFile source(collectionFilePath());
    if (!source.copy(destination.fileName())) {
        qWarning().noquote() << "Can't copy collection:" << quoted(source.errorString());
        return false;
    }
    return true;
}
