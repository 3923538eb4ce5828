#ifndef XLIFFWRITER_H
#define XLIFFWRITER_H

class QIODevice;
class QString;
class TranslationCatalog;

// Writes the catalogue as XLIFF 1.1: one file element per source file, one group per context,
// plural messages as groups of one unit per form, control characters as ph elements. Message
// and placeholder ids run on across every file the program writes. Key texts of a UTF-8
// message go out as UTF-8; others keep the file ASCII with character references.
// The file form writes through a temporary file: any failed write keeps the old file and gives false.
bool writeXliffFile(const TranslationCatalog &catalogue, const QString &fileName);
bool writeXliffFile(const TranslationCatalog &catalogue, QIODevice *device);

#endif // XLIFFWRITER_H
