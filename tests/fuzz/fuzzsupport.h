#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include <QByteArray>
#include <QFile>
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

// A folder that lives as long as the process.
inline const QString &scratchFolder()
{
    static QTemporaryDir dir;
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
