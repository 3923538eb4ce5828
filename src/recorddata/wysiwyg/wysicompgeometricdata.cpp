#include "wysicompgeometricdata.h"

#include <QRectF>
#include <QTransform>
#include <cmath>

WysiCompGeometricData::WysiCompGeometricData()
    : size_kp_ratio(100, 100), kp_ratio(false), pos(0, 0), size(-1, -1), rot(0), z(0)
{
}

WysiCompGeometricData::WysiCompGeometricData(const WysiCompGeometricData &other)
    : XmlObjectMapping()
    , size_kp_ratio(other.size_kp_ratio)
    , kp_ratio(other.kp_ratio)
    , pos(other.pos)
    , size(other.size)
    , rot(other.rot)
    , z(other.z)
{
}

WysiCompGeometricData &WysiCompGeometricData::operator=(const WysiCompGeometricData &other)
{
    size_kp_ratio = other.size_kp_ratio;
    kp_ratio = other.kp_ratio;
    pos = other.pos;
    size = other.size;
    rot = other.rot;
    z = other.z;
    return *this;
}

void WysiCompGeometricData::mapFields(XmlObjectMappingContext &context)
{
    mapPoint(context, QStringLiteral("pos"), &pos);
    mapSize(context, QStringLiteral("size"), &size);
    mapInt(context, QStringLiteral("rot"), &rot);
    mapInt(context, QStringLiteral("z"), &z);
    mapBool(context, QStringLiteral("kp_ratio"), &kp_ratio);
    mapSize(context, QStringLiteral("size_kp_ratio"), &size_kp_ratio);
}

static QRectF rotatedBounds(const QSize &size, int angle)
{
    QTransform transform;
    transform.rotate(angle);
    // Normalised first: an unrotated transform would hand back the unset size's negative
    // width as it is, and a component without size would drift on its first turn.
    return transform.mapRect(QRectF(0, 0, size.width(), size.height()).normalized());
}

void WysiCompGeometricData::setRotation(int angle)
{
    // Any angle lands in 0..359 (-90 gives 270, 405 gives 45).
    const int a = ((angle % 360) + 360) % 360;
    const QRectF before = rotatedBounds(size, rot);
    const QRectF after = rotatedBounds(size, a);
    const double dx = (before.width() - after.width()) * 0.5;
    const double dy = (before.height() - after.height()) * 0.5;
    // Halves go away from zero on both sides (qRound would take -15.5 to -15).
    pos = QPoint(int(std::round(pos.x() + dx)), int(std::round(pos.y() + dy)));
    rot = a;
}
