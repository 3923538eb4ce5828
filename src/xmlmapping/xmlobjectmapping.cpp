// Record base: documents, files, equality, copies and rebuilding by class name.
// The field mappers are in xmlobjectmapping_fields.cpp, the value texts in
// xmlobjectmapping_convert.cpp.
#include "xmlobjectmapping.h"

#include "xmlobjectmappingregistry.h"
#include "xmltextcheck.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

namespace
{

const QString DumpTag = QStringLiteral("dump");

bool isSurrogate(ushort c)
{
    return (c & 0xF800) == 0xD800;
}

// Index of the first character that is half of a surrogate pair, or U+0000 when that counts (a
// decoder that failed makes it of the bytes it could not decode; no document may hold it); -1
// when there is none.
int firstInvalidCharacter(const QString &text, bool nulInvalid)
{
    const ushort *s = text.utf16();
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const ushort c = s[i];
        if (c - 1u < 0xD7FFu)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            ++i;
        else if (isSurrogate(c) || (nulInvalid && c == 0))
            return i;
    }
    return -1;
}

} // namespace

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

    // A tag that smuggles markup in would parse into some other root, or declare entities the
    // parser expands.
    if (XmlTextCheck::scan(skeleton).entity >= 0) {
        *xml = tr("Invalid element name: %1").arg(root);
        return false;
    }
    QDomDocument document;
    QString parseError;
    if (!document.setContent(skeleton, false, &parseError)) {
        *xml = parseError;
        return false;
    }
    if (document.documentElement().tagName() != root ||
        (withClass && document.documentElement().attributes().count() != 1)) {
        *xml = tr("Invalid element name: %1").arg(root);
        return false;
    }
    XmlObjectMappingContext ctx(document.documentElement(), XmlObjectMappingContext::Writing);
    // Writing only reads the fields.
    const_cast<XmlObjectMapping *>(this)->mapFields(ctx);
    // Never a document that could not be read back, nor half a record passed off as the whole.
    if (ctx.isTooDeep()) {
        *xml = tr("The record nests its records deeper than the %1 levels a document may hold.")
                   .arg(XmlObjectMappingContext::maxDepth);
        return false;
    }
    *xml = ctx.toString();
    return true;
}

QString XmlObjectMapping::toXml(const QString &tag, bool withHeader, bool withClass) const
{
    QString xml;
    buildXml(tag, withHeader, withClass, &xml);
    return xml;
}

bool XmlObjectMapping::parseOutsideText(const QString &xml, QDomDocument *document, QString *errorText)
{
    return parseDocument(xml, document, errorText);
}

bool XmlObjectMapping::parseDocument(const QString &xml, QDomDocument *document, QString *errorText,
                                     const QString &fileName)
{
    // The DOM parser lets NUL and lone surrogates through, and the value texts then drop them.
    int forbidden = firstInvalidCharacter(xml, true);
    const XmlTextCheck::Scan scan = XmlTextCheck::scan(xml);
    if (scan.forbidden >= 0 && (forbidden < 0 || scan.forbidden < forbidden))
        forbidden = scan.forbidden;
    if (forbidden >= 0 && (scan.entity < 0 || forbidden < scan.entity)) {
        if (errorText)
            *errorText = fileName.isEmpty() ? tr("The document holds a character that XML does not allow on line %1.")
                                                  .arg(XmlTextCheck::lineAt(xml, forbidden))
                                            : tr("The file '%1' holds a character that XML does not allow on line %2.")
                                                  .arg(fileName)
                                                  .arg(XmlTextCheck::lineAt(xml, forbidden));
        return false;
    }
    if (scan.entity >= 0) {
        if (errorText)
            *errorText = XmlTextCheck::entityMessage(xml, scan, fileName);
        return false;
    }
    if (scan.depth > XmlObjectMappingContext::maxDepth) {
        if (errorText)
            *errorText = fileName.isEmpty() ? tr("The document nests its elements deeper than %1 levels.")
                                                  .arg(XmlObjectMappingContext::maxDepth)
                                            : tr("The file '%1' nests its elements deeper than %2 levels.")
                                                  .arg(fileName)
                                                  .arg(XmlObjectMappingContext::maxDepth);
        return false;
    }
    QString parseError;
    if (!document->setContent(xml, false, &parseError)) {
        if (errorText)
            *errorText = parseError;
        return false;
    }
    return true;
}

bool XmlObjectMapping::readDocument(const QDomDocument &document, const QString &tag, QString *errorText)
{
    const QString root = tag.isEmpty() ? defaultTagName() : tag;
    const QDomElement element = document.documentElement();
    if (element.isNull() || element.nodeName() != root) {
        if (errorText)
            *errorText = tr("No root element node or nodeName mismatch");
        return false;
    }
    XmlObjectMappingContext ctx(element, XmlObjectMappingContext::Reading);
    mapFields(ctx);
    if (ctx.isTooDeep()) {
        if (errorText)
            *errorText =
                tr("The document nests its elements deeper than %1 levels.").arg(XmlObjectMappingContext::maxDepth);
        return false;
    }
    return true;
}

bool XmlObjectMapping::fromXml(const QString &xml, const QString &tag, QString *errorText)
{
    QDomDocument document;
    return parseDocument(xml, &document, errorText) && readDocument(document, tag, errorText);
}

bool XmlObjectMapping::decodeFile(const QByteArray &bytes, const QString &fileName, QString *text, QString *errorText)
{
    XmlTextCheck::Refusal refusal;
    QTextCodec *codec = XmlTextCheck::documentCodec(bytes, &refusal);
    // Decoded here, not by a parser: where UTF-16 or UTF-32 first bytes and the declaration
    // disagree (UTF-16 named without its byte order, which the parsers take for the machine's),
    // the first bytes tell, as XML has it.
    if (!codec && refusal.kind == XmlTextCheck::Refusal::OtherFirstBytes) {
        QTextCodec *first = XmlTextCheck::firstBytesCodec(bytes);
        if (first->mibEnum() != 106)
            codec = first;
    }
    if (!codec) {
        if (errorText)
            *errorText = XmlTextCheck::refusalMessage(refusal, fileName);
        return false;
    }
    // Invalid bytes come out as U+0000, which no well-formed document holds, so they can be found.
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    *text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    int invalid = firstInvalidCharacter(*text, state.invalidChars > 0);
    // A character cut short by the end of the file.
    if (invalid < 0 && state.remainingChars > 0)
        invalid = text->size();
    if (invalid < 0 && state.invalidChars == 0)
        return true;
    if (errorText) {
        const QString encoding = QString::fromLatin1(codec->name());
        *errorText = invalid < 0 ? tr("The file '%1' holds bytes that are not valid %2.").arg(fileName, encoding)
                                 : tr("The file '%1' holds bytes that are not valid %2 on line %3.")
                                       .arg(fileName, encoding)
                                       .arg(XmlTextCheck::lineAt(*text, invalid));
    }
    return false;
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
    // Decoded as its byte-order mark or declaration says, not taken for UTF-8 whatever it holds.
    const QString fileName = QFileInfo(path).fileName();
    QString text;
    if (!decodeFile(file.readAll(), fileName, &text, errorText))
        return false;
    QDomDocument document;
    return parseDocument(text, &document, errorText, fileName) && readDocument(document, tag, errorText);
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
    // A record too deep to write is equal to nothing: its document would be a message.
    QString mine;
    QString theirs;
    return buildXml(DumpTag, false, false, &mine) && other.buildXml(DumpTag, false, false, &theirs) && mine == theirs;
}

bool XmlObjectMapping::operator!=(const XmlObjectMapping &other) const
{
    return !(*this == other);
}

void XmlObjectMapping::copyFrom(const XmlObjectMapping *other)
{
    copyFields(other);
}

bool XmlObjectMapping::copyFields(const XmlObjectMapping *other)
{
    if (!other || other == this)
        return true;
    // Written by the mappers, so within the depth bound and free of what XML forbids: no scan is
    // needed before the DOM is built. A record too deep to be written leaves this one as it was.
    // No declaration: the text never leaves memory, and writing one costs the DOM a regular
    // expression compiled on every call.
    QString xml;
    QDomDocument document;
    return other->buildXml(DumpTag, false, false, &xml) && document.setContent(xml, false) &&
           readDocument(document, DumpTag, nullptr);
}

const char *XmlObjectMapping::className() const
{
    return metaObject()->className();
}

XmlObjectMapping *XmlObjectMapping::createFromXml(const QString &xml)
{
    QDomDocument document;
    if (!parseDocument(xml, &document, nullptr))
        return nullptr;
    const QDomElement root = document.documentElement();
    XmlObjectMapping *record = XmlObjectMappingRegistry::create(root.attribute(QStringLiteral("class")));
    // Same reading as fromXml() with the tag "dump", without parsing the text twice.
    if (record && root.nodeName() == DumpTag && !record->readDocument(document, DumpTag, nullptr)) {
        delete record;
        return nullptr;
    }
    return record;
}

XmlObjectMapping *XmlObjectMapping::clone() const
{
    XmlObjectMapping *record = XmlObjectMappingRegistry::create(QString::fromLatin1(className()));
    if (record && !record->copyFields(this)) {
        delete record;
        return nullptr;
    }
    return record;
}
