/*
 * Reads a benchmark's command line and provides a collection for each seed and size. The
 * constructor only works out the folder; make() reuses a database found there or runs the
 * generator and waits for it, so it must succeed before databasePath() is opened.
 */
#include "generatedcollection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

GeneratedCollection::Arguments GeneratedCollection::parseArguments(const QStringList &arguments,
                                                                   const QStringList &valued)
{
    Arguments parsed;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // An option takes the next argument as its value, so "--seed 7 500" gives seed 7 and size
        // 500. A closing "--seed" has no value and ends up among the flags; zero, negative or
        // non-numeric sizes are dropped.
        if (argument == QLatin1String("--seed") && i + 1 < arguments.size())
            parsed.seed = arguments.at(++i).toUInt();
        else if (valued.contains(argument) && i + 1 < arguments.size())
            parsed.values.insert(argument, arguments.at(++i));
        else if (argument.startsWith(QLatin1String("--")))
            parsed.flags << argument;
        else if (argument.toInt() > 0)
            parsed.sizes << argument.toInt();
    }
    if (parsed.sizes.isEmpty())
        parsed.sizes = {10000, 100000};
    return parsed;
}

GeneratedCollection::GeneratedCollection(int records, quint32 seed) : m_records(records), m_seed(seed)
{
    const QString cache = qEnvironmentVariableIsEmpty("TARVISK_BENCH_CACHE")
                              ? QDir::tempPath() + QStringLiteral("/tarvisk-bench-collections")
                              : qEnvironmentVariable("TARVISK_BENCH_CACHE");
    // Seed and size are both in the folder name, as in "seed7-500", so different settings never
    // share a cached collection.
    m_spaces = cache + QStringLiteral("/seed%1-%2").arg(seed).arg(records);
}

QString GeneratedCollection::databasePath() const
{
    return m_spaces + QLatin1Char('/') + name() + QStringLiteral("/datas/db.sqlite3");
}

bool GeneratedCollection::make() const
{
    // The size is 0 for a missing file too, so a missing and an empty database are both generated
    // anew.
    if (QFileInfo(databasePath()).size() > 0) {
        std::printf("%d records: the cached collection in %s\n", m_records, qPrintable(m_spaces));
        return true;
    }
    // A run stopped half-way leaves a collection without its database.
    QDir(m_spaces + QLatin1Char('/') + name()).removeRecursively();
    QProcess tool;
    // The tool's errors appear at once, while its standard output is held back for the closing
    // line.
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tarvisk_generate"),
               {QStringLiteral("--records"), QString::number(m_records), QStringLiteral("--seed"),
                QString::number(m_seed), QStringLiteral("--covers"), QStringLiteral("0.3"), m_spaces, name(),
                QStringLiteral("book")});
    // Waits without a time limit; a tool that could not be started makes the wait return false.
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0) {
        std::fprintf(stderr, "tarvisk_generate failed\n");
        return false;
    }
    std::printf("%d records generated: %s", m_records, tool.readAllStandardOutput().constData());
    return true;
}
