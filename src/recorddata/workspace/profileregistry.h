#ifndef PROFILEREGISTRY_H
#define PROFILEREGISTRY_H

#include "xmlobjectmapping.h"

#include <QByteArray>
#include <QRect>
#include <QString>

// The user's window geometries ("user_profile.xml" in the application's per-user data
// folder): the main window, the mask designer, the view customisation dialog and the help
// window, with the help window's splitter state. The windows read and write the fields.
class ProfileRegistry : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit ProfileRegistry(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    // The profile in the per-user data folder. A profile that older versions kept beside
    // the program is moved there first, unless one is there already (the newer one wins and
    // the old one stays untouched).
    static QString profileFilePath();

    // A missing or unreadable file leaves the defaults.
    bool load();
    // Written atomically: a failed save keeps the old file and says why.
    bool save(QString *errorText = nullptr);

    QRect geo_app;
    QRect geo_mask_editor;
    QRect geo_view_layout_editor;
    QRect geo_help;
    QByteArray geo_help_state;
};

#endif // PROFILEREGISTRY_H
