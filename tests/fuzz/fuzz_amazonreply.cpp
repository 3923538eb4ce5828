// An Amazon reply from outside, as the driver reads it: parsed within the depth bound, its
// items turned into data trees with their display keys, and every field of the driver's tables
// converted for an item of no kind, as the import of a text tab asks. None of it may crash,
// whatever the nesting, names or texts.
#include "amazonsearchdriver.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static AmazonSearchDriver driver;
    static const AbstractSearchDriver::FieldPaths paths = driver.fieldPaths();
    const QString text = QString::fromUtf8(FuzzSupport::bytes(data, size));
    // With and without a thematic: the row's group then comes from the reply.
    for (const QString &thematic : {QString(), QStringLiteral("music")}) {
        const AbstractSearchResult::List results =
            driver.parseReply(text, {{AbstractSearchDriver::ThematicKey, thematic}});
        for (const AbstractSearchResult &result : results) {
            driver.pixmapUrl(result);
            driver.resultThematics(result);
            const QString own = thematic.isEmpty() ? result.group() : thematic;
            const QHash<QString, QString> fields = paths.value(own.isEmpty() ? QStringLiteral("book") : own);
            for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
                driver.fieldValue(own, nullptr, it.key(), result);
        }
    }
    return 0;
}
