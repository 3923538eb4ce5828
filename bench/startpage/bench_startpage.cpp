// The start page's list on a spaces folder of 200 collections, each with a screenshot and a
// template's "interface.xml": the whole rebuild (root records read, pictures composed)
// against the folder listing alone.
#include "applicationsettings.h"
#include "benchtiming.h"
#include "collectionmodel.h"
#include "collectionspace.h"
#include "newcollectionmanager.h"
#include "welcomewidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// Fills a temporary spaces folder, points the settings at it and times two operations on it in
// interleaved rounds. fillSpaces() makes the folders before any widget exists; main() then builds
// a WelcomeWidget and goes on only if its model lists exactly the generated number. Listing the
// names is the baseline to which the full update is compared.
const int collections = 200;

bool fillSpaces(const QString &spaces)
{
    QFile source(QStringLiteral(TEMPLATE_INTERFACE));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray interface = source.readAll();
    // One image serves all folders. Its hue moves by 7 degrees a folder and wraps at 360: folder
    // 51 gets 357, folder 52 gets 4.
    QImage screen(400, 300, QImage::Format_RGB32);
    for (int i = 0; i < collections; ++i) {
        const QString folder = spaces + QStringLiteral("/Collection %1").arg(i, 3, 10, QLatin1Char('0'));
        if (!QDir().mkpath(folder))
            return false;
        QFile file(folder + QStringLiteral("/interface.xml"));
        if (!file.open(QIODevice::WriteOnly) || file.write(interface) != interface.size())
            return false;
        // A different picture each time, as real screenshots are.
        screen.fill(QColor::fromHsv(i * 7 % 360, 120, 200));
        QPainter painter(&screen);
        painter.drawText(screen.rect(), Qt::AlignCenter, QString::number(i));
        // The painter must be finished before the image it paints on is saved.
        painter.end();
        if (!screen.save(folder + QStringLiteral("/screen.png")))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QSettings() finds its store by these two names, so the bench writes settings of its own and
    // can clear them at the end.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_startpage"));
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const QString spaces = dir.path() + QStringLiteral("/Spaces");
    if (!dir.isValid() || !fillSpaces(spaces)) {
        std::fprintf(stderr, "Could not build the spaces folder.\n");
        return 1;
    }
    // Must precede the page, which lists the folder named here.
    QSettings().setValue(QStringLiteral("collection_spaces_path"), spaces);

    CollectionSpace space;
    WelcomeWidget page(nullptr, QString(), &space);
    if (page.collectionModel()->rowCount() != collections) {
        std::fprintf(stderr, "Listed %d collections, not %d.\n", page.collectionModel()->rowCount(), collections);
        return 1;
    }
    const int rounds = 7;
    // Results keep the order of the closures: ms[0] is the listing, ms[1] the rebuild.
    const std::vector<double> ms = interleavedMediansMs(
        {[&spaces] { NewCollectionManager::collectionNames(spaces); }, [&page] { page.updateCollections(); }}, rounds);

    std::printf("Start page list of %d collections with screenshots, median of %d rounds (ms)\n", collections, rounds);
    std::printf("%-40s %10s %12s\n", "case", "ms", "vs listing");
    std::printf("%-40s %10.2f %11.2fx\n", "collectionNames (folder listing)", ms[0], 1.0);
    std::printf("%-40s %10.2f %11.2fx\n", "updateCollections (records, pictures)", ms[1], ms[1] / ms[0]);
    QSettings().clear();
    return 0;
}
