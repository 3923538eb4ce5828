#ifndef GUILOCALIZATIONCONTEXT_H
#define GUILOCALIZATIONCONTEXT_H

#include <QMap>
#include <QString>
#include <QStringList>

class CollectionRegistry;

// What one pass over the collection's localisable elements does, with its inputs and
// outputs. Built on the stack by the code that starts the pass.
class GuiLocalizationContext
{
public:
    enum Mode {
        UsedFiles = 1,    // elements add the picture files they use to usedFiles
        CountTexts = 2,   // texts counted per language
        PairTexts = 3,    // source text -> target text into translations
        WriteTexts = 4,   // translations written back as target texts
        StoreState = 6,   // elements put their state into the registry
        RestoreState = 7, // elements take their state from the registry
    };

    explicit GuiLocalizationContext(int mode);

    int mode;
    QStringList usedFiles;
    QMap<QString, int> textCounts;
    int entryCount = 0;
    QMap<QString, QString> translations;
    QString sourceLanguage;
    QString targetLanguage;
    CollectionRegistry *registry = nullptr;
};

#endif // GUILOCALIZATIONCONTEXT_H
