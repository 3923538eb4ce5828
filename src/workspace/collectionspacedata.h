#ifndef COLLECTIONSPACEDATA_H
#define COLLECTIONSPACEDATA_H

#include "dbdata.h"
#include "gui_collection.h"
#include "guilocalizationsettings.h"
#include "htmlexportsettings.h"
#include "usersettings.h"
#include "xmlexportsettings.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappingmap.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

class DBData;
class GUI_collection;
class GuiLocalizationContext;
class XmlObjectMappingMap;

// The root record of a collection ("interface.xml", root element "collection"): its
// creation date and identifier, the layout tree, the database settings, the user's search
// settings, the saved view states and statistics pages, the publication, export and
// language settings. The keys are written in a fixed order (see mapFields).
class CollectionSpaceData : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit CollectionSpaceData(QObject *parent = nullptr);
    ~CollectionSpaceData() override;

    void mapFields(XmlObjectMappingContext &context) override;

    // New, empty layout, database settings and maps, replacing the old objects.
    void reset();
    // Every field back to the value of a new record, keeping the four objects (so that the
    // database object and the controller, which hold the layout and the database settings,
    // keep valid pointers). Done before each load, so a file that lacks a key never shows
    // the previous collection's value.
    void clear();
    // The saved view states' part in a pass (modes 6 and 7: their per-user state).
    void localize(GuiLocalizationContext &context);

    // Reads "interface.xml"; false with the reason when it does not read or has another root.
    bool loadFile(const QString &path, QString *errorText = nullptr);
    // Written atomically; a failed write keeps the old file and says why.
    bool saveFile(const QString &path, QString *errorText = nullptr);

    GUI_collection *layout() const { return m_layout; }
    XmlObjectMappingMap *viewStates() const { return m_viewStates; }
    XmlObjectMappingMap *componentPages() const { return m_componentPages; }
    DBData *database() const { return m_database; }
    UserSettings *userSettings() { return &m_userSettings; }
    HtmlExportSettings *publicationSettings() { return &m_publicationSettings; }
    XmlExportSettings *xmlExportSettings() { return &m_xmlExportSettings; }
    GuiLocalizationSettings *localizationSettings() { return &m_localizationSettings; }
    QString nativeImportFilePath() const { return m_nativeImportFilePath; }
    void setNativeImportFilePath(const QString &path) { m_nativeImportFilePath = path; }
    QDateTime creationDate() const { return m_creationDate; }
    void setCreationDate(const QDateTime &date) { m_creationDate = date; }
    QString uuid() const { return m_uuid; }
    void setUuid(const QString &uuid) { m_uuid = uuid; }

    static QString rootTag();

private:
    QPointer<GUI_collection> m_layout;
    QPointer<XmlObjectMappingMap> m_viewStates;
    QPointer<XmlObjectMappingMap> m_componentPages;
    QPointer<DBData> m_database;
    UserSettings m_userSettings;
    HtmlExportSettings m_publicationSettings;
    XmlExportSettings m_xmlExportSettings;
    QString m_nativeImportFilePath;
    GuiLocalizationSettings m_localizationSettings;
    QDateTime m_creationDate;
    QString m_uuid;
};

#endif // COLLECTIONSPACEDATA_H
