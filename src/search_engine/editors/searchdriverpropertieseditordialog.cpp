#include "searchdriverpropertieseditordialog.h"

#include "abstractsearchdriver.h"
#include "detailledview.h"
#include "searchdrivercountryeditorwidget.h"
#include "searchdriverfactory.h"
#include "searchdriverproperties.h"
#include "searchdriverpropertieseditorwidget.h"

#include <memory>

SearchDriverPropertiesEditorDialog::SearchDriverPropertiesEditorDialog(SearchDriverProperties *properties,
                                                                       QWidget *parent)
    : QDialog(parent), m_form(new Ui::SearchDriverPropertiesEditorDialog), m_properties(properties)
{
    m_form->setupUi(this);
    connect(m_form->bbdButtons, &QDialogButtonBox::accepted, this, &SearchDriverPropertiesEditorDialog::accept);
    connect(m_form->bbdButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_editor = properties ? SearchDriverFactory::createEditorWidget(properties->type()) : nullptr;
    if (m_editor) {
        m_countries = new SearchDriverCountryEditorWidget(this);
        const std::unique_ptr<AbstractSearchDriver> driver(SearchDriverFactory::createDriver(properties->type()));
        SearchDriverProperties::CountryList countries = properties->countries();
        if (driver) {
            const QList<QLocale::Country> supported = driver->supportedCountries();
            for (QLocale::Country country : supported) {
                bool listed = false;
                for (const auto &pair : qAsConst(countries))
                    listed = listed || pair.first == country;
                if (!listed)
                    countries.append(qMakePair(country, true));
            }
        }
        m_editor->setProperties(properties);
        m_countries->setCountries(countries);
        m_countries->hide();
        m_details = new DetailledView(this);
        m_details->setWidget(m_editor);
        m_form->mainLayout->insertWidget(0, m_countries);
        m_form->mainLayout->insertWidget(1, m_details);
    }
    adjustSize();
    resize(qMax(width(), 400), height());
    if (m_countries && m_countries->list()->count() > 1) {
        m_countries->show();
        // The details frame fits the window to its content when it is shown: the square stays
        // the least height, so that the countries keep their room.
        setMinimumHeight(width());
        resize(width(), width());
    } else if (m_details) {
        m_details->setDetailled(true);
    }
}

SearchDriverPropertiesEditorDialog::~SearchDriverPropertiesEditorDialog()
{
    delete m_form;
}

void SearchDriverPropertiesEditorDialog::accept()
{
    if (m_editor)
        m_editor->saveProperties();
    if (m_countries)
        m_properties->setCountries(m_countries->countries());
    QDialog::accept();
}
