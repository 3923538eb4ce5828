#ifndef BWLOCALIZATIONWIDGETS_H
#define BWLOCALIZATIONWIDGETS_H

#include <QStringList>

class QComboBox;

// Language combos: each item shows a language in its own words with its flag and carries
// its code as item data.
class BwLocalizationWidgets
{
public:
    BwLocalizationWidgets() = delete;

    // Refills the combo with the codes, keeping the code that was current (else the interface
    // language) current, or none when the list lacks it; the fill emits no change signal.
    static void fillLanguageCombo(QComboBox *combo, const QStringList &codes);
    // The same with the available languages.
    static void fillLanguageCombo(QComboBox *combo);
};

#endif // BWLOCALIZATIONWIDGETS_H
