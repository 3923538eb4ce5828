#include "searchdrivercountryeditorwidget.h"

#include "itemlistediting.h"

#include <QEvent>

SearchDriverCountryEditorWidget::SearchDriverCountryEditorWidget(QWidget *parent)
    : QWidget(parent), m_form(new Ui::SearchDriverCountryEditorWidget)
{
    m_form->setupUi(this);
    m_form->sbgActions->setOrientation(Qt::Vertical);
    m_form->sbUp->setIcon(QIcon(QStringLiteral(":/button-icons/up.png")));
    m_form->sbDown->setIcon(QIcon(QStringLiteral(":/button-icons/down.png")));
    for (StylizedButton *button : {m_form->sbUp, m_form->sbDown}) {
        button->loadTheme(QStringLiteral(":/customization/bt-toolbar-mini"));
        m_form->sbgActions->addButton(button);
    }
    retranslateUi();
    on_lwCountries_itemSelectionChanged();
}

SearchDriverCountryEditorWidget::~SearchDriverCountryEditorWidget()
{
    delete m_form;
}

void SearchDriverCountryEditorWidget::setCountries(const SearchDriverProperties::CountryList &countries)
{
    m_form->lwCountries->clear();
    for (const auto &pair : countries) {
        auto *item = new QListWidgetItem(QLocale::countryToString(pair.first), m_form->lwCountries);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(pair.second ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, int(pair.first));
    }
    on_lwCountries_itemSelectionChanged();
}

SearchDriverProperties::CountryList SearchDriverCountryEditorWidget::countries() const
{
    SearchDriverProperties::CountryList list;
    for (int row = 0; row < m_form->lwCountries->count(); ++row) {
        const QListWidgetItem *item = m_form->lwCountries->item(row);
        list.append(qMakePair(QLocale::Country(item->data(Qt::UserRole).toInt()), item->checkState() == Qt::Checked));
    }
    return list;
}

void SearchDriverCountryEditorWidget::retranslateUi()
{
    m_form->gbCountryEditor->setTitle(tr("Countries order and state"));
}

void SearchDriverCountryEditorWidget::on_lwCountries_itemSelectionChanged()
{
    bool up = false;
    bool down = false;
    canMoveSelectedListItems(m_form->lwCountries, &up, &down);
    m_form->sbUp->setEnabled(up);
    m_form->sbDown->setEnabled(down);
}

void SearchDriverCountryEditorWidget::on_sbUp_clicked()
{
    moveSelectedListItemsUp(m_form->lwCountries);
    on_lwCountries_itemSelectionChanged();
}

void SearchDriverCountryEditorWidget::on_sbDown_clicked()
{
    moveSelectedListItemsDown(m_form->lwCountries);
    on_lwCountries_itemSelectionChanged();
}

void SearchDriverCountryEditorWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
