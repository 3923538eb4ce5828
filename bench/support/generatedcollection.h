#ifndef GENERATEDCOLLECTION_H
#define GENERATEDCOLLECTION_H

#include <QMap>
#include <QString>
#include <QStringList>

// A collection that tarvisk_generate makes for the benchmarks of the whole program: "Bench",
// books with covers for three records in ten, one per seed and size under $TARVISK_BENCH_CACHE
// (default: <temp>/tarvisk-bench-collections), made once and kept for the next run.
class GeneratedCollection
{
public:
    // The benchmarks' command line: sizes (10,000 and 100,000 when none), "--seed S", the
    // options named in `valued` with their values and any other flags.
    struct Arguments {
        QList<int> sizes;
        quint32 seed = 20240611;
        QMap<QString, QString> values;
        QStringList flags;
    };
    static Arguments parseArguments(const QStringList &arguments, const QStringList &valued = {});

    GeneratedCollection(int records, quint32 seed);

    static QString name() { return QStringLiteral("Bench"); }
    int records() const { return m_records; }
    // The spaces folder that holds the collection.
    QString spacesFolder() const { return m_spaces; }
    QString databasePath() const;
    // Runs tarvisk_generate, found beside the running program, unless the collection is there.
    bool make() const;

private:
    int m_records;
    quint32 m_seed;
    QString m_spaces;
};

#endif // GENERATEDCOLLECTION_H
