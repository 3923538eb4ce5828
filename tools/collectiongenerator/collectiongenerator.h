#ifndef COLLECTIONGENERATOR_H
#define COLLECTIONGENERATOR_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Makes a collection of synthetic records in a spaces folder, as a user would have made it
// from a shipped template, and fills it through the program's own collection, mask and
// database classes. The same seed gives the same rows and pictures.
//
// Most shipped masks have no price and none has a loan: each mask gets a "buy_price" field
// and the loan item when it lacks them, so that every kind of value is there. Values follow the masks'
// items: titles and names in several scripts, categories with a long tail (and empty ones)
// in the publisher-like fields, numbers, dates before 1970 and after 2038, EAN codes,
// ratings, check values, prices in many currencies, loans, and a cover for a share of the
// records, written where the program keeps record pictures.
class CollectionGenerator
{
    Q_DECLARE_TR_FUNCTIONS(CollectionGenerator)
public:
    struct Options {
        QString spacesFolder;
        QString name;
        QString templateName = QStringLiteral("book");
        int records = 1000;
        quint32 seed = 1;
        double coverShare = 0.3;
    };

    // Reads "--records N", "--seed S", "--covers SHARE" and the three positional arguments
    // (spaces folder, collection name, template); false with a message for anything else.
    static bool parseArguments(const QStringList &arguments, Options *options, QString *errorText);
    static QString usage();

    explicit CollectionGenerator(const Options &options);

    // Whether the options can make a collection: the template is a shipped one with masks,
    // the name is free and a folder name, the spaces folder can hold it. Nothing is made.
    bool check(QString *errorText) const;
    // Makes the collection; on failure its folder is removed again and the reason comes back.
    bool generate(QString *errorText);

    // Filled by generate(): milliseconds per step and the pictures written.
    qint64 creationMs() const { return m_creationMs; }
    qint64 insertionMs() const { return m_insertionMs; }
    qint64 picturesMs() const { return m_picturesMs; }
    int pictureCount() const { return m_pictureCount; }

    // Records are inserted this many at a time, each batch in one transaction.
    static int batchSize() { return 5000; }

private:
    QString templatePath() const;
    QString collectionFolder() const;
    bool fill(class CollectionSpace &space, QString *errorText);

    Options m_options;
    qint64 m_creationMs = 0;
    qint64 m_insertionMs = 0;
    qint64 m_picturesMs = 0;
    int m_pictureCount = 0;
};

#endif // COLLECTIONGENERATOR_H
