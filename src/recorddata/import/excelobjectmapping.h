#ifndef EXCELOBJECTMAPPING_H
#define EXCELOBJECTMAPPING_H

#include "xmlobjectmapping.h"
#include "xmlobjectmappingmap.h"

#include <QMap>
#include <QPair>
#include <QString>

class OpenCollectionInterface;

// The choices of one Excel import: workbook, sheet, rows, codec, receiving mask, and which sheet
// column (from 0) goes into which field, with the separator of a multi-valued cell.
struct ExcelImportParameters {
    QString fileName;
    QString mask;
    int sheetIndex = -1;
    int startingRow = -1; // -1: the sheet's first row
    int endingRow = -1;   // -1: the sheet's last row
    QString textCodec = QStringLiteral("windows-1254");
    QMap<int, QPair<QString, QString>> fields;
    // The open collection the import writes into; never stored.
    OpenCollectionInterface *guiProxy = nullptr;
};

// One stored column of the mapping.
class ExcelObjectFieldMapping : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit ExcelObjectFieldMapping(QObject *parent = nullptr);
    ExcelObjectFieldMapping(const QString &fieldName, const QString &customValue);

    void mapFields(XmlObjectMappingContext &context) override;

    QString field_name;
    QString custom_value; // the separator of the values in one cell
};

// The last Excel import's choices, kept under "excel_import" of "settings.xml".
class ExcelObjectMapping : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit ExcelObjectMapping(QObject *parent = nullptr);

    const ExcelImportParameters &parameters() const { return m_parameters; }
    // Takes the stored fields; the collection pointer is not kept.
    void setParameters(const ExcelImportParameters &parameters);

    void mapFields(XmlObjectMappingContext &context) override;

private:
    ExcelImportParameters m_parameters;
    XmlObjectMappingMap m_fields;
};

#endif // EXCELOBJECTMAPPING_H
