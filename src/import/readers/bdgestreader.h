#ifndef BDGESTREADER_H
#define BDGESTREADER_H

#include "thirdpartyreaderinterface.h"

#include <QSqlRecord>
#include <QStringList>

// Reads a collection of the BDGest comics cataloguing software: its Access database (".mdb")
// with the tables "ALBUMS", "AUTEURS" and "SERIES" and the "Couvertures" folder of covers beside
// it, one item of the collection's comics mask per album. The three tables are read plainly
// (AccessFileReader); the album rows, with their authors' names and series title, are put
// together here. Reader type 2.
class BDGestReader : public ThirdPartyReaderInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit BDGestReader(QObject *parent = nullptr);
    ~BDGestReader() override;

    // Only an ".mdb" file (its complete suffix, in any case); nothing is opened yet.
    bool setFileName(const QString &fileName) override;
    QList<QHash<QString, QString>> readItems() override;
    QString fieldCodeFor(const QString &maskName, const QString &maskThematic, const QString &sourceField) override;
    QString imagePath(const QString &value) const override;
    QString convertValue(const QString &maskName, const QString &sourceField, const QString &fieldCode,
                         const QString &value) override;
    bool canRead(const QString &fileName) const override;
    QString imageFolder() const override;
    ThirdPartyReaderInfo readerInfo() const override;

    // The 28 columns of an album row, in order.
    static QStringList albumColumns();
    // One row per album, in the order of "ALBUMS", with the author names ("Nom Prenom") and the
    // series title looked up, "Couvertures/" before the cover file and "Originale" for a first
    // edition. False, naming it, when a table or column they need is missing.
    static bool albumRows(const QList<QSqlRecord> &albums, const QList<QSqlRecord> &authors,
                          const QList<QSqlRecord> &series, QList<QSqlRecord> *rows, QString *error);
    // The items of album rows.
    QList<QHash<QString, QString>> readAlbums(const QList<QSqlRecord> &rows);
    QHash<QString, QString> readItem(const QSqlRecord &row);
    QString thematicOf(const QSqlRecord &row) const;

    static QString formatText(int code);
    static QString stateText(int code);
    static QStringList splitValues(const QString &value);
};

#endif // BDGESTREADER_H
