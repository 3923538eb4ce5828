#ifndef GENERICPROPERTIESEDITORWIDGET_H
#define GENERICPROPERTIESEDITORWIDGET_H

#include "searchdriverpropertieseditorwidget.h"
#include "ui_genericpropertieseditorwidget.h"

#include <memory>

class AbstractSearchDriver;
class GenericProperties;
class QGridLayout;

// The editor of every generic backend: one labelled line per settings key (the access key
// masked; a choice among the backend's values in a combo box), the backend's name as the
// title and its registration page as a link.
class GenericPropertiesEditorWidget : public SearchDriverPropertiesEditorWidget,
                                      public Ui::GenericPropertiesEditorWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GenericPropertiesEditorWidget(QWidget *parent = nullptr);
    ~GenericPropertiesEditorWidget() override;

    void setProperties(SearchDriverProperties *properties) override;
    void saveProperties() override;

private:
    GenericProperties *m_properties = nullptr;
    std::unique_ptr<AbstractSearchDriver> m_driver;
    QGridLayout *m_grid;
};

#endif // GENERICPROPERTIESEDITORWIDGET_H
