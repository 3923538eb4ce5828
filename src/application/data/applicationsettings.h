#ifndef APPLICATIONSETTINGS_H
#define APPLICATIONSETTINGS_H

#include "profileregistry.h"
#include "xmlobjectmapping.h"

#include <QString>

// The application-wide settings, one object for the whole run (instance()): the folders
// the program owns and the user's window geometries. Folder paths always end with "/".
class ApplicationSettings : public XmlObjectMapping
{
    Q_OBJECT
public:
    static ApplicationSettings *instance();

    void mapFields(XmlObjectMappingContext &context) override;

    // The application data folder beside the executable: "<program folder>/datas/".
    QString dataFolderPath() const;
    QString templatesFolderPath() const;
    QString imagesLibraryFolderPath() const;
    // The documents folder followed by "Tarvisk/".
    QString defaultSpacesFolderPath() const;
    // The folder chosen in the settings ("collection_spaces_path") when it exists, else the
    // default one.
    QString spacesFolderPath() const;
    // True when the stored text changed.
    bool setSpacesFolderPath(const QString &path);
    QString translationsFolderPath() const;
    QString settingsFilePath() const;

    ProfileRegistry *profile() { return &m_profile; }

private:
    ApplicationSettings();

    ProfileRegistry m_profile;
};

#endif // APPLICATIONSETTINGS_H
