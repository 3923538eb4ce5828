#ifndef BARCODESOUND_H
#define BARCODESOUND_H

#include <QObject>
#include <QUrl>

class QSoundEffect;

// The sound of a code read: "barcode.wav" of the data folder, when the settings want one
// ("scanning_sound_enabled") and the file is there.
class BarcodeSound : public QObject
{
    Q_OBJECT
public:
    explicit BarcodeSound(QObject *parent = nullptr);

    static QString filePath();
    // Plays the sound; false when the settings or the file say there is none.
    bool play();
    // The sound last asked for; empty before.
    QUrl source() const;

private:
    QSoundEffect *m_effect = nullptr;
};

#endif // BARCODESOUND_H
