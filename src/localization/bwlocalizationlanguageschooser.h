#ifndef BWLOCALIZATIONLANGUAGESCHOOSER_H
#define BWLOCALIZATIONLANGUAGESCHOOSER_H

#include <QDialog>
#include <QStringList>

namespace Ui
{
class BwLocalizationLanguagesChooser;
}

// Picks the source and the target language of a translation exchange. Ok is enabled only for
// two different languages; "Add a language..." offers every language the toolkit knows as a
// target. Codes the caller selects that the lists lack are added to them.
class BwLocalizationLanguagesChooser : public QDialog
{
    Q_OBJECT
public:
    explicit BwLocalizationLanguagesChooser(QWidget *parent = nullptr);
    ~BwLocalizationLanguagesChooser() override;

    QString sourceLanguage() const;
    QString targetLanguage() const;
    QStringList sourceLanguages() const { return m_sourceLanguages; }
    QStringList targetLanguages() const { return m_targetLanguages; }

public slots:
    void setSourceLanguages(const QStringList &codes);
    void setTargetLanguages(const QStringList &codes);
    void setSourceLanguage(const QString &code);
    void setTargetLanguage(const QString &code);
    void languageChanged();
    void on_pbAddLanguage_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateLanguages();

    Ui::BwLocalizationLanguagesChooser *m_ui;
    QString m_sourceLanguage;
    QString m_targetLanguage;
    QStringList m_sourceLanguages;
    QStringList m_targetLanguages;
};

#endif // BWLOCALIZATIONLANGUAGESCHOOSER_H
