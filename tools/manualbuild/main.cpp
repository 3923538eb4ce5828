// Builds the manual's help files and collection from a copy of its sources and installs them.
//   tarvisk_manualbuild <manual folder> <doc folder>
// The manual folder is a copy of "manuals/" with its pictures drawn (its "tmp/" and
// "generated/" are rebuilt); the doc folder receives "manual.qhc" and one ".qch" per language.
#include "helpcollectionbuilder.h"
#include "manualcompiler.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tarvisk_manualbuild <manual folder> <doc folder>\n");
        return 2;
    }
    const QString root = QFileInfo(args.at(1)).absoluteFilePath() + QLatin1Char('/');
    const QString target = QFileInfo(args.at(2)).absoluteFilePath();
    const QString generator = ManualCompiler::systemHelpGenerator();
    const QString generated = root + QStringLiteral("generated/");
    QDir(generated).removeRecursively();
    QDir().mkpath(generated);
    const QStringList skipped{QStringLiteral("tmp"), QStringLiteral("generated")};
    for (const QString &language : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (skipped.contains(language))
            continue;
        ManualCompiler compiler(root + language + QLatin1Char('/'), root + QStringLiteral("tmp/"), generator,
                                QString());
        if (!compiler.compile()) {
            std::fprintf(stderr, "manualbuild: can't build the \"%s\" help file\n", qPrintable(language));
            return 1;
        }
    }
    HelpCollectionBuilder builder(generated, generator);
    if (!builder.generate() || !builder.install(target)) {
        std::fprintf(stderr, "manualbuild: can't build or install the collection into %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
