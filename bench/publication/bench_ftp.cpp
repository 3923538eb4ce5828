// 1,000 files of 2 to 50 KB in 20 folders uploaded to a local pyftpdlib server through
// VFSFTP::putFile, beside a plain libcurl loop (one easy handle, folders made on demand)
// uploading the same files, rounds interleaved; the FTP commands each way sends per file;
// and how long an abort takes to end a running upload.
#include "benchtiming.h"
#include "ftptestserver.h"
#include "vfsftp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <curl/curl.h>
#include <sched.h>

#include <cstdio>

namespace
{
struct LocalFile {
    QString path;
    QString target;
};

// Returns an empty list as soon as one file can't be written in full, so the caller detects
// failure by comparing the size with count.
QList<LocalFile> makeFiles(const QString &folder, int count)
{
    // The fixed seed gives the same sizes and bytes on every run, so results of different runs
    // compare the same load.
    QRandomGenerator random(20261219);
    QList<LocalFile> files;
    for (int i = 0; i < count; ++i) {
        // The remainder spreads the files over folders f0 to f19 in turn: file 25 goes to
        // site/f5/file25.bin. Consecutive files therefore land in different folders, and both ways
        // of uploading have to change folder from one file to the next.
        const QString target = QStringLiteral("site/f%1/file%2.bin").arg(i % 20).arg(i);
        const QString path = folder + QLatin1Char('/') + QString::number(i) + QStringLiteral(".bin");
        // bounded(48000) gives 0 to 47999, so a file has 2000 to 49999 bytes. The buffer can start
        // uninitialized because the loop below sets every byte.
        QByteArray bytes(int(2000 + random.bounded(48000)), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random.bounded(256));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        files.append({path, target});
    }
    return files;
}

// Read callback in the form libcurl expects; user is the FILE given as CURLOPT_READDATA. A return
// of 0, which fread gives at the end of the file, tells libcurl that the data is finished.
size_t readFile(char *buffer, size_t size, size_t count, void *user)
{
    return fread(buffer, size, count, static_cast<FILE *>(user));
}

double uploadThroughVfs(const FtpTestServer &server, const QList<LocalFile> &files, bool *ok)
{
    QElapsedTimer timer;
    // Started before the session is opened, so the cost of connecting is in the total, as it is in
    // the curl loop.
    timer.start();
    VFSFTP fs;
    fs.open(server.settings());
    for (const LocalFile &file : files) {
        if (!fs.putFile(file.path, file.target, true)) {
            fprintf(stderr, "VFSFTP: %s\n", qPrintable(fs.errorString()));
            *ok = false;
            break;
        }
    }
    return timer.nsecsElapsed() / 1e6;
}

double uploadThroughCurl(const FtpTestServer &server, const QList<LocalFile> &files, bool *ok)
{
    QElapsedTimer timer;
    timer.start();
    // One handle for the whole loop lets libcurl keep the control connection open between files; a
    // handle for each file would connect and log in again 1,000 times.
    CURL *curl = curl_easy_init();
    const QByteArray base = "ftp://127.0.0.1:" + QByteArray::number(server.port()) + '/';
    for (const LocalFile &file : files) {
        FILE *in = fopen(QFile::encodeName(file.path).constData(), "rb");
        // libcurl copies string options, so the temporary URL may go away after this call. The
        // FILE passed as CURLOPT_READDATA is not copied and has to stay open until
        // curl_easy_perform returns.
        curl_easy_setopt(curl, CURLOPT_URL, (base + file.target.toUtf8()).constData());
        curl_easy_setopt(curl, CURLOPT_USERNAME, "user");
        curl_easy_setopt(curl, CURLOPT_PASSWORD, "secret");
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readFile);
        curl_easy_setopt(curl, CURLOPT_READDATA, in);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(QFileInfo(file.path).size()));
        // Lets libcurl create a remote folder it can't enter, and try to enter it once more even
        // if the creation command fails. The options are variadic, hence the casts to long here
        // and to curl_off_t for the size.
        curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
        const CURLcode result = curl_easy_perform(curl);
        fclose(in);
        if (result != CURLE_OK) {
            fprintf(stderr, "curl: %s\n", curl_easy_strerror(result));
            *ok = false;
            break;
        }
    }
    // Closes the kept connection, and is part of the measured time.
    curl_easy_cleanup(curl);
    return timer.nsecsElapsed() / 1e6;
}

// putFile blocks until the upload ends, so it runs here while the main thread stays free to call
// abort() on the same VFSFTP.
class UploadThread : public QThread
{
public:
    UploadThread(VFSFTP *fs, const QString &file) : m_fs(fs), m_file(file) {}

protected:
    void run() override { m_fs->putFile(m_file, QStringLiteral("big.bin"), true); }

private:
    // Not owned. The VFSFTP has to outlive the thread; abortLatency declares it first, so it is
    // destroyed last.
    VFSFTP *m_fs;
    QString m_file;
};

// From abort() to the return of the running putFile.
double abortLatency(const QString &bigFile)
{
    FtpTestServer server({"--throttle", "2000000"});
    VFSFTP fs;
    fs.open(server.settings());
    // Connected before the thread starts, so that no early progress signal is missed.
    QSignalSpy progress(&fs, &VirtualFileSystem::progressUpload);
    UploadThread thread(&fs, bigFile);
    thread.start();
    // Returns at the next progress signal, or after 10 seconds at the latest. Aborting after
    // progress was seen measures the end of a running transfer, not of a connection still being
    // set up.
    progress.wait(10000);
    QElapsedTimer timer;
    timer.start();
    fs.abort();
    thread.wait(10000);
    return timer.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = 1000;
    QTemporaryDir local;
    const QList<LocalFile> files = makeFiles(local.path(), count);
    if (files.size() != count)
        return 1;
    FtpTestServer server;
    if (!server.isRunning()) {
        fprintf(stderr, "no FTP server\n");
        return 1;
    }
    // The client on one processor, the one it runs on among those it was started with (the
    // server keeps them all), as taskset would.
    if (const int cpu = sched_getcpu(); cpu >= 0) {
        // Pid 0 below means the calling thread, and threads it creates later inherit the mask. A
        // process started later would inherit it too, so this has to stay after the start of the
        // server.
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        CPU_SET(cpu, &cpus);
        sched_setaffinity(0, sizeof cpus, &cpus);
    }

    bool ok = true;
    // Both counters are overwritten in each round, so the table shows the commands of the last
    // round beside the median time of all rounds.
    int vfsCommands = 0;
    int curlCommands = 0;
    const std::vector<double> medians =
        interleavedMediansReportedMs({[&] {
                                          const int before = server.commands().size();
                                          const double ms = uploadThroughVfs(server, files, &ok);
                                          vfsCommands = server.commands().size() - before;
                                          return ms;
                                      },
                                      [&] {
                                          const int before = server.commands().size();
                                          const double ms = uploadThroughCurl(server, files, &ok);
                                          curlCommands = server.commands().size() - before;
                                          return ms;
                                      }},
                                     3);
    if (!ok)
        return 1;

    const QString big = local.path() + QStringLiteral("/big.bin");
    {
        QFile file(big);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(50 * 1000 * 1000, 'b'));
    }
    std::vector<double> latencies;
    for (int i = 0; i < 3; ++i)
        latencies.push_back(abortLatency(big));

    printf("publication ftp: %d files of 2-50 KB in 20 folders, local pyftpdlib, medians of 3 interleaved runs\n",
           count);
    // Commands are divided as double to keep the fraction: one extra command for each of the 20
    // folders is 20 / 1000, or 0.02 per file.
    printf("%-28s %10s %10s %14s\n", "way", "total ms", "ms/file", "commands/file");
    printf("%-28s %10.0f %10.2f %14.2f\n", "VFSFTP::putFile", medians[0], medians[0] / count,
           double(vfsCommands) / count);
    printf("%-28s %10.0f %10.2f %14.2f\n", "plain libcurl loop", medians[1], medians[1] / count,
           double(curlCommands) / count);
    printf("ratio VFSFTP / libcurl: %.2f (target: within 2)\n", medians[0] / medians[1]);
    printf("abort during a 50 MB upload: %.1f ms to return (median of 3)\n", median(latencies));
    return 0;
}
