// A phrase book file from outside. A book it accepts must be written back into a file it
// reads again.
#include "fuzzsupport.h"
#include "phrasebook.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzSupport::scratchFolder() + QStringLiteral("/input.qph");
    const QString saved = FuzzSupport::scratchFolder() + QStringLiteral("/saved.qph");
    FuzzSupport::writeFile(input, FuzzSupport::bytes(data, size));
    PhraseBook book;
    if (!book.load(input))
        return 0;
    if (!book.save(saved)) {
        fprintf(stderr, "an accepted book could not be saved\n");
        abort();
    }
    PhraseBook reread;
    if (!reread.load(saved) || reread.phrases().size() != book.phrases().size()) {
        fprintf(stderr, "a saved book could not be read again whole\n");
        abort();
    }
    return 0;
}
