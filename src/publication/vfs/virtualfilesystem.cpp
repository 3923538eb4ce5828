/*
 * Keeps the state that the back ends share: the type, the settings, the connection and abort
 * flags, and the code and text of the last error. setError() sets code and text together, and
 * createVirtualFileSystem() turns a type number into a back end.
 */
#include "virtualfilesystem.h"

#include "vfsftp.h"

#include <QCoreApplication>

VirtualFileSystem::VirtualFileSystem(QObject *parent) : QObject(parent)
{
    // Called from a constructor, so this version runs even for a back end that overrides reset().
    reset();
}

VFSInformations VirtualFileSystem::getInformations()
{
    return m_informations;
}

void VirtualFileSystem::abort()
{
    // Raises an atomic flag and nothing more; isOpen() then answers false although m_connected
    // stays set.
    m_aborted = true;
}

void VirtualFileSystem::reset()
{
    m_type = -1;
    m_informations = VFSInformations();
    m_connected = false;
    m_aborted = false;
    m_settings = VFSConnectionSettings();
    clearError();
}

void VirtualFileSystem::setError(int code, const QString &text)
{
    m_errorCode = code;
    // A given text wins over the code's own. NoError with an empty text, as clearError() passes
    // it, reaches the default branch and empties the old text.
    if (!text.isEmpty()) {
        m_errorText = text;
        return;
    }
    switch (code) {
    case Aborted:
        // The toolkit's own translation of its button text.
        m_errorText = QCoreApplication::translate("QPlatformTheme", "Abort");
        break;
    case Failed:
        m_errorText = tr("Error");
        break;
    case InvalidAccount:
        m_errorText = tr("Invalid Account");
        break;
    case BadCredentials:
        m_errorText = tr("Bad Credentials");
        break;
    default:
        m_errorText.clear();
    }
}

VirtualFileSystem *createVirtualFileSystem(int type, QObject *parent)
{
    if (type == VirtualFileSystem::Ftp)
        return new VFSFTP(parent);
    return nullptr;
}
