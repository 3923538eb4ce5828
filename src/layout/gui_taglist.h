#ifndef GUI_TAGLIST_H
#define GUI_TAGLIST_H

#include "gui_actionfilter.h"

#include <QStringList>

// A simple list of hand-picked records: those whose column "reserved_tag_<tag_id>" is 1.
class GUI_tagList : public GUI_actionFilter
{
    Q_OBJECT
public:
    explicit GUI_tagList(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    QString typeName() const override;

    // The list's filter reads the tables with its one condition: the list column equals 1.
    void buildFilter(const QStringList &tables);

    int tag_id = 0;
};

#endif // GUI_TAGLIST_H
