#ifndef XMLENCODINGCLASSES_H
#define XMLENCODINGCLASSES_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QSysInfo>
#include <QTextCodec>

#include <functional>

// The ways XML bytes from outside tell their encoding, for the tests of the readers that check
// bytes (XmlTextCheck) before Qt's parsers read them: each class writes a document, given
// without a declaration, as bytes of its kind. Where the stream parser and the DOM one would not
// both read the bytes as the document is written, the check refuses them.
namespace XmlEncodingClasses
{

struct Class {
    const char *name;
    std::function<QByteArray(const QString &document)> bytes;
    // Taken by the readers that hand the bytes to a parser.
    bool read;
    // Taken by the record files' loader, which decodes the bytes itself: where UTF-16 or UTF-32
    // first bytes and the declaration disagree, the first bytes tell.
    bool readDecoded;
};

inline QByteArray encoded(const char *codec, const QString &text)
{
    QTextEncoder encoder(QTextCodec::codecForName(codec), QTextCodec::IgnoreHeader);
    return encoder.fromUnicode(text);
}

inline QString declaration(const QString &encoding, int padding = 0)
{
    return QStringLiteral("<?xml version=\"1.0\"%1 encoding=\"%2\"?>")
        .arg(QString(padding, QLatin1Char(' ')), encoding);
}

// Characters past ASCII as references, for a 7-bit encoding.
inline QString asciiOnly(const QString &text)
{
    QString ascii;
    for (const QChar c : text)
        ascii += c.unicode() < 0x80 ? QString(c) : QStringLiteral("&#%1;").arg(c.unicode());
    return ascii;
}

// The document in UTF-7, its document type (if any) inside an instruction whose end only UTF-7
// writes ("?>" as "+AD8APg-"), and each "&" as UTF-7 writes it: UTF-8 reads no markup there.
inline QByteArray hiddenFromUtf8(const QString &document)
{
    int rootAt = 0;
    if (document.startsWith(QLatin1String("<!DOCTYPE"))) {
        const int subsetEnd = document.indexOf(QLatin1String("]>"));
        rootAt = subsetEnd >= 0 ? subsetEnd + 2 : document.indexOf(QLatin1Char('>')) + 1;
    }
    QByteArray bytes = "<?x +AD8APg- " + encoded("UTF-7", document.left(rootAt)) + " <?y ?>";
    // Each piece ends in markup, never within a run of UTF-7's base 64.
    const QStringList pieces = document.mid(rootAt).split(QLatin1Char('&'));
    for (int i = 0; i < pieces.size(); ++i)
        bytes += (i ? QByteArray("+ACY-") : QByteArray()) + encoded("UTF-7", pieces.at(i));
    return bytes;
}

inline QList<Class> classes()
{
    using Text = const QString &;
    const bool little = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    // UTF-16 without a byte-order mark in the order the machine does not use: the parsers read
    // a declared "UTF-16" in the machine's.
    const char *otherOrder = little ? "UTF-16BE" : "UTF-16LE";
    return {
        {"UTF-8 with a byte-order mark", [](Text d) { return "\xEF\xBB\xBF" + d.toUtf8(); }, true, true},
        {"UTF-16LE with a byte-order mark", [](Text d) { return "\xFF\xFE" + encoded("UTF-16LE", d); }, true, true},
        {"UTF-16BE with a byte-order mark", [](Text d) { return "\xFE\xFF" + encoded("UTF-16BE", d); }, true, true},
        {"UTF-32LE with a byte-order mark",
         [](Text d) { return QByteArray("\xFF\xFE\0\0", 4) + encoded("UTF-32LE", d); }, true, true},
        {"UTF-32BE with a byte-order mark",
         [](Text d) { return QByteArray("\0\0\xFE\xFF", 4) + encoded("UTF-32BE", d); }, true, true},
        {"UTF-16LE without a mark or a declaration", [](Text d) { return encoded("UTF-16LE", d); }, true, true},
        {"UTF-16BE without a mark or a declaration", [](Text d) { return encoded("UTF-16BE", d); }, true, true},
        {"UTF-32LE without a mark or a declaration", [](Text d) { return encoded("UTF-32LE", d); }, true, true},
        {"UTF-32BE without a mark or a declaration", [](Text d) { return encoded("UTF-32BE", d); }, true, true},
        {"UTF-16LE without a mark, declared", [](Text d) { return encoded("UTF-16LE", declaration("UTF-16LE") + d); },
         true, true},
        {"UTF-16BE without a mark, declared", [](Text d) { return encoded("UTF-16BE", declaration("UTF-16BE") + d); },
         true, true},
        {"UTF-32LE without a mark, declared", [](Text d) { return encoded("UTF-32LE", declaration("UTF-32LE") + d); },
         true, true},
        {"UTF-32BE without a mark, declared", [](Text d) { return encoded("UTF-32BE", declaration("UTF-32BE") + d); },
         true, true},
        {"UTF-16 of the other byte order, without a mark, declared UTF-16",
         [otherOrder](Text d) { return encoded(otherOrder, declaration("UTF-16") + d); }, false, true},
        {"UTF-16LE with a byte-order mark, declared ISO-8859-1",
         [](Text d) { return "\xFF\xFE" + encoded("UTF-16LE", declaration("ISO-8859-1") + d); }, false, true},
        {"UTF-8 declared UTF-16LE", [](Text d) { return (declaration("UTF-16LE") + d).toUtf8(); }, false, false},
        {"8-bit, declared ISO-8859-1", [](Text d) { return (declaration("ISO-8859-1") + d).toLatin1(); }, true, true},
        {"7-bit, declared US-ASCII", [](Text d) { return (declaration("US-ASCII") + asciiOnly(d)).toLatin1(); }, true,
         true},
        {"UTF-8, declared past 256 bytes", [](Text d) { return (declaration("UTF-8", 300) + d).toUtf8(); }, true, true},
        {"ISO-8859-1 declared past 256 bytes", [](Text d) { return (declaration("ISO-8859-1", 300) + d).toLatin1(); },
         true, true},
        // The stream parser goes on from the declaration's length into the text decoded again:
        // here the UTF-16 after as many spaces.
        {"UTF-16LE declared past 256 bytes of UTF-8, the text after it in UTF-16LE",
         [](Text d) {
             const QByteArray opening = declaration("UTF-16LE", 300).toLatin1();
             return opening + QByteArray(opening.size(), ' ') + encoded("UTF-16LE", d);
         },
         false, false},
        // The DOM parser looks for the name in its first read only.
        {"ISO-8859-1 declared past 1024 bytes", [](Text d) { return (declaration("ISO-8859-1", 1100) + d).toLatin1(); },
         false, false},
        {"an unknown encoding declared", [](Text d) { return (declaration("X-NO-SUCH-CODEC") + d).toUtf8(); }, false,
         false},
        // The DOM parser takes a name from any instruction opening with "<?xml"; the stream
        // parser, reading UTF-8, sees the document type inside an instruction and no reference.
        {"UTF-7 named by an instruction that is no declaration, the document type hidden from UTF-8",
         [](Text d) { return "<?xml-stylesheet encoding=\"UTF-7\"?>" + hiddenFromUtf8(d); }, false, false},
        {"a zero byte without a mark", [](Text d) { return QByteArray("\0\0", 2) + encoded("UTF-16LE", d); }, false,
         false},
    };
}

} // namespace XmlEncodingClasses

#endif // XMLENCODINGCLASSES_H
