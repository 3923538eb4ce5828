#ifndef HELPERPROCESS_H
#define HELPERPROCESS_H

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

// Runs one of the program's helper executables (beside the program) that read outside files
// whose libraries may break on a damaged one: the helper's end is then its own, not the
// program's. What it writes on its standard output is collected whole. A helper silent for too
// long, or writing more than the bound, is killed. Spawned rather than forked: copying this
// process's page tables would hold up its other threads, the window's among them. Waits for the
// helper: call it from a worker thread when the file may be large.
class HelperProcess
{
public:
    struct Result {
        bool started = false;
        bool stalled = false;
        bool tooMuch = false;
        bool crashed = false; // ended by a signal
        int exitCode = -1;
        QString startError;
        QByteArray output;
    };

    static Result run(const QString &program, const QList<QByteArray> &arguments, qint64 outputBound,
                      int stallMilliseconds);
    // Answers in place of every helper when set (null, the default, starts them): the fuzz
    // targets feed the readers what a helper may write without starting one per input. The
    // output bound still holds.
    using Runner = Result (*)(const QString &program, const QList<QByteArray> &arguments);
    static void setRunner(Runner runner);
    // "<program folder>/<name>".
    static QString helperPath(const QString &name);

    // A list of a helper's output as QDataStream writes it, of items of four bytes or more
    // (texts, 32-bit numbers). The count is checked against the bytes left first: Qt's own
    // reading reserves room for whatever count it reads, and a broken one asks for gigabytes.
    template <typename T> static void readList(QDataStream &in, QList<T> *list)
    {
        list->clear();
        quint32 count = 0;
        in >> count;
        if (in.status() != QDataStream::Ok)
            return;
        if (!in.device() || count > quint64(in.device()->bytesAvailable()) / 4) {
            in.setStatus(QDataStream::ReadCorruptData);
            return;
        }
        list->reserve(int(count));
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            T item;
            in >> item;
            list->append(item);
        }
        if (in.status() != QDataStream::Ok)
            list->clear();
    }
};

#endif // HELPERPROCESS_H
