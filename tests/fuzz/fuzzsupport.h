#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

// What every fuzz target needs once per process: an application object on the offscreen
// platform (fonts, pictures and the SQL drivers want one), a scratch folder, and Qt's messages
// silenced (the readers warn about every broken input) except fatal ones, which abort so that
// the fuzzer reports them.
namespace FuzzSupport
{

inline void dropMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "fatal: %s\n", qPrintable(message));
        abort();
    }
}

// A target that builds widgets passes QApplication (and includes it).
template <typename Application = QGuiApplication> inline void initialize()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("TZ", "UTC");
    if (!qEnvironmentVariableIsSet("TARVISK_FUZZ_VERBOSE"))
        qInstallMessageHandler(dropMessage);
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static Application app(argc, argv);
}

// For the targets that start the program's helper programs: a library breaking inside a helper
// on a damaged file makes the helper's sanitizer report it, into the error output the program
// closes for it. Not symbolized, such a report costs nothing; this process read its own
// options at its start and keeps them.
inline void quietHelperReports()
{
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        QByteArray options = qgetenv(name);
        options += options.isEmpty() ? "symbolize=0" : ":symbolize=0";
        qputenv(name, options);
    }
}

// A folder that lives as long as the process, in memory where the system has a memory file
// system: most targets write their input to a file, and on a disk each input would cost the
// file's truncation and SQLite's syncs.
inline const QString &scratchFolder()
{
    static const QString parent = [] {
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        return memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    }();
    static QTemporaryDir dir(parent + QStringLiteral("/tarvisk-fuzz-XXXXXX"));
    if (!dir.isValid())
        abort();
    static const QString path = dir.path();
    return path;
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        abort();
}

} // namespace FuzzSupport

#endif // FUZZSUPPORT_H
