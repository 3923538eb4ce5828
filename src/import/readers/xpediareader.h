#ifndef XPEDIAREADER_H
#define XPEDIAREADER_H

#include "thirdpartyreaderinterface.h"

#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

// Reads the bundles that Bookpedia, DVDpedia, CDpedia and Gamepedia export: a folder
// "<name>.<kind>pedia" holding the property list "info.xml", one dictionary per item read by
// position (key, value, key, value...), and "Covers/<number>.jpg". The user chooses the bundle or
// its "info.xml". Reader type 1.
class XPediaReader : public ThirdPartyReaderInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit XPediaReader(QObject *parent = nullptr);
    ~XPediaReader() override;

    bool setFileName(const QString &fileName) override;
    QList<QHash<QString, QString>> readItems() override;
    QString fieldCodeFor(const QString &maskName, const QString &maskThematic, const QString &sourceField) override;
    // "Covers/<number>.jpg" of the bundle.
    QString imagePath(const QString &value) const override;
    QString convertValue(const QString &maskName, const QString &sourceField, const QString &fieldCode,
                         const QString &value) override;
    bool canRead(const QString &fileName) const override;
    QString imageFolder() const override;
    ThirdPartyReaderInfo readerInfo() const override;

    QHash<QString, QString> readItem(const QDomElement &item, int number);
    QString thematicOf(const QDomElement &item) const;

    // The separator of an array's values.
    static QString separator() { return QStringLiteral("$|$"); }

private:
    // The pairs of an item dictionary by position: the key's text and the value as a text.
    static QList<QPair<QString, QString>> pairs(const QDomElement &dictionary);
    static QString valueText(const QString &key, const QDomElement &value);
    static QString firstChildText(const QDomElement &element);
    QString commentsOf(const QDomElement &item) const;

    QDomDocument m_document;
};

#endif // XPEDIAREADER_H
