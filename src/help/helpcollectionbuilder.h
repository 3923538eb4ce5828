#ifndef HELPCOLLECTIONBUILDER_H
#define HELPCOLLECTIONBUILDER_H

#include <QString>

// Registers the help files (".qch") of one folder in a help collection "manual.qhc" written
// there by the collection generator, and installs both into the folder the help window reads.
class HelpCollectionBuilder
{
public:
    HelpCollectionBuilder(const QString &folder, const QString &generatorPath);

    QString collectionFilePath() const;
    // Writes "manual.qhcp" and runs the generator on it; true when it ended with exit code 0.
    bool generate();
    // Copies the help files and the collection into the target folder (an absolute folder,
    // created when missing); files of other names there stay.
    bool install(const QString &targetFolder);

private:
    QString mFolder;
    QString mGeneratorPath;
};

#endif // HELPCOLLECTIONBUILDER_H
