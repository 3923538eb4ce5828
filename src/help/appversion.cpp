#include "appversion.h"

AppVersion::AppVersion(const QString &number)
{
    setNumber(number);
}

AppVersion::AppVersion(const AppVersion &other)
    : XmlObjectMapping()
    , m_valid(other.m_valid)
    , m_number(other.m_number)
    , m_parts(other.m_parts)
    , m_autoNotification(other.m_autoNotification)
    , m_edition(other.m_edition)
    , m_os(other.m_os)
    , m_url(other.m_url)
{
}

AppVersion &AppVersion::operator=(const AppVersion &other)
{
    m_valid = other.m_valid;
    m_number = other.m_number;
    m_parts = other.m_parts;
    m_autoNotification = other.m_autoNotification;
    m_edition = other.m_edition;
    m_os = other.m_os;
    m_url = other.m_url;
    return *this;
}

void AppVersion::mapFields(XmlObjectMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("edition"), &m_edition);
    mapBool(ctx, QStringLiteral("auto_notification"), &m_autoNotification);
    mapString(ctx, QStringLiteral("os"), &m_os);
    mapString(ctx, QStringLiteral("number"), &m_number);
    mapString(ctx, QStringLiteral("url"), &m_url);
    // A record just read has its validity and parts as its number and tags give them.
    setNumber(m_number);
}

void AppVersion::setNumber(const QString &number)
{
    m_number = number;
    m_valid = !number.isEmpty();
    if (!m_edition.isEmpty() && m_edition != buildEdition())
        m_valid = false;
    if (!m_os.isEmpty() && m_os != buildOs())
        m_valid = false;
    m_parts = number.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (m_parts.size() != 3)
        m_valid = false;
}

int AppVersion::part(int index) const
{
    return m_parts.value(index).toInt(nullptr, 10);
}

int AppVersion::compare(const AppVersion &other) const
{
    for (int i = 0; i < 3; ++i) {
        const int mine = part(i);
        const int theirs = other.part(i);
        if (mine != theirs)
            return mine < theirs ? -1 : 1;
    }
    return 0;
}

bool AppVersion::greaterThan(const AppVersion &other) const
{
    return compare(other) > 0;
}

bool AppVersion::lessThan(const AppVersion &other) const
{
    return compare(other) < 0;
}

bool AppVersion::equals(const AppVersion &other) const
{
    return m_valid == other.m_valid && m_number == other.m_number && m_parts == other.m_parts &&
           m_autoNotification == other.m_autoNotification && m_edition == other.m_edition && m_os == other.m_os &&
           m_url == other.m_url;
}
