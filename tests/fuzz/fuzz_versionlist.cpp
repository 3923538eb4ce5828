// A version list from the web ("version.xml"): whatever it holds, an entry taken as valid has
// three parts and this build's edition and system (or none), the order of two entries is one
// way only, and the installed copy read from a file agrees with the same text read directly.
#include "appversionlist.h"
#include "appversionmanager.h"
#include "fuzzsupport.h"

#include <QDir>

#include <cstdio>

namespace
{
QString versionFolder;

void fail(const char *what, const QString &detail)
{
    fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    abort();
}

void checkEntry(const AppVersion &version)
{
    if (!version.isValid())
        return;
    if (version.number().split(QLatin1Char('.')).size() != 3 || version.numberString() != version.number())
        fail("valid entry without three parts", version.number());
    if (!version.edition().isEmpty() && version.edition() != AppVersion::buildEdition())
        fail("valid entry of another edition", version.edition());
    if (!version.os().isEmpty() && version.os() != AppVersion::buildOs())
        fail("valid entry of another system", version.os());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    versionFolder = FuzzSupport::scratchFolder() + QStringLiteral("/version/");
    QDir().mkpath(versionFolder);
    AppVersionManager::setVersionFolder(versionFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    AppVersionList list;
    list.read(QString::fromUtf8(bytes));
    const QVector<AppVersion> versions = list.versions();
    for (const AppVersion &version : versions)
        checkEntry(version);
    const AppVersion first = list.firstValid();
    checkEntry(first);
    for (const AppVersion &other : versions) {
        if (first.greaterThan(other) != other.lessThan(first) || (first.greaterThan(other) && first.lessThan(other)))
            fail("order both ways", first.number() + QStringLiteral(" / ") + other.number());
    }

    QByteArray latin = bytes;
    if (latin.indexOf('\0') >= 0)
        latin.truncate(latin.indexOf('\0'));
    AppVersionList same;
    same.read(QString::fromLatin1(latin));
    FuzzSupport::writeFile(versionFolder + QStringLiteral("version.xml"), bytes);
    AppVersion installed;
    const bool loaded = AppVersionManager::loadInstalledVersion(&installed);
    if (loaded != same.firstValid().isValid() || (loaded && !installed.equals(same.firstValid())))
        fail("installed copy read otherwise", installed.number());
    return 0;
}
