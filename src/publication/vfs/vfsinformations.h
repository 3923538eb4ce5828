#ifndef VFSINFORMATIONS_H
#define VFSINFORMATIONS_H

#include <QString>

// The account behind a back end of the virtual file system: storage and services. The three
// numbers stay -1 until a back end fills them.
class VFSInformations
{
public:
    QString userName() const { return m_userName; }
    bool isValid() const { return m_valid; }
    int daysLeft() const { return m_daysLeft; }
    bool haveEmail() const { return m_haveEmail; }
    bool haveDisk() const { return m_haveDisk; }
    qint64 diskSpace() const { return m_diskSpace; }
    qint64 usedDiskSpace() const { return m_usedDiskSpace; }
    bool haveWebHosting() const { return m_haveWebHosting; }
    bool haveDiskSync() const { return m_haveDiskSync; }
    QString buyMoreSpaceLink() const { return m_buyMoreSpaceLink; }

    void setUserName(const QString &name) { m_userName = name; }
    void setValid(bool valid) { m_valid = valid; }
    void setDaysLeft(int days) { m_daysLeft = days; }
    void setHaveEmail(bool have) { m_haveEmail = have; }
    void setHaveDisk(bool have) { m_haveDisk = have; }
    void setDiskSpace(qint64 bytes) { m_diskSpace = bytes; }
    void setUsedDiskSpace(qint64 bytes) { m_usedDiskSpace = bytes; }
    void setHaveWebHosting(bool have) { m_haveWebHosting = have; }
    void setHaveDiskSync(bool have) { m_haveDiskSync = have; }
    void setBuyMoreSpaceLink(const QString &link) { m_buyMoreSpaceLink = link; }

private:
    QString m_userName;
    bool m_valid = false;
    int m_daysLeft = -1;
    bool m_haveEmail = false;
    bool m_haveDisk = false;
    qint64 m_diskSpace = -1;
    qint64 m_usedDiskSpace = -1;
    bool m_haveWebHosting = false;
    bool m_haveDiskSync = false;
    QString m_buyMoreSpaceLink;
};

#endif // VFSINFORMATIONS_H
