#include "bwlocalization.h"

#include "guilocalizedsring.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QPainter>

QString BwLocalization::translate(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

QString BwLocalization::currentLanguage()
{
    return GuiLocalizedSring::guiLanguage.value();
}

QString BwLocalization::sourceLanguage()
{
    return QStringLiteral("en");
}

namespace
{

// The country part of a locale's name in lower case ("fr_CA" gives "ca").
QString countryPart(const QLocale &locale)
{
    const QString name = locale.name();
    const int underscore = name.indexOf(QLatin1Char('_'));
    return underscore < 0 ? QString() : name.mid(underscore + 1).toLower();
}

QString flagPath(const QString &country)
{
    return QStringLiteral(":/flags/%1.png").arg(country);
}

} // namespace

QString BwLocalization::languageName(const QString &code, const QString &displayLanguage)
{
    const QString c = code.toLower();
    if (c.isEmpty())
        return QString();
    const QString display = displayLanguage.isEmpty() ? currentLanguage() : displayLanguage;
    QString name;
    // Only the installed catalogues can be asked; another language's catalogue is not loaded.
    if (display == currentLanguage()) {
        const QByteArray key = QStringLiteral("%1_language").arg(c).toUtf8();
        name = QCoreApplication::translate("BwLocalizationCountries", key.constData());
        if (name == QString::fromUtf8(key))
            name.clear();
    }
    if (name.isEmpty()) {
        const QLocale::Language language = QLocale(c).language();
        if (language != QLocale::C)
            name = QLocale::languageToString(language);
    }
    return name.isEmpty() ? code : name;
}

QImage BwLocalization::flagImage(const QLocale &locale)
{
    if (locale.language() != QLocale::C) {
        const QString own = countryPart(locale);
        if (!own.isEmpty() && QFileInfo::exists(flagPath(own)))
            return QImage(flagPath(own));
        const QList<QLocale::Country> countries = QLocale::countriesForLanguage(locale.language());
        for (QLocale::Country country : countries) {
            const QString other = countryPart(QLocale(locale.language(), country));
            if (!other.isEmpty() && QFileInfo::exists(flagPath(other)))
                return QImage(flagPath(other));
        }
    }
    QImage badge(32, 32, QImage::Format_ARGB32_Premultiplied);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.6));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 50, 50, Qt::RelativeSize);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(17);
    painter.setFont(font);
    const QString country = locale.language() == QLocale::C ? QString() : countryPart(locale).toUpper();
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter | Qt::TextWordWrap, country);
    return badge;
}

QPixmap BwLocalization::flagPixmap(const QLocale &locale)
{
    return QPixmap::fromImage(flagImage(locale));
}
