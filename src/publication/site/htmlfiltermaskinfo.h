#ifndef HTMLFILTERMASKINFO_H
#define HTMLFILTERMASKINFO_H

#include <QMap>
#include <QString>
#include <QStringList>

// What a published filter needs of one of its masks: the fields its two templates show, in
// the order of the values of its record files, their columns in the filter's rows, and the
// expanded templates.
struct HtmlFilterMaskInfo {
    QString firstImageField;
    QString tableName;
    QStringList usedFields;
    // Column of each used field in the filter statement's rows; -1 when absent.
    QMap<QString, int> fieldColumns;
    QString resultTemplate;
    QString detailTemplate;
};

#endif // HTMLFILTERMASKINFO_H
