#ifndef ATTACHEDFILESINTERFACE_H
#define ATTACHEDFILESINTERFACE_H

#include <QString>

// The database object as the mask factory sees it when a mask goes: where the records of a
// table keep their attached files. Implemented by DBFactory.
class AttachedFilesInterface
{
public:
    virtual ~AttachedFilesInterface() = default;

    // Empty for a table name that cannot be a path component.
    virtual QString attachedFilesPath(const QString &table) const = 0;
};

#endif // ATTACHEDFILESINTERFACE_H
