#include "barcodesound.h"

#include "applicationsettings.h"

#include <QFileInfo>
#include <QSoundEffect>

BarcodeSound::BarcodeSound(QObject *parent) : QObject(parent) {}

QString BarcodeSound::filePath()
{
    return ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("barcode.wav");
}

bool BarcodeSound::play()
{
    if (!ApplicationSettings::instance()->scanningSoundEnabled)
        return false;
    const QString path = filePath();
    if (!QFileInfo(path).isFile())
        return false;
    // Made at the first sound: the audio back end starts only for those who want one.
    if (!m_effect)
        m_effect = new QSoundEffect(this);
    const QUrl url = QUrl::fromLocalFile(path);
    if (m_effect->source() != url)
        m_effect->setSource(url);
    m_effect->play();
    return true;
}

QUrl BarcodeSound::source() const
{
    return m_effect ? m_effect->source() : QUrl();
}
