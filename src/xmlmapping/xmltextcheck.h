#ifndef XMLTEXTCHECK_H
#define XMLTEXTCHECK_H

#include <QCoreApplication>
#include <QString>

class QByteArray;
class QTextCodec;

// One pass over the characters of an XML text from outside (a file, a web reply, the clipboard)
// before any parser sees it. Every reader of such a text asks checkEntities() first: Qt's
// parsers expand the entities a document type declares, the DOM one into a nesting that can
// exhaust the stack and with replacement texts that need not even be balanced. So a declaration
// of an entity, and a reference to any entity but the five XML predefines, are refused with
// their line; character references are read. No entity from outside is ever resolved.
class XmlTextCheck
{
    Q_DECLARE_TR_FUNCTIONS(XmlTextCheck)

public:
    XmlTextCheck() = delete;

    struct Scan {
        // Never below the nesting the DOM parser builds of any text or any part of one it
        // accepts: what is malformed or cut short ends at the first place it could, so that no
        // start tag after it goes uncounted, and the replacement texts of the entities the
        // document type declares may add one level for every "<" or "&" in its literals.
        int depth = 0;
        // A character reference the DOM parser makes NUL or half a surrogate pair of; -1 when
        // there is none.
        int forbidden = -1;
        // The first entity declaration or entity reference refused; -1 when there is none.
        int entity = -1;
        // The entity's name for a reference, empty for a declaration.
        QString entityName;
    };
    // The scan ends at the first forbidden character reference or refused entity.
    static Scan scan(const QString &xml);

    // A refused entity, or an encoding refused (documentCodec()): its line and column (from 1)
    // and a few words saying what it is.
    struct Entity {
        int line = 0;
        int column = 0;
        QString reason;
    };
    // Whether the text holds a refused entity (then told in entity, when given).
    static bool findEntity(const QString &xml, Entity *entity);
    // The same of bytes decoded as the parsers decode them (documentCodec()); bytes whose
    // encoding is refused count as refused too.
    static bool findEntity(const QByteArray &bytes, Entity *entity);
    // True when no entity is refused; otherwise false and the reason with its line, naming the
    // file when one is given. Of bytes, an encoding refused is told the same way.
    static bool checkEntities(const QString &xml, QString *errorText, const QString &fileName = QString());
    static bool checkEntities(const QByteArray &bytes, QString *errorText, const QString &fileName = QString());
    // The sentence checkEntities() gives for a scan that refused an entity.
    static QString entityMessage(const QString &xml, const Scan &scan, const QString &fileName = QString());

    // Line of a position, counted as XML counts lines: "\r\n", "\r" and "\n" each end one.
    static int lineAt(const QString &text, int position);
    // Why documentCodec() gives no codec, and where the encoding is named (line and column
    // from 1).
    struct Refusal {
        enum Kind {
            None,
            // No codec is known by the name given.
            UnknownEncoding,
            // A zero byte among the first four, with no byte-order mark, nor as UTF-16 or UTF-32
            // put one beside a first "<".
            ZeroByte,
            // The declared encoding reads the declaration otherwise than its first bytes do.
            OtherFirstBytes,
            // Named where one of the parsers looks and the other does not.
            NotReadAlike,
        };
        Kind kind = None;
        QString encoding;
        int line = 1;
        int column = 1;
    };
    // The codec Qt's parsers start decoding with, from the first bytes alone: a byte-order mark,
    // or a first "<" beside one zero byte (UTF-16) or three (UTF-32), in either order, else
    // UTF-8. Null where the first bytes hold a zero byte none of that explains.
    static QTextCodec *firstBytesCodec(const QByteArray &bytes);
    // The codec Qt's parsers (QXmlStreamReader, and QDomDocument's of bytes) decode the bytes
    // with, decided as they decide it: the first bytes' codec, then an encoding named at the
    // start, after which both decode the bytes again from the first. The stream parser takes
    // the name from the whole declaration, the DOM one from any text opening with "<?xml"
    // within its first read. Null (with the reason, when asked) where the name is not known,
    // where the two parsers would decode the bytes otherwise, or where the first bytes hold a
    // zero byte neither explains.
    static QTextCodec *documentCodec(const QByteArray &bytes, Refusal *refusal = nullptr);
    // A few words saying why, as findEntity() gives them.
    static QString refusalReason(const Refusal &refusal);
    // The sentence checkEntities() gives, naming the file when one is given.
    static QString refusalMessage(const Refusal &refusal, const QString &fileName = QString());
};

#endif // XMLTEXTCHECK_H
