// A design clipboard payload from outside: any client of the display may own the clipboard.
// What a paste reads must be design records of a registered class, each able to give a
// controller, their number within the bound, and records the program can write and read again.
#include "fuzzsupport.h"
#include "wysiwygclipboarddatageneric.h"
#include "wysiwygdatageneric.h"
#include "wysiwygmodulegeneric.h"
#include "xmlobjectmappingregistry.h"

#include <QMimeData>

#include <cstdio>

namespace
{

void fail(const char *what, const QString &detail)
{
    fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    abort();
}

} // namespace

// The framework registers no design record of its own: a designer's stand-in.
class FuzzController : public WysiwygModuleGeneric
{
public:
    void paintContent(QPainter *) override {}
    QStringList inspectorSheetNames() const override { return {}; }
    QString inspectorTitle() const override { return QString(); }
};

class FuzzDesignRecord : public WysiwygDataGeneric
{
    Q_OBJECT
public:
    WysiwygModuleGeneric *createModule() override { return new FuzzController(); }
    void mapExtraFields(XmlObjectMappingContext &context) override
    {
        mapString(context, QStringLiteral("label"), &label);
    }
    QString label;
};

XML_OBJECT_MAPPING_REGISTER(FuzzDesignRecord)

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QMimeData mime;
    mime.setData(WysiwygClipboardDataGeneric::clipboardMimeType, FuzzSupport::bytes(data, size));
    const QList<WysiwygDataGeneric *> records =
        WysiwygClipboardDataGeneric::componentsFromClipboard(&mime, QString(), QString(), QString());
    if (records.size() > WysiwygClipboardDataGeneric::maxRecords)
        fail("too many records", QString::number(records.size()));
    int z = -2147483647 - 1;
    for (WysiwygDataGeneric *record : records) {
        if (!record)
            fail("null record", QString());
        if (!qobject_cast<WysiwygDataGeneric *>(record) || !record->isCopyable())
            fail("not a copyable design record", QString::fromLatin1(record->className()));
        if (record->geometry.z < z)
            fail("not ordered by z", QString::number(record->geometry.z));
        z = record->geometry.z;
        delete record->createModule();
        const QString dump = record->toXml(QStringLiteral("dump"), true, false);
        XmlObjectMapping *again = XmlObjectMappingRegistry::create(QString::fromLatin1(record->className()));
        if (!again)
            fail("class not registered", QString::fromLatin1(record->className()));
        if (!again->fromXml(dump, QStringLiteral("dump"), nullptr))
            fail("dump not read again", dump);
        delete again;
    }
    qDeleteAll(records);
    return 0;
}

#include "fuzz_clipboard.moc"
