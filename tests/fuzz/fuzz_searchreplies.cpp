// Replies of the BDGest site and of the movie and music services from outside, as their drivers
// read them: the site's rows turned into albums, the status of an XML reply, both backends'
// search replies parsed (no service is configured, so nothing is fetched), and the values of
// the albums, of a film made of the input as JSON and of a release made of it as XML converted
// for items of each kind. None of it may crash, whatever the nesting, names or texts.
#include "allocinebackend.h"
#include "bdgestsearchdriver.h"
#include "discogsbackend.h"
#include "fuzzsupport.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"
#include "searchserviceconfiguration.h"
#include "varianttree.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <vector>

namespace
{
// No item, a date, a number and a text of each kind.
const std::vector<const MaskLayoutItemData *> &items()
{
    static const std::vector<const MaskLayoutItemData *> list = [] {
        std::vector<const MaskLayoutItemData *> made{nullptr, new MaskLayoutFieldDateData,
                                                     new MaskLayoutFieldNumberData};
        for (int type : {MaskLayoutFieldStringData::NormalText, MaskLayoutFieldStringData::Multivalued,
                         MaskLayoutFieldStringData::Predefined, MaskLayoutFieldStringData::FreeText}) {
            auto *text = new MaskLayoutFieldStringData;
            text->setFieldType(type);
            made.push_back(text);
        }
        return made;
    }();
    return list;
}

// Each field for one kind of item, the kinds in turn from one input size to the next: every
// field meets every kind as the fuzzer changes the size, at a seventh of the work per input.
void convert(const AbstractSearchDriver &driver, const QString &thematic, const AbstractSearchResult &result,
             size_t turn)
{
    driver.pixmapUrl(result);
    driver.resultThematics(result);
    const QHash<QString, QString> fields = driver.fieldPaths().value(thematic);
    const std::vector<const MaskLayoutItemData *> &kinds = items();
    size_t next = turn;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        driver.fieldValue(thematic, kinds[next++ % kinds.size()], it.key(), result);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    // A file that does not exist: no service, no request.
    SearchServiceConfiguration::setFilePath(FuzzSupport::scratchFolder() + QStringLiteral("/none.ini"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static BDGestSearchDriver bdgest;
    static const std::unique_ptr<AbstractSearchDriver> movies(alloCineSetup(502, QStringLiteral("AlloCine"), nullptr));
    static const std::unique_ptr<AbstractSearchDriver> music(discogsSetup(501, QStringLiteral("Discogs"), nullptr));
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const QString text = QString::fromUtf8(bytes);

    size_t turn = size;
    for (const QString &thematic : {QStringLiteral("comics"), QStringLiteral("book"), QString()}) {
        const AbstractSearchResult::List albums =
            bdgest.parseReply(bdgest.decodeReply(bytes), {{AbstractSearchDriver::ThematicKey, thematic}});
        for (const AbstractSearchResult &album : albums)
            convert(bdgest, thematic.isEmpty() ? QStringLiteral("comics") : thematic, album, turn++);
    }
    bdgest.checkLogin(bdgest.decodeReply(bytes));

    checkReplyStatus(text, music.get(), true);
    const AbstractSearchDriver::Query query{{AbstractSearchDriver::SearchTypeKey, 1},
                                            {AbstractSearchDriver::PageKey, 2}};
    movies->parseReply(text, query);
    music->parseReply(text, query);

    const QJsonDocument json = QJsonDocument::fromJson(bytes);
    convert(*movies, QStringLiteral("video"),
            AbstractSearchResult(QStringLiteral("video"),
                                 json.object().value(QStringLiteral("movie")).toObject().toVariantMap()),
            size);
    QDomDocument document;
    if (VariantTree::parseDocument(text, &document, nullptr))
        convert(*music, QStringLiteral("music"),
                AbstractSearchResult(QStringLiteral("music"),
                                     document.documentElement().firstChildElement(QStringLiteral("release"))),
                size);
    return 0;
}
