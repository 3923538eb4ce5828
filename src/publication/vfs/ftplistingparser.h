#ifndef FTPLISTINGPARSER_H
#define FTPLISTINGPARSER_H

#include "virtualfileinfo.h"

#include <QString>

// The lines of a folder listing as FTP servers send them: MLSD facts, or LIST in the Unix
// ("ls -l") and DOS forms. Lines of no known form ("total 8", blank lines) and the folder's
// own "." and ".." entries give no entry.
class FtpListingParser
{
public:
    static bool parseMlsdLine(const QString &line, VirtualFileInfo *entry);
    static bool parseListLine(const QString &line, VirtualFileInfo *entry);
};

#endif // FTPLISTINGPARSER_H
