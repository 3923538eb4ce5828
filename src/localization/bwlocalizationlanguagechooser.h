#ifndef BWLOCALIZATIONLANGUAGECHOOSER_H
#define BWLOCALIZATIONLANGUAGECHOOSER_H

#include <QDialog>

class QDialogButtonBox;
class QListWidget;

// Picks one language among every language the toolkit knows, for a translation that has
// none yet. Names follow the interface language, with the code in parentheses.
class BwLocalizationLanguageChooser : public QDialog
{
    Q_OBJECT
public:
    explicit BwLocalizationLanguageChooser(QWidget *parent = nullptr);

    // The code chosen; empty until accepted with a current item.
    QString language() const { return m_language; }

public slots:
    void accept() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void fillLanguages();

    QListWidget *m_list = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QString m_language;
};

#endif // BWLOCALIZATIONLANGUAGECHOOSER_H
