#ifndef XMLOBJECTMAPPINGVALUEVECTOR_H
#define XMLOBJECTMAPPINGVALUEVECTOR_H

#include "xmlobjectmappingvaluevectorclass.h"

#include <QVector>

// Records of type T held by value, mapped (with XmlObjectMapping::mapObject) as one
// "OBJECT" child per element. T is a record class with a default constructor giving its
// defaults, and a copy constructor and assignment that copy its fields.
// Reading replaces the whole vector: every child element becomes one element.
template <class T> class XmlObjectMappingValueVector : public XmlObjectMappingValueVectorClass
{
public:
    explicit XmlObjectMappingValueVector(QObject *parent = nullptr) : XmlObjectMappingValueVectorClass(parent) {}
    XmlObjectMappingValueVector(const XmlObjectMappingValueVector &other)
        : XmlObjectMappingValueVectorClass(other), vector(other.vector)
    {
    }
    XmlObjectMappingValueVector &operator=(const XmlObjectMappingValueVector &other)
    {
        XmlObjectMappingValueVectorClass::operator=(other);
        vector = other.vector;
        return *this;
    }

    void append(const T &value) { vector.append(value); }
    int count() const { return vector.count(); }

    void mapFields(XmlObjectMappingContext &ctx) override
    {
        if (!ctx.isReading()) {
            for (int i = 0; i < vector.size(); ++i)
                mapObject(ctx, QStringLiteral("OBJECT"), const_cast<T *>(&vector.at(i)));
            return;
        }
        vector.clear();
        for (QDomNode node = ctx.element().firstChild(); !node.isNull(); node = node.nextSibling()) {
            // Comments and text add no element.
            if (!node.isElement())
                continue;
            T value;
            if (readNestedObject(ctx, QString(), &value, node.toElement()))
                vector.append(value);
        }
    }

    // The elements in order; owners read and edit them directly.
    QVector<T> vector;
};

#endif // XMLOBJECTMAPPINGVALUEVECTOR_H
