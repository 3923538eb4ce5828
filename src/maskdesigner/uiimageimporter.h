#ifndef UIIMAGEIMPORTER_H
#define UIIMAGEIMPORTER_H

#include <QCoreApplication>
#include <QSize>
#include <QString>

#include <functional>

class QIODevice;

// Takes a picture file from disk into a collection's folder of pictures ("ui_images/"), for a
// plain image reference. The file is outside input: its declared size is checked before
// anything is decoded, its name is used only when it is a plain file name, and nothing in the
// folder is ever overwritten: the new file is written under a temporary name and appears whole
// under a free name, or not at all.
class UiImageImporter
{
    Q_DECLARE_TR_FUNCTIONS(UiImageImporter)
public:
    // folder ends with "/"; a maximum size with both sides 0 or more reduces larger pictures
    // to fit it, keeping their proportions.
    explicit UiImageImporter(const QString &folder, const QSize &maximumSize = QSize(-1, -1));

    // True when name() is the file name to refer to: the file itself when it already lies in
    // the folder, else its copy (reduced, when larger than the maximum size, in its own format).
    // False for a file that is no picture (without an error) and when the import failed
    // (hasError()); the folder then holds nothing new.
    bool importFile(const QString &path);
    QString name() const { return m_name; }
    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

private:
    // Writes through write into a temporary file of the folder and gives it a free name made
    // of the base and suffix; false with the reason in *reason.
    bool store(const QString &base, const QString &suffix, const std::function<bool(QIODevice *)> &write,
               QString *reason);
    bool isInFolder(const QString &path) const;

    QString m_folder;
    QSize m_maximumSize;
    QString m_name;
    QString m_error;
};

#endif // UIIMAGEIMPORTER_H
