#ifndef SLICEDJSONREADER_H
#define SLICEDJSONREADER_H

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>

// The JSON of a reply read a slice at a time, so that a large reply never freezes the window:
// a text of up to wholeSize goes whole through Qt's parser; a larger one through a parser of
// its own that lets the event loop run between slices (giveWay, false to stop). The root is
// what QJsonDocument::toVariant gives for the same text: maps and lists, texts, integral
// numbers as qlonglong and the others as double, true and false, null as nullptr, a later
// member of a name replacing an earlier one. False for a text whose root is no object or
// array, malformed, nested deeper than 1024 levels, not UTF-8 (bytes), or stopped.
class SlicedJsonReader
{
public:
    SlicedJsonReader() = delete;

    static constexpr int wholeSize = 128 * 1024;
    static constexpr int maxDepth = 1024;

    static bool read(const QString &json, QVariant *root, QString *errorText, const std::function<bool()> &giveWay);
    static bool read(const QByteArray &utf8, QVariant *root, QString *errorText, const std::function<bool()> &giveWay);
};

#endif // SLICEDJSONREADER_H
