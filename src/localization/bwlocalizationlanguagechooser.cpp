/*
 * Shows the available languages in a dialog and keeps the code of the chosen one on acceptance.
 * Each row carries its code as item data, so the result does not depend on the translated name or
 * the sort order. When the interface language changes, the list is filled again and the selection
 * is found by its code.
 */
#include "bwlocalizationlanguagechooser.h"

#include "bwlocalization.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QIcon>
#include <QListWidget>
#include <QVBoxLayout>

BwLocalizationLanguageChooser::BwLocalizationLanguageChooser(QWidget *parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BwLocalizationLanguageChooser"));
    resize(236, 262);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("vboxLayout"));
    layout->setSpacing(12);
    layout->setContentsMargins(11, 11, 11, 11);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list_langages"));
    layout->addWidget(m_list);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &BwLocalizationLanguageChooser::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &BwLocalizationLanguageChooser::reject);
    // A double click makes the row current and then accepts, just like selecting it and pressing
    // OK.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &BwLocalizationLanguageChooser::accept);
    fillLanguages();
}

void BwLocalizationLanguageChooser::fillLanguages()
{
    // Read before clear, which deletes the items. On the first filling there is no current item,
    // so nothing is selected again.
    const QString current = m_list->currentItem() ? m_list->currentItem()->data(Qt::UserRole).toString() : QString();
    m_list->clear();
    for (const QString &code : BwLocalization::allLanguageCodes(false)) {
        auto *item = new QListWidgetItem(QIcon(BwLocalization::flagPixmap(QLocale(code))),
                                         QStringLiteral("%1 (%2)").arg(BwLocalization::languageName(code), code));
        item->setData(Qt::UserRole, code);
        m_list->addItem(item);
        if (code == current)
            m_list->setCurrentItem(item);
    }
    // Sorted by the shown text once all rows are in. The current item stays current when its row
    // moves.
    m_list->sortItems(Qt::AscendingOrder);
}

void BwLocalizationLanguageChooser::accept()
{
    // With no row selected, m_language keeps its earlier value, yet the dialog still closes as
    // accepted.
    if (QListWidgetItem *item = m_list->currentItem())
        m_language = item->data(Qt::UserRole).toString();
    QDialog::accept();
}

void BwLocalizationLanguageChooser::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The names are in the interface language.
    if (event->type() == QEvent::LanguageChange)
        fillLanguages();
}
