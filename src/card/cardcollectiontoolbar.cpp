#include "cardcollectiontoolbar.h"

#include "cardcollectionwidget.h"
#include "cardcontrollerinterface.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "stylizedbutton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>

CardCollectionToolbar::CardCollectionToolbar(CardCollectionWidget *card) : TarviskButtonBar(card), m_card(card)
{
    QMap<StylizedButton::States, QColor> colours = buttonTextColors();
    colours.insert(StylizedButton::Hovered, QColor(Qt::white));
    setButtonTextColors(colours);
    setSizeGripVisible(false);
    setButtonTheme(QStringLiteral(":/mask/button"));

    if (auto *box = qobject_cast<QHBoxLayout *>(layout())) {
        box->setContentsMargins(5, 5, 5, 5);
        box->setSpacing(0);
        // The base's leading stretch would push the navigation buttons away from the left edge.
        if (QLayoutItem *first = box->itemAt(0); first && first->spacerItem())
            delete box->takeAt(0);
    }

    m_previousButton = addIconButton(QIcon(), QStringLiteral(":/mask/left-nav-button"));
    m_previousButton->setToolTip(tr("Previous item"));
    m_nextButton = addIconButton(QIcon(), QStringLiteral(":/mask/right-nav-button"));
    m_nextButton->setToolTip(tr("Next item"));
    addStretch();
    m_importWebButton = addButton(QCoreApplication::translate("ActionToolBar", "Import Web"));
    m_importWebButton->setToolTip(QCoreApplication::translate("MainWindow", "Import an item from Web"));
    m_flipButton = addIconButton(QIcon(QStringLiteral(":/mask/flip.png")));
    m_flipButton->setToolTip(tr("Flip face"));
    m_editButton = addIconButton(QIcon());
    QIcon saveIcon;
    saveIcon.addFile(QStringLiteral(":/mask/save.png"), QSize(), QIcon::Normal, QIcon::Off);
    saveIcon.addFile(QStringLiteral(":/mask/save-disabled.png"), QSize(), QIcon::Disabled, QIcon::Off);
    m_saveButton = addIconButton(saveIcon);
    m_saveButton->setToolTip(tr("Save changes"));
    m_saveButton->setShortcut(QKeySequence::Save);

    connect(m_previousButton, &QAbstractButton::clicked, this, &CardCollectionToolbar::goToPreviousItem);
    connect(m_nextButton, &QAbstractButton::clicked, this, &CardCollectionToolbar::goToNextItem);
    connect(m_editButton, &QAbstractButton::clicked, this, &CardCollectionToolbar::editButton_clicked);
    connect(m_saveButton, &QAbstractButton::clicked, m_card, [this] { m_card->saveCard(); });
    connect(m_flipButton, &QAbstractButton::clicked, m_card, &CardCollectionWidget::flipCard);
    connect(m_importWebButton, &QAbstractButton::clicked, this, &CardCollectionToolbar::showWebImportWidget);

    updateEditButton();
}

void CardCollectionToolbar::updateEditButton()
{
    if (!m_card->isEditMode()) {
        m_editButton->setIcon(QIcon(QStringLiteral(":/mask/edit.png")));
        m_editButton->setToolTip(tr("Edit"));
    } else {
        m_editButton->setIcon(QIcon(QStringLiteral(":/mask/edit-pressed.png")));
        m_editButton->setToolTip(tr("Read only"));
    }
}

void CardCollectionToolbar::updateButtons()
{
    updateEditButton();
    CardControllerInterface *proxy = m_card->guiProxy();
    const bool hasView = proxy && proxy->currentViewPanel();
    m_previousButton->setEnabled(hasView && proxy->hasPreviousItem());
    m_nextButton->setEnabled(hasView && proxy->hasNextItem());
    m_importWebButton->setVisible(canImportFromWeb() && m_card->isCreationMode());
    m_saveButton->setEnabled(m_card->isEditMode() && m_card->isModified());
    m_flipButton->setVisible(m_card->pageCount() > 1);
}

bool CardCollectionToolbar::canImportFromWeb() const
{
    CardControllerInterface *proxy = m_card->guiProxy();
    return proxy && !proxy->webImportableMasks().isEmpty();
}

void CardCollectionToolbar::goToItem(bool next)
{
    bool stop = false;
    m_card->confirmSave(&stop);
    if (stop)
        return;
    if (CardControllerInterface *proxy = m_card->guiProxy()) {
        if (next)
            proxy->goToNextItem();
        else
            proxy->goToPreviousItem();
    }
    updateButtons();
}

void CardCollectionToolbar::goToPreviousItem()
{
    goToItem(false);
}

void CardCollectionToolbar::goToNextItem()
{
    goToItem(true);
}

void CardCollectionToolbar::editButton_clicked()
{
    m_card->setEditMode(!m_card->isEditMode());
    updateEditButton();
}

void CardCollectionToolbar::showWebImportWidget()
{
    CardControllerInterface *proxy = m_card->guiProxy();
    if (!proxy)
        return;
    // The thematic is read first: removing the record hides the card.
    const DBRecordSnapshot record = m_card->currentSnapshot();
    MaskLayoutFactory *masks = proxy->maskFactory();
    MaskLayoutData *mask = masks ? masks->mask(record.tableName()) : nullptr;
    const QString thematic = mask ? mask->thematic() : QString();
    proxy->removeRecords({record}, true);
    proxy->showWebImportWidget(thematic);
}
