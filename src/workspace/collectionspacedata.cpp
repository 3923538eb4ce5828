/*
 * Holds the root record of a collection and maps it to and from its XML file. A single field list
 * in mapFields() serves reading and writing alike. reset() creates the sub-objects, while clear()
 * puts default values into the existing ones, so pointers held elsewhere stay valid. Reading does
 * not clear first: the caller does that when the record is used again.
 */
#include "collectionspacedata.h"

#include "dbdata.h"
#include "generalutil.h"
#include "gui_collection.h"
#include "guilocalizationcontext.h"
#include "viewsplitterdisplaydata.h"
#include "xmlobjectmappingmap.h"

#include <QFileInfo>

CollectionSpaceData::CollectionSpaceData(QObject *parent) : XmlObjectMapping(nullptr)
{
    setParent(parent);
}

CollectionSpaceData::~CollectionSpaceData() = default;

QString CollectionSpaceData::rootTag()
{
    return QStringLiteral("collection");
}

// Parts without an object are skipped, in reading as in writing, so reset() must have run for the
// whole record to be covered. Changing a key here makes the values in existing files unreachable.
void CollectionSpaceData::mapFields(XmlObjectMappingContext &context)
{
    mapDateTime(context, QStringLiteral("date_creation"), &m_creationDate);
    mapString(context, QStringLiteral("uuid"), &m_uuid);
    // Fills in what the file lacks, and only when reading, so writing never changes the record's
    // identity. It relies on clear() having emptied both fields; otherwise the previous
    // collection's values would remain.
    if (context.isReading()) {
        if (m_creationDate.isNull())
            m_creationDate = QDateTime::currentDateTime();
        if (m_uuid.isEmpty())
            m_uuid = GeneralUtil::newUuid();
    }
    if (m_layout)
        mapObject(context, QStringLiteral("layout"), m_layout);
    if (m_database)
        mapObject(context, QStringLiteral("database"), m_database);
    mapObject(context, QStringLiteral("user_settings"), &m_userSettings);
    if (m_viewStates)
        mapObject(context, QStringLiteral("view_splitter_display_data_container"), m_viewStates);
    if (m_componentPages)
        mapObject(context, QStringLiteral("dyn_component_pages"), m_componentPages);
    mapObject(context, QStringLiteral("publication_settings"), &m_publicationSettings);
    mapObject(context, QStringLiteral("xml_settings"), &m_xmlExportSettings);
    mapString(context, QStringLiteral("native_import_file_path"), &m_nativeImportFilePath);
    mapObject(context, QStringLiteral("gui_localization_settings"), &m_localizationSettings);
}

// Pointers taken from the record before this call are dead afterwards. Once others hold such
// pointers, as the database factory does, clear() is the one to use.
void CollectionSpaceData::reset()
{
    delete m_layout;
    delete m_database;
    delete m_viewStates;
    delete m_componentPages;
    m_layout = new GUI_collection(this);
    m_database = new DBData(this);
    m_viewStates = new XmlObjectMappingMap(this);
    m_componentPages = new XmlObjectMappingMap(this);
}

void CollectionSpaceData::clear()
{
    if (m_viewStates)
        m_viewStates->clear();
    if (m_componentPages)
        m_componentPages->clear();
    if (m_layout) {
        // Copying from a newly made object brings back the defaults without a second list of them
        // here, and m_layout keeps its address.
        const GUI_collection fresh;
        m_layout->copyFrom(&fresh);
    }
    if (m_database) {
        const DBData fresh;
        m_database->copyFrom(&fresh);
    }
    const UserSettings freshUser;
    m_userSettings.copyFrom(&freshUser);
    m_publicationSettings.custom_path_export_html_template.clear();
    m_publicationSettings.custom_local_folder.clear();
    m_publicationSettings.dropbox_id.clear();
    m_publicationSettings.reset();
    m_xmlExportSettings.reset();
    const GuiLocalizationSettings freshLanguages;
    m_localizationSettings.copyFrom(&freshLanguages);
    m_nativeImportFilePath.clear();
    m_uuid.clear();
    m_creationDate = QDateTime();
}

// The map key identifies the view in the registry, so a state is found again only under the same
// key. Entries of other types are passed over.
void CollectionSpaceData::localize(GuiLocalizationContext &context)
{
    if (!m_viewStates)
        return;
    const QStringList keys = m_viewStates->keys();
    for (const QString &key : keys)
        if (auto *state = qobject_cast<ViewSplitterDisplayData *>(m_viewStates->value(key)))
            state->mapRegistry(key, &context);
}

// Reads over the present values: a key the file lacks leaves its field as it was, apart from the
// date and uuid filled in by mapFields().
bool CollectionSpaceData::loadFile(const QString &path, QString *errorText)
{
    return loadFromFile(path, rootTag(), errorText);
}

bool CollectionSpaceData::saveFile(const QString &path, QString *errorText)
{
    return saveToFile(path, rootTag(), errorText);
}
