#ifndef DELICIOUSLIBRARYREADER_H
#define DELICIOUSLIBRARYREADER_H

#include "thirdpartyreaderinterface.h"

#include <QPair>
#include <QStringList>
#include <QVector>

// Reads the XML export of Delicious Library 1.5 ("Library Media Data.xml"): one element per
// item under the root's "items", its values in its attributes, its thematic from a tag at the
// start of its notes or from its kind, its cover "Images/Plain Covers/<uuid>.jpg" beside the
// file. Reader type 0.
class DeliciousLibraryReader : public ThirdPartyReaderInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit DeliciousLibraryReader(QObject *parent = nullptr);
    ~DeliciousLibraryReader() override;

    // An item of the file as the reader keeps it: the element's name and attributes in the
    // file's order and its notes; a node of "items" that is no element is a null item.
    struct Item {
        QString kind;
        QVector<QPair<QString, QString>> attributes;
        QString notes;
        QString attribute(const QString &name) const;
    };

    bool setFileName(const QString &fileName) override;
    QList<QHash<QString, QString>> readItems() override;
    QString fieldCodeFor(const QString &maskName, const QString &maskThematic, const QString &sourceField) override;
    QString imagePath(const QString &value) const override;
    QString convertValue(const QString &maskName, const QString &sourceField, const QString &fieldCode,
                         const QString &value) override;
    QString imageFolder() const override;
    ThirdPartyReaderInfo readerInfo() const override;

    QHash<QString, QString> readItem(const Item &item);
    QString thematicOf(const Item &item) const;
    // "5.00x8.00x1.00 in (1.50 lb)" from the box attributes.
    QString dimensionsText(const Item &item) const;
    static QStringList splitLines(const QString &value);

private:
    bool parse(const QByteArray &bytes);

    QList<Item> m_items;
};

#endif // DELICIOUSLIBRARYREADER_H
