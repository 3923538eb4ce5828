// An XLIFF file from outside, read by the translation catalogue. A file it accepts must be
// written back into a file it reads again, with as many messages.
#include "fuzzsupport.h"
#include "translationcatalog.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzSupport::scratchFolder() + QStringLiteral("/input.xlf");
    const QString saved = FuzzSupport::scratchFolder() + QStringLiteral("/saved.xlf");
    FuzzSupport::writeFile(input, FuzzSupport::bytes(data, size));
    TranslationCatalog catalogue;
    if (!catalogue.load(input))
        return 0;
    if (!catalogue.save(saved)) {
        fprintf(stderr, "an accepted file could not be saved\n");
        abort();
    }
    TranslationCatalog reread;
    if (!reread.load(saved)) {
        fprintf(stderr, "a saved file could not be read again: %s\n", qPrintable(reread.errorString()));
        abort();
    }
    if (reread.messages().size() != catalogue.messages().size()) {
        fprintf(stderr, "a saved file read again holds %d messages instead of %d\n", int(reread.messages().size()),
                int(catalogue.messages().size()));
        abort();
    }
    return 0;
}
