#ifndef FTPCOMMANDERITEM_H
#define FTPCOMMANDERITEM_H

#include "virtualfileinfo.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// One unit of work of the FTP engine, built by the caller as a value; the engine runs a copy.
class FtpCommanderItem
{
public:
    enum Kind { Upload = 1, RemoveFile = 2, RemoveFolder = 3, List = 4, Exists = 5, Download = 6 };
    enum State { Queued = 0, Sent = 1, Done = 2, Transferring = 3 };

    FtpCommanderItem(int kind = Upload, const QString &path = QString());

    // The path up to its last "/"; empty without one, or when the only one leads.
    QString folder() const;
    // What follows the last "/"; the whole path without one, or when the only one leads.
    QString fileName() const;

    int kind;
    int state = Queued;
    // "/" separated; a folder removal's trailing "/" is dropped.
    QString path;
    QString error;
    // Upload: the file to send; when empty, data is sent.
    QString localFile;
    QByteArray data;
    qint64 bytesDone = 0;
    qint64 bytesTotal = 0;
    // List: the entries received; each one's group holds its folder (a folder's own path ends
    // with "/").
    QVector<VirtualFileInfo> entries;
    // Existence test: an entry named as the item's file name was listed.
    bool found = false;
    // Download: the bytes received.
    QByteArray received;
};

#endif // FTPCOMMANDERITEM_H
