// A translation exchange file (CSV) from outside. What it reads, written again, must read
// back the same.
#include "csvtranslator.h"
#include "dialogseam.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    // Every message request passed to the handler is answered with Ok at once, so that a run never
    // waits for a user.
    DialogSeam::setMessageHandler([](const DialogSeam::MessageRequest &) { return QMessageBox::Ok; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzSupport::scratchFolder() + QStringLiteral("/input.csv");
    const QString saved = FuzzSupport::scratchFolder() + QStringLiteral("/saved.csv");
    FuzzSupport::writeFile(input, FuzzSupport::bytes(data, size));
    // The low bit of the first byte picks the layout, and that byte stays part of the file: "1"
    // (0x31) turns the number column on, "0" (0x30) leaves it off. The size is tested first, as an
    // empty input has no byte to read.
    CSVTranslatorOptions options;
    // Half the inputs with the number column.
    options.numberColumn = size > 0 && (data[0] & 1);
    const CSVTranslator translator(options);
    CSVTranslationEntries entries;
    if (!translator.readCSV(input, &entries))
        return 0;
    if (!translator.writeCSV(saved, entries)) {
        fprintf(stderr, "read entries could not be written\n");
        abort();
    }
    CSVTranslationEntries reread;
    if (!translator.readCSV(saved, &reread)) {
        fprintf(stderr, "a written file could not be read again\n");
        abort();
    }
    // Must come before the loop: with equal keys, each lookup there finds an entry that was really
    // read back, not a default one that value() gives for a missing key.
    if (reread.keys() != entries.keys()) {
        fprintf(stderr, "written keys read back as other keys\n");
        abort();
    }
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        const CSVTranslationEntry &back = reread.value(it.key());
        if (back.text != it.value().text || back.comment != it.value().comment ||
            (options.numberColumn && back.number != it.value().number)) {
            fprintf(stderr, "a written entry read back changed\n");
            abort();
        }
    }
    return 0;
}
