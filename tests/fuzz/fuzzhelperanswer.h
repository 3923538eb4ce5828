#ifndef FUZZHELPERANSWER_H
#define FUZZHELPERANSWER_H

#include "fuzzsupport.h"
#include "helperprocess.h"

// For the targets that take the fuzz input as a helper program's output: no helper starts, the
// program asking for one gets the input's bytes as its answer.
namespace FuzzHelperAnswer
{

inline QByteArray &output()
{
    static QByteArray bytes;
    return bytes;
}

inline HelperProcess::Result answer(const QString &, const QList<QByteArray> &)
{
    HelperProcess::Result result;
    result.started = true;
    result.exitCode = 0;
    result.output = output();
    return result;
}

// Installs the answer and makes the file the reader is given: readers open only a file that
// is there.
inline QString install(const QString &fileName, const QByteArray &content)
{
    HelperProcess::setRunner(answer);
    const QString path = FuzzSupport::scratchFolder() + QLatin1Char('/') + fileName;
    FuzzSupport::writeFile(path, content);
    return path;
}

// Runs the reader with the input as every answer it gets.
template <typename Read> void readWith(const uint8_t *data, size_t size, Read read)
{
    output() = FuzzSupport::bytes(data, size);
    read();
    output().clear();
}

} // namespace FuzzHelperAnswer

#endif // FUZZHELPERANSWER_H
