#ifndef SEARCHDRIVERCOUNTRYEDITORWIDGET_H
#define SEARCHDRIVERCOUNTRYEDITORWIDGET_H

#include "searchdriverproperties.h"
#include "ui_searchdrivercountryeditorwidget.h"

#include <QWidget>

// The ordered, checkable list of a search driver's countries.
class SearchDriverCountryEditorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SearchDriverCountryEditorWidget(QWidget *parent = nullptr);
    ~SearchDriverCountryEditorWidget() override;

    void setCountries(const SearchDriverProperties::CountryList &countries);
    SearchDriverProperties::CountryList countries() const;
    QListWidget *list() const { return m_form->lwCountries; }

public slots:
    virtual void retranslateUi();
    void on_lwCountries_itemSelectionChanged();
    void on_sbUp_clicked();
    void on_sbDown_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::SearchDriverCountryEditorWidget *m_form;
};

#endif // SEARCHDRIVERCOUNTRYEDITORWIDGET_H
