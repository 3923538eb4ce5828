#include "testsupport.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <csignal>
#include <sys/resource.h>
#include <vector>

namespace TestSupport
{

bool releaseCatalogue(const QString &tsPath, const QString &qmPath)
{
    QProcess lrelease;
    lrelease.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease"),
                   {QStringLiteral("-silent"), tsPath, QStringLiteral("-qm"), qmPath});
    return lrelease.waitForFinished() && lrelease.exitStatus() == QProcess::NormalExit && lrelease.exitCode() == 0;
}

QString dataPath(const QString &relative)
{
    QString base = qEnvironmentVariable("TARVISK_TEST_DATA");
    if (base.isEmpty())
        base = QStringLiteral(TARVISK_TEST_DATA_DIR);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + relative;
}

int readWhileWriting(int readers, int reads, const std::function<bool()> &read, const std::function<void(int)> &write)
{
    QAtomicInt failed = 0;
    QAtomicInt running = readers;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < readers; ++t) {
        threads.emplace_back(QThread::create([&] {
            for (int i = 0; i < reads; ++i) {
                if (!read())
                    failed.ref();
            }
            running.deref();
        }));
        threads.back()->start();
    }
    for (int n = 0; running.loadAcquire() > 0; ++n)
        write(n);
    for (const auto &thread : threads)
        thread->wait();
    return failed.loadAcquire();
}

QString writePictures(const QString &folder, const QStringList &files, int baseWidth, int height)
{
    QDir().mkpath(folder);
    for (int i = 0; i < files.size(); ++i) {
        QImage image(baseWidth + i, height, QImage::Format_ARGB32);
        image.fill(QColor(40 * i % 255, 90, 160));
        image.save(folder + QLatin1Char('/') + files.at(i), "PNG");
    }
    return folder;
}

QByteArray readData(const QString &relative)
{
    QFile f(dataPath(relative));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool environmentMatches(const QMap<QString, QString> &environment)
{
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        if (qEnvironmentVariable(qPrintable(it.key())) != it.value())
            return false;
    }
    return true;
}

bool runRowInChild(const QMap<QString, QString> &environment, QString *output)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString row = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':') +
                        QString::fromUtf8(QTest::currentDataTag());
    child.start(QCoreApplication::applicationFilePath(), {row});
    const bool finished = child.waitForFinished(240000);
    if (output)
        *output = QString::fromLocal8Bit(child.readAll());
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

bool testToolsRequired()
{
    return qEnvironmentVariableIsSet("TARVISK_TEST_TOOLS_REQUIRED");
}

void grabForReview(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("TARVISK_GRAB_DIR");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    widget->grab().save(folder + QLatin1Char('/') + name + QLatin1String(".png"));
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

TempHome::TempHome()
    : m_oldHome(qgetenv("HOME"))
    , m_oldXdgConfig(qgetenv("XDG_CONFIG_HOME"))
    , m_oldXdgData(qgetenv("XDG_DATA_HOME"))
    , m_oldXdgCache(qgetenv("XDG_CACHE_HOME"))
    , m_oldXdgRuntime(qgetenv("XDG_RUNTIME_DIR"))
{
    if (!m_dir.isValid())
        return;
    const QString home = m_dir.path();
    QDir(home).mkpath(QStringLiteral(".config"));
    QDir(home).mkpath(QStringLiteral(".local/share"));
    QDir(home).mkpath(QStringLiteral(".cache"));
    QDir(home).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir(home).mkpath(QStringLiteral("Documents/Tarvisk"));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/runtime")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
}

static void restore(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

TempHome::~TempHome()
{
    restore("HOME", m_oldHome);
    restore("XDG_CONFIG_HOME", m_oldXdgConfig);
    restore("XDG_DATA_HOME", m_oldXdgData);
    restore("XDG_CACHE_HOME", m_oldXdgCache);
    restore("XDG_RUNTIME_DIR", m_oldXdgRuntime);
}

bool TempHome::isValid() const
{
    return m_dir.isValid();
}

QString TempHome::path() const
{
    return m_dir.path();
}

QString TempHome::spacesPath() const
{
    return m_dir.path() + QStringLiteral("/Documents/Tarvisk/");
}

QString TempHome::makeDir(const QString &relative) const
{
    const QString p = m_dir.path() + QLatin1Char('/') + relative;
    QDir().mkpath(p);
    return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

QString TempHome::writeFile(const QString &relative, const QByteArray &content) const
{
    const QString p = m_dir.path() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
    return p;
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_oldCurrent = qint64(limit.rlim_cur);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = rlim_t(m_oldCurrent);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, m_oldHandler ? m_oldHandler : SIG_DFL);
}

} // namespace TestSupport
