#ifndef XMLOBJECTMAPPINGCONTEXT_H
#define XMLOBJECTMAPPINGCONTEXT_H

#include <QDomElement>
#include <QString>

// What a record's mapFields() receives: the element whose children are the fields
// being mapped, and the direction of the run (0 reading, 1 writing).
class XmlObjectMappingContext
{
public:
    enum Mode { Reading = 0, Writing = 1 };

    // The deepest nesting of elements a record document may have, its root being level 1. Far
    // above any real file, and low enough that neither the DOM builder nor the recursion of
    // nested records runs out of stack on a crafted one.
    static constexpr int maxDepth = 256;

    XmlObjectMappingContext(const QDomElement &element, int mode);
    virtual ~XmlObjectMappingContext();

    QDomElement element() const { return m_element; }
    void setElement(const QDomElement &element) { m_element = element; }
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    bool isReading() const { return m_mode == Reading; }
    // Neither holds for any other mode word; the mappers write whenever the context is not reading.
    bool isWriting() const { return m_mode == Writing; }

    // The whole owner document of the current element, indented by 4.
    QString toString() const;
    static QString xmlDeclaration();

    // A non-null element argument is the field element itself and is returned as it is;
    // otherwise the child named by the key is created (appended) or found (the first one).
    QDomElement createChildElement(const QString &key, const QDomElement &element);
    QDomElement findChildElement(const QString &key, const QDomElement &element) const;

    // Nesting level of the current element; the root's is 1.
    int depth() const { return m_depth; }
    // Makes a child of the current element current, one level down. Refused, and the run
    // marked too deep, past maxDepth (writing: when the child's own fields would lie past it).
    bool enterElement(const QDomElement &element);
    // Goes back up to the element that was current before enterElement.
    void leaveElement(const QDomElement &previous);
    // A nested record was refused for its depth: the run is incomplete.
    bool isTooDeep() const { return m_tooDeep; }

private:
    QDomElement m_element;
    int m_mode;
    int m_depth = 1;
    bool m_tooDeep = false;
};

#endif // XMLOBJECTMAPPINGCONTEXT_H
