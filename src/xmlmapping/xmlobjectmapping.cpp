// Record base: documents, files, equality, copies and rebuilding by class name.
// The field mappers are in xmlobjectmapping_fields.cpp, the value texts in
// xmlobjectmapping_convert.cpp.
#include "xmlobjectmapping.h"

#include "xmlobjectmappingregistry.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace
{
const QString DumpTag = QStringLiteral("dump");
}

XmlObjectMapping::XmlObjectMapping(QObject *parent) : QObject(parent) {}

XmlObjectMapping::XmlObjectMapping() : QObject(nullptr) {}

XmlObjectMapping::XmlObjectMapping(const XmlObjectMapping &) : QObject(nullptr) {}

XmlObjectMapping &XmlObjectMapping::operator=(const XmlObjectMapping &)
{
    return *this;
}

XmlObjectMapping::~XmlObjectMapping() = default;

QString XmlObjectMapping::defaultTagName() const
{
    return QStringLiteral("undefined");
}

void XmlObjectMapping::mapFields(XmlObjectMappingContext &) {}

bool XmlObjectMapping::buildXml(const QString &tag, bool withHeader, bool withClass, QString *xml) const
{
    const QString root = tag.isEmpty() ? defaultTagName() : tag;
    QString skeleton;
    if (withHeader)
        skeleton += XmlObjectMappingContext::xmlDeclaration();
    if (withClass)
        skeleton += QStringLiteral("<%1 class='%2'>").arg(root, QString::fromLatin1(className()));
    else
        skeleton += QStringLiteral("<%1>").arg(root);
    skeleton += QStringLiteral("</%1>").arg(root);

    QDomDocument document;
    QString parseError;
    if (!document.setContent(skeleton, false, &parseError)) {
        *xml = parseError;
        return false;
    }
    // A tag that smuggles markup in would parse into some other root.
    if (document.documentElement().tagName() != root ||
        (withClass && document.documentElement().attributes().count() != 1)) {
        *xml = tr("Invalid element name: %1").arg(root);
        return false;
    }
    XmlObjectMappingContext ctx(document.documentElement(), XmlObjectMappingContext::Writing);
    // Writing only reads the fields.
    const_cast<XmlObjectMapping *>(this)->mapFields(ctx);
    *xml = ctx.toString();
    return true;
}

QString XmlObjectMapping::toXml(const QString &tag, bool withHeader, bool withClass) const
{
    QString xml;
    buildXml(tag, withHeader, withClass, &xml);
    return xml;
}

bool XmlObjectMapping::fromXml(const QString &xml, const QString &tag, QString *errorText)
{
    const QString root = tag.isEmpty() ? defaultTagName() : tag;
    QDomDocument document;
    QString parseError;
    if (!document.setContent(xml, false, &parseError)) {
        if (errorText)
            *errorText = parseError;
        return false;
    }
    const QDomElement element = document.documentElement();
    if (element.isNull() || element.nodeName() != root) {
        if (errorText)
            *errorText = tr("No root element node or nodeName mismatch");
        return false;
    }
    XmlObjectMappingContext ctx(element, XmlObjectMappingContext::Reading);
    mapFields(ctx);
    return true;
}

bool XmlObjectMapping::loadFromFile(const QString &path, const QString &tag, QString *errorText)
{
    QFile file(path);
    if (!file.exists()) {
        if (errorText)
            *errorText = tr("The file doesn't exists.");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    return fromXml(QString::fromUtf8(file.readAll()), tag, errorText);
}

bool XmlObjectMapping::saveToFile(const QString &path, const QString &tag, QString *errorText)
{
    if (path.isEmpty())
        return false;
    QString xml;
    if (!buildXml(tag, true, false, &xml)) {
        if (errorText)
            *errorText = tr("Can't build the XML document: %1").arg(xml);
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        if (errorText)
            *errorText = tr("Can't create path: %1").arg(folder);
        return false;
    }
    // The previous file stays whole until the new content is complete on disk.
    // Unbuffered: a buffered QSaveFile can commit a short write and report success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    const QByteArray data = xml.toUtf8();
    if (file.write(data) != data.size() || !file.commit()) {
        file.cancelWriting();
        if (errorText)
            *errorText = tr("Can't write datas");
        return false;
    }
    return true;
}

bool XmlObjectMapping::operator==(const XmlObjectMapping &other) const
{
    return toXml(DumpTag, false, false) == other.toXml(DumpTag, false, false);
}

bool XmlObjectMapping::operator!=(const XmlObjectMapping &other) const
{
    return !(*this == other);
}

void XmlObjectMapping::copyFrom(const XmlObjectMapping *other)
{
    if (!other || other == this)
        return;
    fromXml(other->toXml(DumpTag, true, false), DumpTag, nullptr);
}

const char *XmlObjectMapping::className() const
{
    return metaObject()->className();
}

XmlObjectMapping *XmlObjectMapping::createFromXml(const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml, false))
        return nullptr;
    const QDomElement root = document.documentElement();
    XmlObjectMapping *record = XmlObjectMappingRegistry::create(root.attribute(QStringLiteral("class")));
    // Same reading as fromXml() with the tag "dump", without parsing the text twice.
    if (record && root.nodeName() == DumpTag) {
        XmlObjectMappingContext ctx(root, XmlObjectMappingContext::Reading);
        record->mapFields(ctx);
    }
    return record;
}

XmlObjectMapping *XmlObjectMapping::clone() const
{
    XmlObjectMapping *record = XmlObjectMappingRegistry::create(QString::fromLatin1(className()));
    if (record)
        record->copyFrom(this);
    return record;
}
