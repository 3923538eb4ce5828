// A record document from outside: rebuilt through the class registry from its "class"
// attribute, then written, read back, cloned and compared; and the same bytes loaded as a file
// (encoding declaration, byte-order mark) into a record of a registered class.
#include "fuzzsupport.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappingregistry.h"

#include <QStringList>

#include <memory>

namespace
{

QStringList registeredNames;
QString documentPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    registeredNames = XmlObjectMappingRegistry::instance().keys();
    registeredNames.sort();
    documentPath = FuzzSupport::scratchFolder() + QStringLiteral("/record.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const QString text = QString::fromUtf8(bytes);

    QString className;
    std::unique_ptr<XmlObjectMapping> record(XmlObjectMapping::createFromXml(text));
    if (record) {
        className = QString::fromLatin1(record->className());
        // Written and read back, or cloned, a record compares equal to the one it came from.
        const QString dump = record->toXml(QStringLiteral("dump"), true, true);
        std::unique_ptr<XmlObjectMapping> reread(XmlObjectMapping::createFromXml(dump));
        if (!reread || *reread != *record)
            abort();
        std::unique_ptr<XmlObjectMapping> copy(record->clone());
        if (!copy || *copy != *record)
            abort();
        copy->copyFrom(record.get());
    }

    if (registeredNames.isEmpty())
        return 0;
    if (className.isEmpty())
        className = registeredNames.at(int(size % size_t(registeredNames.size())));
    std::unique_ptr<XmlObjectMapping> loaded(XmlObjectMappingRegistry::create(className));
    if (!loaded)
        return 0;
    FuzzSupport::writeFile(documentPath, bytes);
    QString error;
    const QString tag = text.contains(QLatin1String("<dump")) ? QStringLiteral("dump") : QString();
    if (loaded->loadFromFile(documentPath, tag, &error))
        loaded->toXml(QStringLiteral("dump"), true, true);
    return 0;
}
