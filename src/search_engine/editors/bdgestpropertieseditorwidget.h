#ifndef BDGESTPROPERTIESEDITORWIDGET_H
#define BDGESTPROPERTIESEDITORWIDGET_H

#include "searchdriverpropertieseditorwidget.h"
#include "ui_bdgestpropertieseditorwidget.h"

class BDGestProperties;

// The editor of the BDGest registration: the software the key belongs to, and the key (masked).
class BDGestPropertiesEditorWidget : public SearchDriverPropertiesEditorWidget, public Ui::BDGestPropertiesEditorWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit BDGestPropertiesEditorWidget(QWidget *parent = nullptr);

    void setProperties(SearchDriverProperties *properties) override;
    void saveProperties() override;

    static QString homePage();

private:
    BDGestProperties *m_properties = nullptr;
};

#endif // BDGESTPROPERTIESEDITORWIDGET_H
