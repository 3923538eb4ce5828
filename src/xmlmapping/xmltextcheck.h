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

    // A refused entity: its line and column (from 1) and a few words saying what it is.
    struct Entity {
        int line = 0;
        int column = 0;
        QString reason;
    };
    // Whether the text holds a refused entity (then told in entity, when given).
    static bool findEntity(const QString &xml, Entity *entity);
    // The same of bytes decoded as XML says: byte-order mark, declaration, UTF-8 otherwise.
    static bool findEntity(const QByteArray &bytes, Entity *entity);
    // True when no entity is refused; otherwise false and the reason with its line, naming the
    // file when one is given.
    static bool checkEntities(const QString &xml, QString *errorText, const QString &fileName = QString());
    static bool checkEntities(const QByteArray &bytes, QString *errorText, const QString &fileName = QString());
    // The sentence checkEntities() gives for a scan that refused an entity.
    static QString entityMessage(const QString &xml, const Scan &scan, const QString &fileName = QString());

    // Line of a position, counted as XML counts lines: "\r\n", "\r" and "\n" each end one.
    static int lineAt(const QString &text, int position);
    // The codec a byte-order mark, the UTF-16 form of "<?" or the declaration names, as XML
    // reads them; UTF-8 when there is none. Null for a declared encoding that is not known
    // (declared then holds its name).
    static QTextCodec *documentCodec(const QByteArray &bytes, QString *declared);
};

#endif // XMLTEXTCHECK_H
