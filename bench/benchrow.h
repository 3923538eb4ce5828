#ifndef BENCHROW_H
#define BENCHROW_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

// With TARVISK_BENCH_TSV naming a file, a benchmark appends each of its figures to it as one
// tab-separated line (figure, records, value, baseline, unit, target), which scripts/bench.sh
// gathers into one table; without it nothing is written and the human tables stand alone.
// With TARVISK_BENCH_DISPLAY set, the figure's name says that display.
// `baseline` is 0 when the figure has none. `target` reads "< 100" or ">= 2000" for the value,
// "< 3x" or "<= 1.5x" for its ratio to the baseline, "" when there is none.
inline void benchRow(const QString &figure, int records, double value, double baseline, const char *unit,
                     const char *target = "")
{
    const QByteArray path = qgetenv("TARVISK_BENCH_TSV");
    if (path.isEmpty())
        return;
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString name = figure;
    name.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // The display the run had, when not the offscreen platform (scripts/bench.sh sets it).
    const QByteArray display = qgetenv("TARVISK_BENCH_DISPLAY");
    if (!display.isEmpty())
        name += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(display));
    const QString line = QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                             .arg(name)
                             .arg(records)
                             .arg(value, 0, 'f', 2)
                             .arg(baseline, 0, 'f', 2)
                             .arg(QString::fromLatin1(unit), QString::fromLatin1(target));
    file.write(line.toUtf8());
}

// The rounds a benchmark runs: TARVISK_BENCH_ROUNDS when set, else its own number.
inline int benchRounds(int fallback)
{
    const int rounds = qEnvironmentVariableIntValue("TARVISK_BENCH_ROUNDS");
    return rounds > 0 ? rounds : fallback;
}

#endif // BENCHROW_H
