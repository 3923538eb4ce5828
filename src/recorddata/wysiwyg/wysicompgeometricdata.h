#ifndef WYSICOMPGEOMETRICDATA_H
#define WYSICOMPGEOMETRICDATA_H

#include "xmlobjectmapping.h"

#include <QPoint>
#include <QSize>

// Placement of one design component: unrotated size, rotation in degrees (clockwise on
// screen) and the top-left corner of the rotated bounding box. A value type: copies carry
// the six fields, and equality is that of the written form.
class WysiCompGeometricData : public XmlObjectMapping
{
    Q_OBJECT
public:
    WysiCompGeometricData();
    WysiCompGeometricData(const WysiCompGeometricData &other);
    WysiCompGeometricData &operator=(const WysiCompGeometricData &other);

    void mapFields(XmlObjectMappingContext &context) override;

    // Sets the rotation (brought into 0..359) and moves "pos" so the centre stays put.
    void setRotation(int angle);

    QSize size_kp_ratio;
    bool kp_ratio;
    QPoint pos;
    QSize size;
    int rot;
    int z;
};

#endif // WYSICOMPGEOMETRICDATA_H
