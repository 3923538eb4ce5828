#ifndef DBNAMES_H
#define DBNAMES_H

#include <QString>

// The constant names of the record database. DBFactory carries them as its own members
// (DBFactory::reservedPrefix and so on) by deriving from this class.
class DBNames
{
public:
    // Prefix of every column the program reserves for itself.
    static inline const QString reservedPrefix = QStringLiteral("reserved_");
    // The trash flag column: 1 in the trash, NULL otherwise ("reserved_" + "trash_tag").
    static inline const QString trashTagColumn = QStringLiteral("reserved_trash_tag");
    // Prefix of the system tables ("quelv_system_" + "filter_counter").
    static inline const QString systemTablePrefix = QStringLiteral("quelv_system_");
    // Simple-list columns: "reserved_" + "tag_" + list id.
    static inline const QString tagColumnPrefix = QStringLiteral("tag_");
    // Text-tab columns: "reserved_" + "text_tab_" + number.
    static inline const QString textTabColumnPrefix = QStringLiteral("text_tab_");
    // Qt SQL connection of the open collection.
    static inline const QString connectionName = QStringLiteral("balwenstock_quelvarium");
    // The query thread's own connection to the same database.
    static inline const QString queryConnectionName = QStringLiteral("balwenstock_quelvarium_query");
    // Name under which the program's SQLite driver is registered with Qt.
    static inline const QString driverName = QStringLiteral("CUSTOM_QSQLITE");
};

#endif // DBNAMES_H
