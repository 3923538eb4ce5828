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

private:
    QDomElement m_element;
    int m_mode;
};

#endif // XMLOBJECTMAPPINGCONTEXT_H
