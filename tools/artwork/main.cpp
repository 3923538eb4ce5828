// Draws every picture of the catalogue into a folder and writes the resource file that
// compiles them into the program. Run by the build: nothing it writes is committed.
//   tarvisk_artwork <output folder> <resource file>
//   tarvisk_artwork --templates <templates folder>
//   tarvisk_artwork --library <images library folder>
//   tarvisk_artwork --manual <manual folder>
#include "animatedgif.h"
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // --templates <folder>: the pictures of the collection templates, into their folders.
    // --library <folder>: the installed images library, its folders made as needed.
    // --manual <folder>: the pictures of the manual's sources, its folders made as needed.
    const bool library = args.size() == 3 && args.at(1) == QLatin1String("--library");
    const bool manual = args.size() == 3 && args.at(1) == QLatin1String("--manual");
    if (args.size() == 3 && (args.at(1) == QLatin1String("--templates") || library || manual)) {
        const QDir folder(args.at(2));
        for (const ArtworkPicture &picture : manual    ? ArtworkCatalogue::manualPictures()
                                             : library ? ArtworkCatalogue::imagesLibrary()
                                                       : ArtworkCatalogue::templateScreens()) {
            const QString file = folder.absoluteFilePath(picture.path);
            const QImage image = picture.draw();
            if (library || manual)
                QDir().mkpath(QFileInfo(file).absolutePath());
            if (!QFileInfo(QFileInfo(file).absolutePath()).isDir() || ArtworkPainter::isBlank(image) ||
                !image.save(file)) {
                std::fprintf(stderr, "artwork: can't draw or write %s\n", qPrintable(file));
                return 1;
            }
        }
        return 0;
    }
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tarvisk_artwork <output folder> <resource file>\n");
        return 2;
    }
    const QDir output(args.at(1));
    const QString qrcPath = args.at(2);
    const QDir qrcFolder = QFileInfo(qrcPath).absoluteDir();

    QString qrc;
    QTextStream entries(&qrc);
    entries << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    QSet<QString> seen;
    int failures = 0;
    for (const ArtworkPicture &picture : ArtworkCatalogue::all()) {
        if (!picture.path.startsWith(QLatin1String(":/")) || seen.contains(picture.path)) {
            std::fprintf(stderr, "artwork: bad or repeated path %s\n", qPrintable(picture.path));
            ++failures;
            continue;
        }
        seen.insert(picture.path);
        const QImage image = picture.draw();
        const QString relative = picture.path.mid(2);
        const QString file = output.absoluteFilePath(relative);
        const bool written = !ArtworkPainter::isBlank(image) && QDir().mkpath(QFileInfo(file).absolutePath()) &&
                             (picture.frames ? writeAnimatedGif(file, picture.frames(), picture.frameDelay)
                                             : image.save(file, nullptr, 95));
        if (!written) {
            std::fprintf(stderr, "artwork: can't draw or write %s\n", qPrintable(picture.path));
            ++failures;
            continue;
        }
        entries << "  <file alias=\"" << relative << "\">" << qrcFolder.relativeFilePath(file) << "</file>\n";
    }
    entries << "</qresource>\n</RCC>\n";
    entries.flush();
    if (failures)
        return 1;

    QSaveFile out(qrcPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(qrc.toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "artwork: can't write %s\n", qPrintable(qrcPath));
        return 1;
    }
    return 0;
}
