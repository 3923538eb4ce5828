// tarvisk_generate: makes a collection of synthetic records for trying the program out and
// for its benchmarks.
#include "collectiongenerator.h"
#include "dialogseam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// The program's own progress notes are not the tool's output; its warnings are.
void printWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(printWarnings);
    // A tool without a window: the collection classes still want a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarvisk_generate"));
    // The program keeps the spaces folder in its settings: the tool's settings live in a
    // folder of its own, so the user's are never touched.
    QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    // Whatever the program would say in a message box is printed instead.
    DialogSeam::setMessageHandler([](const DialogSeam::MessageRequest &request) {
        std::fprintf(stderr, "%s\n", qPrintable(request.text));
        return request.kind == DialogSeam::MessageKind::Question ? QMessageBox::No : QMessageBox::Ok;
    });

    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        std::printf("%s\n", qPrintable(CollectionGenerator::usage()));
        return 0;
    }
    CollectionGenerator::Options options;
    QString error;
    if (!CollectionGenerator::parseArguments(arguments, &options, &error)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(error), qPrintable(CollectionGenerator::usage()));
        return 2;
    }
    CollectionGenerator generator(options);
    if (!generator.check(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    if (!generator.generate(&error)) {
        std::fprintf(stderr, "The collection could not be made: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%d records, %d covers in %.2f s (collection %.2f s, records %.2f s, covers %.2f s)\n", options.records,
                generator.pictureCount(), timer.elapsed() / 1000.0, generator.creationMs() / 1000.0,
                generator.insertionMs() / 1000.0, generator.picturesMs() / 1000.0);
    return 0;
}
