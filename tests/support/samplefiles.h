#ifndef SAMPLEFILES_H
#define SAMPLEFILES_H

#include <QList>
#include <QPair>
#include <QString>

// A folder of sample files as a table-driven test runs it: each case is a file or a folder with
// its expectation beside it, "<name>.expected", so that a new case is a new pair of files.
namespace TestSupport
{

struct SampleFile {
    QString name;     // the source's path below the folder, for the row's name
    QString source;   // absolute path of the file or folder read
    QString expected; // absolute path of its expectation
};

// Every case below the folder, sorted by name; none for a missing folder. A case whose source is
// missing is listed all the same, for the test to fail on.
QList<SampleFile> sampleFiles(const QString &folder);

// An expectation: "key=value" lines, in sections opened by a line "[name]" (the lines before the
// first belong to a section named ""). Comment lines ("# ...") and blank lines are skipped. In a
// value "\n" is a line break, "\s" a blank (written so for those at either end), "\\" a
// backslash and "${here}" the expectation's own folder (its canonical path), which the sample's
// files are under.
struct SampleSection {
    QString name;
    QList<QPair<QString, QString>> entries;
};
// False with the line that does not read, or when the file cannot be opened.
bool readExpectation(const QString &path, QList<SampleSection> *sections, QString *error);
// A value as readExpectation() wants it written: the inverse of its escapes (without ${here}).
QString expectationValue(const QString &value);

} // namespace TestSupport

#endif // SAMPLEFILES_H
