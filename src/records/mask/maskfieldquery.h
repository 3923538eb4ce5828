#ifndef MASKFIELDQUERY_H
#define MASKFIELDQUERY_H

#include <QString>
#include <QStringList>

// A request about the fields of one or several record tables.
// Modes: 0 filters and field lists (a field counts when every table has it; mandatory when any
// occurrence is), 1 multiple-record editing (strict merge), 2 text fields only, no presence test.
class MaskFieldQuery
{
public:
    enum Mode { FilterMode = 0, MultiEditMode = 1, TextFieldsMode = 2 };

    explicit MaskFieldQuery(int mode = FilterMode) : mode(mode) {}

    QString columnName;
    QStringList tables;
    int mode = FilterMode;
};

#endif // MASKFIELDQUERY_H
