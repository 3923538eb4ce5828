#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QWidget;

namespace TestSupport
{

// Absolute path of a fixture under tests/data/.
QString dataPath(const QString &relative = QString());

// Reads a fixture whole; empty when it is missing.
QByteArray readData(const QString &relative);

// Writes each file into the folder (made when missing) as a picture whose width is the base
// width plus the file's index, so a test can tell which file answered. Returns the folder.
QString writePictures(const QString &folder, const QStringList &files, int baseWidth, int height);

// Calls read() on `readers` threads, `reads` times each, while this thread keeps calling
// write(n) with n counting up from 0 until every reader is done. Returns how many reads
// returned false. Shows a setting that is not safe to read while it is set (a torn value,
// or under the sanitizers a freed one).
int readWhileWriting(int readers, int reads, const std::function<bool()> &read, const std::function<void(int)> &write);

// Runs the current row of the running test function again in a child process whose
// environment has the given variables changed (LC_ALL, TZ ...), for behaviour that reads them
// once per process. True when the child passed; its output goes to *output.
bool runRowInChild(const QMap<QString, QString> &environment, QString *output);
// True when every given variable already has that value here.
bool environmentMatches(const QMap<QString, QString> &environment);

// True where the suite runs as scripts/test.sh runs it, after installing every program the tests
// use (TARVISK_TEST_TOOLS_REQUIRED): a test that needs one then fails without it, never skips.
bool testToolsRequired();

// Compiles a translation source into a catalogue with the toolkit's lrelease; true when it did.
bool releaseCatalogue(const QString &tsPath, const QString &qmPath);

// Writes the widget's picture as <name>.png into the folder named by TARVISK_GRAB_DIR, when
// that variable is set, so that a developer can look at what a test painted.
void grabForReview(QWidget *widget, const QString &name);

// The largest resident size this process has had so far, in bytes: what it grows by across a
// call bounds the memory the call took.
qint64 peakResidentBytes();

// A temporary HOME with its own XDG folders and a spaces folder, for one test.
// Sets the environment and QStandardPaths' test mode while it lives; restores HOME after.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    bool isValid() const;
    QString path() const;       // no trailing "/"
    QString spacesPath() const; // "<home>/Documents/Tarvisk/"
    // Makes (if needed) a folder below the home and returns its path with a trailing "/".
    QString makeDir(const QString &relative) const;
    // Writes a file below the home (parents created) and returns its path.
    QString writeFile(const QString &relative, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    QByteArray m_oldXdgConfig, m_oldXdgData, m_oldXdgCache, m_oldXdgRuntime;
};

// Caps the size of any file this process writes while it lives (writes past it fail
// with EFBIG), so that a save failing midway can be provoked even as root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool isActive() const { return m_active; }

private:
    bool m_active = false;
    qint64 m_oldCurrent = 0;
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace TestSupport

#endif // TESTSUPPORT_H
