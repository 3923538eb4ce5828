#ifndef NATIVEREADER_H
#define NATIVEREADER_H

#include "thirdpartyreaderinterface.h"

#include <QPair>
#include <QVector>

// Reads back the program's own export folder: "data.xml" (one "record" per exported record,
// one element per written column) with its pictures under "resources". Each record goes to
// the mask of its "reserved_thematic", else to the mask named like its "reserved_table_name";
// its values go back to the stored forms (day numbers, seconds, picture paths). Reader type 3.
class NativeReader : public ThirdPartyReaderInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit NativeReader(QObject *parent = nullptr);
    ~NativeReader() override;

    // A child of the root as read: an element's children (tag and whole text, in document
    // order), or a null record for any other node that a DOM would keep (comments, text).
    struct Record {
        bool isElement = false;
        QVector<QPair<QString, QString>> children;
    };

    bool setFileName(const QString &fileName) override;
    QList<QHash<QString, QString>> readItems() override;
    QString fieldCodeFor(const QString &maskName, const QString &maskThematic, const QString &sourceField) override;
    // The picture inside the export folder that the exported path names, else null.
    QString imagePath(const QString &value) const override;
    QString convertValue(const QString &maskName, const QString &sourceField, const QString &fieldCode,
                         const QString &value) override;
    QString imageFolder() const override;
    ThirdPartyReaderInfo readerInfo() const override;
    // The name alone, as the import thread asks it for every record: no icon is copied there.
    QString name() const override;

    QHash<QString, QString> readItem(const Record &record);
    // The record's "reserved_thematic", in lower case.
    static QString thematicOf(const Record &record);
    const QList<Record> &records() const { return m_records; }

private:
    bool parse(const QByteArray &bytes);
    QString exportFolder() const;

    QList<Record> m_records;
};

#endif // NATIVEREADER_H
