// Writes the program's sounds into the data folder given: "barcode.wav", the short beep of a
// code read. Nothing of it is committed; the build runs this.
#include <QCoreApplication>
#include <QDataStream>
#include <QSaveFile>
#include <QStringList>
#include <QtMath>

#include <cstdio>

namespace
{
// Two short tones, softened at both ends so that they do not click.
QByteArray beepSamples(int rate)
{
    QByteArray samples;
    QDataStream out(&samples, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const struct {
        double frequency;
        double seconds;
    } tones[] = {{1760.0, 0.07}, {0.0, 0.02}, {2349.3, 0.09}};
    for (const auto &tone : tones) {
        // The cast drops the fraction: 0.07 s at 22050 gives 1543.5, so 1543 samples.
        const int count = int(tone.seconds * rate);
        // A ramp lasts 5 ms (110 samples at 22050) but at most a quarter of the tone, so the two
        // ramps can't overlap. With a fade of 0 neither branch below runs, so nothing divides by
        // zero.
        const int fade = qMin(count / 4, rate / 200);
        for (int i = 0; i < count; ++i) {
            // Frequency 0 marks the pause between the tones.
            double level = tone.frequency > 0 ? qSin(2 * M_PI * tone.frequency * i / rate) : 0.0;
            if (i < fade)
                level *= double(i) / fade;
            else if (i >= count - fade)
                level *= double(count - 1 - i) / fade;
            // The qint16 cast fixes the sample width at two bytes, which must match "bits" in
            // writeWave(). The peak is about 14745, well within range.
            out << qint16(qRound(level * 0.45 * 32767));
        }
    }
    return samples;
}

bool writeWave(const QString &path, int rate, const QByteArray &samples)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint16 channels = 1;
    const quint16 bits = 16;
    out.writeRawData("RIFF", 4);
    // Counts all that follows this field: 36 more header bytes plus the samples.
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << channels << quint32(rate) << quint32(rate * channels * bits / 8)
        << quint16(channels * bits / 8) << bits;
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    out.writeRawData(samples.constData(), samples.size());
    // The target is replaced only here; after a failed write, commit() returns false and an
    // existing file stays as it was.
    return file.commit();
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: tarvisk_sounds <data folder>\n");
        return 2;
    }
    // Samples and header must share this rate, or pitch and length change.
    const int rate = 22050;
    const QString path = arguments.at(1) + QStringLiteral("/barcode.wav");
    if (!writeWave(path, rate, beepSamples(rate))) {
        std::fprintf(stderr, "can't write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
