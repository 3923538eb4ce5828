#ifndef AMAZONPROPERTIESEDITORWIDGET_H
#define AMAZONPROPERTIESEDITORWIDGET_H

#include "searchdriverpropertieseditorwidget.h"
#include "ui_amazonpropertieseditorwidget.h"

class AmazonProperties;

// The editor of the Amazon account: key, secret key (masked) and account identifier.
class AmazonPropertiesEditorWidget : public SearchDriverPropertiesEditorWidget, public Ui::AmazonPropertiesEditorWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit AmazonPropertiesEditorWidget(QWidget *parent = nullptr);

    void setProperties(SearchDriverProperties *properties) override;
    void saveProperties() override;

    // Where an account is made.
    static QString homePage();

private:
    AmazonProperties *m_properties = nullptr;
};

#endif // AMAZONPROPERTIESEDITORWIDGET_H
