#ifndef DBDATA_H
#define DBDATA_H

#include "xmlobjectmapping.h"

// The collection's database settings, kept in "interface.xml" as the element "database".
// Its users read and write the fields directly.
class DBData : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit DBData(QObject *parent = nullptr);
    ~DBData() override;

    void mapFields(XmlObjectMappingContext &ctx) override;

    // The most rows a view request returns; 0 or below means no limit.
    int sqlRequestLimit = -1;
    // Whether the views show their result notice after each query.
    bool displayDialogWhenSqlResultOutLimit = true;
    // The lowest tag id above every simple-list id handed out: each record table has the
    // flag columns "reserved_tag_0" to "reserved_tag_<maxTagId - 1>".
    int maxTagId = 0;
};

#endif // DBDATA_H
