// An Amazon reply of one page, 10 items each with 30 browse nodes of three ancestors and 20
// tracks, turned into result rows, beside QDomDocument's bare parse of the same text, medians of
// 20 interleaved rounds in the same run. Target: at most 4 times the bare parse.
#include "amazonsearchdriver.h"
#include "benchtiming.h"

#include <QApplication>
#include <QDomDocument>

#include <cstdio>

namespace
{

// Every piece is appended in document order, so a tag opened in one step is closed in a later one;
// moving a step breaks the nesting, and both timed parsers would be given broken XML.
QString reply()
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ItemSearchResponse><Items>"
                                  "<TotalResults>100</TotalResults><TotalPages>10</TotalPages>");
    const QStringList categories{QStringLiteral("Genres"), QStringLiteral("Characters &amp; Series"),
                                 QStringLiteral("World Music"), QStringLiteral("Styles"), QStringLiteral("Shops")};
    for (int item = 0; item < 10; ++item) {
        // A single arg() runs on this piece, and it fills the lowest marker, %1, wherever it
        // stands. That is why the escaped %3F and %3D of the address survive: a second arg() would
        // take %3 for a marker and spoil the URL.
        text += QStringLiteral("<Item><ASIN>B00000%1</ASIN><DetailPageURL>https://shop.service.test/dp/B00000%1"
                               "%3Ftag%3Dbench</DetailPageURL><LargeImage><URL>https://images.service.test/%1.jpg"
                               "</URL><Height Units=\"pixels\">500</Height></LargeImage>")
                    .arg(item);
        text += QStringLiteral("<ItemAttributes><Artist>Artist %1</Artist><Binding>CD</Binding><EAN>07206424425%1"
                               "</EAN><Label>Label</Label><NumberOfDiscs>2</NumberOfDiscs><ProductGroup>Music"
                               "</ProductGroup><ReleaseDate>1991-09-24</ReleaseDate><Title>Title %1</Title>"
                               "<Languages><Language><Name>English</Name><Type>Original Language</Type></Language>"
                               "</Languages></ItemAttributes>")
                    .arg(item);
        // The paragraph tags are escaped, so an XML parser hands them on as text of Content and
        // not as child elements.
        text += QStringLiteral("<EditorialReviews><EditorialReview><Content>&lt;p&gt;A review of item %1, "
                               "cafÃ© included.&lt;/p&gt;</Content></EditorialReview></EditorialReviews>")
                    .arg(item);
        text += QStringLiteral("<Tracks>");
        for (int disc = 1; disc <= 2; ++disc) {
            text += QStringLiteral("<Disc Number=\"%1\">").arg(disc);
            // The first arg() fills both %1 with the track and the second fills %2 with the disc:
            // track 3 of disc 2 reads "Song 3 of disc 2".
            for (int track = 1; track <= 10; ++track)
                text += QStringLiteral("<Track Number=\"%1\">Song %1 of disc %2</Track>").arg(track).arg(disc);
            text += QStringLiteral("</Disc>");
        }
        text += QStringLiteral("</Tracks><BrowseNodes>");
        // The modulo shares the 30 nodes evenly among the five categories, six each: node 7 falls
        // on index 2, "World Music". The ampersand in the category list is already escaped, since
        // arg() inserts the text as it is.
        for (int node = 0; node < 30; ++node)
            text += QStringLiteral("<BrowseNode><BrowseNodeId>%1</BrowseNodeId><Name>Node %1 (CD)</Name><Ancestors>"
                                   "<BrowseNode><Name>Parent %1</Name><Ancestors><BrowseNode><Name>%2</Name>"
                                   "<Ancestors><BrowseNode><Name>Music</Name></BrowseNode></Ancestors></BrowseNode>"
                                   "</Ancestors></BrowseNode></Ancestors></BrowseNode>")
                        .arg(node)
                        .arg(categories.at(node % categories.size()));
        text += QStringLiteral("</BrowseNodes></Item>");
    }
    return text + QStringLiteral("</Items></ItemSearchResponse>");
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AmazonSearchDriver driver;
    const QString text = reply();
    const AbstractSearchDriver::Query query{{AbstractSearchDriver::ThematicKey, QStringLiteral("music")}};
    int rows = 0;
    // The order of the two callables fixes the order of the medians: times[0] is the driver,
    // times[1] the bare parse. The document is local to its callable, so building and freeing the
    // tree is part of the baseline.
    const std::vector<double> times = interleavedMediansMs({[&] { rows = driver.parseReply(text, query).size(); },
                                                            [&] {
                                                                QDomDocument document;
                                                                document.setContent(text);
                                                            }},
                                                           20);
    // The size is that of the UTF-8 form, because QString::size() counts UTF-16 units and the text
    // is not pure ASCII.
    printf("An Amazon reply of %d bytes, %d items of 30 browse nodes (three ancestors) and 20 tracks\n",
           int(text.toUtf8().size()), rows);
    printf("  %-40s %10s %8s\n", "", "ms", "ratio");
    printf("  %-40s %10.3f %8.2f   (target <= 4)\n", "AmazonSearchDriver::parseReply", times[0], times[0] / times[1]);
    printf("  %-40s %10.3f %8.2f   (baseline)\n", "QDomDocument::setContent", times[1], 1.0);
    // The exit code depends on the ten rows alone; a ratio above the target is printed but does
    // not fail the run.
    return rows == 10 ? 0 : 1;
}
