#ifndef SEARCHDRIVERPROPERTIESEDITORWIDGET_H
#define SEARCHDRIVERPROPERTIESEDITORWIDGET_H

#include <QWidget>

class SearchDriverProperties;

// The editor of one driver type's settings record; the registry makes one per type.
class SearchDriverPropertiesEditorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SearchDriverPropertiesEditorWidget(QWidget *parent = nullptr) : QWidget(parent) {}

    // Shows the record and keeps it (not owned).
    virtual void setProperties(SearchDriverProperties *properties) = 0;
    virtual void saveProperties() = 0;
};

#endif // SEARCHDRIVERPROPERTIESEDITORWIDGET_H
