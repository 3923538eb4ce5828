#include "bwlocalizationwidgets.h"

#include "bwlocalization.h"

#include <QComboBox>
#include <QIcon>

void BwLocalizationWidgets::fillLanguageCombo(QComboBox *combo, const QStringList &codes)
{
    QString previous = combo->currentData().toString();
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    if (previous.isEmpty())
        previous = BwLocalization::currentLanguage();
    for (const QString &code : codes) {
        combo->addItem(BwLocalization::languageName(code, code), code);
        combo->setItemIcon(combo->count() - 1, QIcon(BwLocalization::flagPixmap(QLocale(code))));
    }
    combo->setCurrentIndex(combo->findData(previous, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->blockSignals(blocked);
}

void BwLocalizationWidgets::fillLanguageCombo(QComboBox *combo)
{
    fillLanguageCombo(combo, BwLocalization::availableLanguages());
}
