#ifndef SEARCHDRIVERPROPERTIESEDITORDIALOG_H
#define SEARCHDRIVERPROPERTIESEDITORDIALOG_H

#include "ui_searchdriverpropertieseditordialog.h"

#include <QDialog>

class DetailledView;
class SearchDriverCountryEditorWidget;
class SearchDriverProperties;
class SearchDriverPropertiesEditorWidget;

// Edits one driver settings record in place: the driver's own editor in a details frame, and
// its countries, completed with those the driver serves. OK writes both into the record.
class SearchDriverPropertiesEditorDialog : public QDialog
{
    Q_OBJECT
public:
    SearchDriverPropertiesEditorDialog(SearchDriverProperties *properties, QWidget *parent = nullptr);
    ~SearchDriverPropertiesEditorDialog() override;

    SearchDriverPropertiesEditorWidget *editorWidget() const { return m_editor; }
    SearchDriverCountryEditorWidget *countryEditor() const { return m_countries; }
    DetailledView *details() const { return m_details; }

public slots:
    void accept() override;

private:
    Ui::SearchDriverPropertiesEditorDialog *m_form;
    SearchDriverProperties *m_properties;
    SearchDriverPropertiesEditorWidget *m_editor = nullptr;
    SearchDriverCountryEditorWidget *m_countries = nullptr;
    DetailledView *m_details = nullptr;
};

#endif // SEARCHDRIVERPROPERTIESEDITORDIALOG_H
