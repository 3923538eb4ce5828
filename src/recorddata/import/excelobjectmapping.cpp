#include "excelobjectmapping.h"

#include "xmlobjectmappingcontext.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(ExcelObjectFieldMapping)
XML_OBJECT_MAPPING_REGISTER(ExcelObjectMapping)

ExcelObjectFieldMapping::ExcelObjectFieldMapping(QObject *parent) : XmlObjectMapping(parent) {}

ExcelObjectFieldMapping::ExcelObjectFieldMapping(const QString &fieldName, const QString &customValue)
    : field_name(fieldName), custom_value(customValue)
{
}

void ExcelObjectFieldMapping::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("field_name"), &field_name);
    mapString(context, QStringLiteral("custom_value"), &custom_value);
}

ExcelObjectMapping::ExcelObjectMapping(QObject *parent) : XmlObjectMapping(parent) {}

void ExcelObjectMapping::setParameters(const ExcelImportParameters &parameters)
{
    m_parameters = parameters;
    m_parameters.guiProxy = nullptr;
}

void ExcelObjectMapping::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("file_name"), &m_parameters.fileName);
    mapString(context, QStringLiteral("mask"), &m_parameters.mask);
    mapInt(context, QStringLiteral("sheet_index"), &m_parameters.sheetIndex);
    mapInt(context, QStringLiteral("starting_row"), &m_parameters.startingRow);
    mapInt(context, QStringLiteral("ending_row"), &m_parameters.endingRow);
    mapString(context, QStringLiteral("text_codec"), &m_parameters.textCodec);

    if (context.isWriting()) {
        m_fields.clear();
        for (auto it = m_parameters.fields.cbegin(); it != m_parameters.fields.cend(); ++it)
            m_fields.insert(QString::number(it.key()),
                            new ExcelObjectFieldMapping(it.value().first, it.value().second));
        mapObject(context, QStringLiteral("fields"), &m_fields);
        return;
    }
    m_parameters.fields.clear();
    m_fields.clear();
    mapObject(context, QStringLiteral("fields"), &m_fields);
    const QStringList keys = m_fields.keys();
    for (const QString &key : keys) {
        const auto *entry = qobject_cast<const ExcelObjectFieldMapping *>(m_fields.value(key));
        if (!entry)
            continue;
        // A key that is not a number reads as column 0.
        m_parameters.fields.insert(key.toInt(), qMakePair(entry->field_name, entry->custom_value));
    }
}
