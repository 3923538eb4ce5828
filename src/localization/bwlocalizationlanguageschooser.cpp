#include "bwlocalizationlanguageschooser.h"

#include "bwlocalization.h"
#include "bwlocalizationlanguagechooser.h"
#include "bwlocalizationwidgets.h"
#include "ui_bwlocalizationlanguageschooser.h"

#include <QEvent>
#include <QIcon>
#include <QPushButton>

namespace
{

// Selects the code in the combo, appending it to the combo and the offered list when missing.
// An empty code selects the first item.
void selectCode(QComboBox *combo, QStringList &offered, const QString &code)
{
    int index = code.isEmpty() ? 0 : combo->findData(code, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        offered.append(code);
        combo->addItem(QIcon(BwLocalization::flagPixmap(QLocale(code))), BwLocalization::languageName(code, code),
                       code);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

} // namespace

BwLocalizationLanguagesChooser::BwLocalizationLanguagesChooser(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::BwLocalizationLanguagesChooser)
{
    m_ui->setupUi(this);
    // Set once: a later language change leaves them as they are.
    m_ui->lTSSource->setText(tr("source_language") + QLatin1Char(':'));
    m_ui->lTSTarget->setText(tr("target_language") + QLatin1Char(':'));
    updateLanguages();
    connect(m_ui->cbTSSource, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BwLocalizationLanguagesChooser::languageChanged);
    connect(m_ui->cbTSTarget, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BwLocalizationLanguagesChooser::languageChanged);
}

BwLocalizationLanguagesChooser::~BwLocalizationLanguagesChooser()
{
    delete m_ui;
}

QString BwLocalizationLanguagesChooser::sourceLanguage() const
{
    return m_ui->cbTSSource->currentData().toString();
}

QString BwLocalizationLanguagesChooser::targetLanguage() const
{
    return m_ui->cbTSTarget->currentData().toString();
}

void BwLocalizationLanguagesChooser::setSourceLanguages(const QStringList &codes)
{
    m_sourceLanguages = codes;
    updateLanguages();
}

void BwLocalizationLanguagesChooser::setTargetLanguages(const QStringList &codes)
{
    m_targetLanguages = codes;
    updateLanguages();
}

void BwLocalizationLanguagesChooser::setSourceLanguage(const QString &code)
{
    selectCode(m_ui->cbTSSource, m_sourceLanguages, code);
    m_sourceLanguage = sourceLanguage();
}

void BwLocalizationLanguagesChooser::setTargetLanguage(const QString &code)
{
    selectCode(m_ui->cbTSTarget, m_targetLanguages, code);
    m_targetLanguage = targetLanguage();
}

void BwLocalizationLanguagesChooser::languageChanged()
{
    m_sourceLanguage = sourceLanguage();
    m_targetLanguage = targetLanguage();
    m_ui->dbbButtons->button(QDialogButtonBox::Ok)
        ->setEnabled(!m_sourceLanguage.isEmpty() && !m_targetLanguage.isEmpty() &&
                     m_sourceLanguage != m_targetLanguage);
}

void BwLocalizationLanguagesChooser::on_pbAddLanguage_clicked()
{
    BwLocalizationLanguageChooser chooser(window());
    if (chooser.exec() == QDialog::Accepted)
        setTargetLanguage(chooser.language());
}

void BwLocalizationLanguagesChooser::updateLanguages()
{
    // The refill itself reports nothing: the remembered codes are selected again below.
    const QString source = m_sourceLanguage;
    const QString target = m_targetLanguage;
    BwLocalizationWidgets::fillLanguageCombo(m_ui->cbTSSource, m_sourceLanguages);
    BwLocalizationWidgets::fillLanguageCombo(m_ui->cbTSTarget, m_targetLanguages);
    {
        const QSignalBlocker blocker(m_ui->cbTSTarget);
        m_ui->cbTSTarget->insertItem(0, tr("Choose a language"), QString());
    }
    setSourceLanguage(source);
    setTargetLanguage(target);
    adjustSize();
    languageChanged();
}

void BwLocalizationLanguagesChooser::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        updateLanguages();
    }
}
