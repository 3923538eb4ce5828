#include "thematicsfactory.h"

#include <QCoreApplication>

ThematicsFactory::ThematicsFactory(QObject *parent) : QObject(parent) {}

QStringList ThematicsFactory::thematics()
{
    static const QStringList codes{
        QStringLiteral("book"),
        QStringLiteral("comics"),
        QStringLiteral("comics-magazine"),
        QStringLiteral("pop_collectible"),
        QStringLiteral("music"),
        QStringLiteral("videogame"),
        QStringLiteral("video"),
        QStringLiteral("numismatic-coin"),
        QStringLiteral("numismatic-banknote"),
        QStringLiteral("philately-stamp"),
        QStringLiteral("wine"),
        QStringLiteral("phonecard"),
        QStringLiteral("promotional_item"),
        QStringLiteral("postcard"),
        QStringLiteral("perfume"),
    };
    return codes;
}

QString ThematicsFactory::thematicLabel(const QString &code)
{
    const QString lower = code.toLower();
    if (lower.isEmpty())
        return QString();
    const QByteArray source = "thematic_" + lower.toLatin1();
    const QString translated = QCoreApplication::translate("ThematicsFactory", source.constData());
    // Without a translation the source comes back decoded as UTF-8, which differs from the
    // Latin-1 key as soon as the code holds a letter beyond ASCII.
    if (translated != QString::fromLatin1(source) && translated != QString::fromUtf8(source))
        return translated;
    return lower.left(1).toUpper() + lower.mid(1);
}
