// Which masks the web import can fill, asked whenever an action is enabled: four driver types
// (each asked for its thematics through a temporary driver) over 20 masks, beside the mask
// factory's own look-up of the masks of one thematic, in the same run. Then the conversion of a
// 1 MB XML reply into a variant tree, beside QDomDocument's parse of the same text.
#include "applicationsettings.h"
#include "benchtiming.h"
#include "masklayoutfactory.h"
#include "searchdriverfactory.h"
#include "testsearchdriver.h"
#include "varianttree.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// Shares its signature with setupVideo, so either function can be handed to
// registerGenericBackend. The driver keeps the criteria it is constructed with.
AbstractSearchDriver *setupMusic(int type, const QString &name, QObject *parent)
{
    return new TestGenericDriver(type, name, parent);
}

// Differs from setupMusic in replacing the driver's criteria by a single "video" entry holding one
// title pair, so the two generic types do not answer alike when asked for their thematics.
AbstractSearchDriver *setupVideo(int type, const QString &name, QObject *parent)
{
    auto *driver = new TestGenericDriver(type, name, parent);
    driver->setCriteria({{QStringLiteral("video"), {{QStringLiteral("title"), QByteArray("Title")}}}});
    return driver;
}

// 1 MB of items like a search reply's.
QString reply()
{
    QString text = QStringLiteral("<reply>");
    // The loop is bounded by the length of the text, not by a count of items: it ends after the
    // first item that brings the text to 1,048,576 characters, and that item is still whole. The
    // text is pure ASCII, so characters and UTF-8 bytes are equal in number.
    for (int i = 0; text.size() < 1024 * 1024; ++i)
        text +=
            QStringLiteral("<item id=\"%1\"><title>Title %1</title><author>Author %1</author><author>Other</author>"
                           "<cover><uri>https://img.example/%1.jpg</uri></cover><price currency=\"EUR\">12.50</price>"
                           "</item>")
                .arg(i);
    return text + QStringLiteral("</reply>");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The folder is deleted when this object is destroyed, so it has to stay in scope for as long
    // as the copied masks may be read.
    QTemporaryDir folder;
    // The subfolder is appended without a separator, so the templates path must already end with
    // one.
    const QString source = ApplicationSettings::instance()->templatesFolderPath() + QStringLiteral("multimedia/mask/");
    const QStringList templates = QDir(source).entryList({QStringLiteral("*.xml")}, QDir::Files);
    // The copy number goes in front of the name, "0_" to "4_", since QFile::copy refuses to
    // overwrite: without the prefix only the first copy of each template would be made.
    for (int copy = 0; copy < 5; ++copy) {
        for (const QString &file : templates)
            QFile::copy(source + file, folder.filePath(QStringLiteral("%1_%2").arg(copy).arg(file)));
    }
    MaskLayoutFactory masks;
    masks.loadMasks(folder.path());

    // The types have to be registered before createProperties is asked for a record of each below.
    SearchDriverFactory::registerDrivers();
    SearchDriverFactory::registerDriver(901, QStringLiteral("TestSearchDriverProperties"),
                                        &OtherTestSearchDriver::staticMetaObject, nullptr);
    SearchDriverFactory::registerGenericBackend(951, QStringLiteral("Music"), &setupMusic);
    SearchDriverFactory::registerGenericBackend(952, QStringLiteral("Video"), &setupVideo);
    // Taken by reference: the records appended here go into the application-wide settings, not
    // into a local copy.
    XmlObjectMappingList &records = ApplicationSettings::instance()->backendsProperties;
    for (int type : {900, 901, 951, 952}) {
        SearchDriverProperties *record = SearchDriverFactory::createProperties(type);
        record->setType(type);
        records.append(record);
    }

    // One call is too short to time well, so a sample covers 200. The printed times are divided by
    // this count, a 10 ms sample giving 0.05 ms per call; the ratio needs no division, as both
    // loops run equally often.
    const int calls = 200;
    QStringList found;
    const std::vector<double> perCall =
        interleavedMediansMs({[&] {
                                  for (int i = 0; i < calls; ++i)
                                      found = SearchDriverFactory::webImportableMasks(&masks);
                              },
                              [&] {
                                  for (int i = 0; i < calls; ++i)
                                      found = masks.masksWithThematic(QStringLiteral("book"));
                              }},
                             7);
    // The factory is asked once more here, outside the timed samples, only to print how many masks
    // it finds.
    printf("Masks the web import can fill: %d masks, 4 driver types (%d importable), per call\n",
           int(masks.maskNames().size()), int(SearchDriverFactory::webImportableMasks(&masks).size()));
    printf("  %-40s %10s %8s\n", "", "ms/call", "ratio");
    printf("  %-40s %10.4f %8.2f\n", "webImportableMasks", perCall[0] / calls, perCall[0] / perCall[1]);
    printf("  %-40s %10.4f %8.2f   (baseline)\n", "masksWithThematic", perCall[1] / calls, 1.0);

    const QString text = reply();
    // Parsed once ahead of the rounds, so that the first callable times the conversion alone; the
    // baseline parses the text anew each time.
    QDomDocument parsed;
    parsed.setContent(text);
    const QDomElement root = parsed.documentElement();
    int entries = 0;
    const std::vector<double> conversion = interleavedMediansMs({[&] { entries = elementToVariantMap(root).size(); },
                                                                 [&] {
                                                                     QDomDocument document;
                                                                     document.setContent(text);
                                                                 }},
                                                                7);
    printf("\nA %d-byte XML reply (%d items)\n", int(text.toUtf8().size()), entries);
    printf("  %-40s %10s %8s\n", "", "ms", "ratio");
    printf("  %-40s %10.2f %8.2f\n", "elementToVariantMap", conversion[0], conversion[0] / conversion[1]);
    printf("  %-40s %10.2f %8.2f   (baseline)\n", "QDomDocument::setContent", conversion[1], 1.0);
    // The list belongs to the settings instance and outlives this function, so it is emptied
    // before returning.
    records.clear();
    return 0;
}
