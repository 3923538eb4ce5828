#ifndef CSVTRANSLATOROPTIONS_H
#define CSVTRANSLATOROPTIONS_H

#include <QChar>
#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

// One row of a translation exchange file; the key (the source-language text) is the map's.
struct CSVTranslationEntry {
    QString text;
    int number = 0;
    QString comment;
};

using CSVTranslationEntries = QMap<QString, CSVTranslationEntry>;

// The results of an export, added up over the exports of one translator.
struct CSVTranslatorStatistics {
    int words = 0;
    int nonSpaceCharacters = 0;
    int characters = 0;
    QStringList badEntries;
    QStringList conflicts;
};

// How exchange files are coded and where the translator's files live.
struct CSVTranslatorOptions {
    QChar quoteChar = QLatin1Char('"');
    QChar separatorChar = QLatin1Char(',');
    QChar lineEndChar = QLatin1Char('\n');
    bool numberColumn = false;
    QString quoteText = QStringLiteral("\"");
    QString escapedQuote = QStringLiteral("\"\"");
    // Stands for an embedded quote while a field is coded or decoded.
    QString quotePlaceholder = QStringLiteral("|x001");
    QStringList targetLanguages = {QStringLiteral("pt"), QStringLiteral("es"), QStringLiteral("de"),
                                   QStringLiteral("it")};
    QString translationsFolder;
    QString sessionFile;
    QWidget *parentWidget = nullptr;
    QString fileNamePrefix = QStringLiteral("app_") + QCoreApplication::applicationName();
    bool sessionLoaded = false;
    CSVTranslatorStatistics statistics;
};

#endif // CSVTRANSLATOROPTIONS_H
