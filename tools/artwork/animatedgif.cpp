#include "animatedgif.h"

#include <QFile>
#include <QSaveFile>

#include <gif_lib.h>

namespace
{

int writeToSaveFile(GifFileType *gif, const GifByteType *data, int length)
{
    auto *out = static_cast<QSaveFile *>(gif->UserData);
    return int(out->write(reinterpret_cast<const char *>(data), length));
}

} // namespace

bool writeAnimatedGif(const QString &file, const QVector<QImage> &frames, int delayMs)
{
    if (frames.isEmpty())
        return false;
    const QSize size = frames.first().size();
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, writeToSaveFile, &error);
    if (!gif)
        return false;
    EGifSetGifVersion(gif, true);

    GifColorType colors[256];
    colors[0] = {0, 0, 0};
    for (int i = 1; i < 256; ++i) {
        const auto level = GifByteType((i - 1) * 255 / 254);
        colors[i] = {level, level, level};
    }
    ColorMapObject *palette = GifMakeMapObject(256, colors);
    bool ok = palette && EGifPutScreenDesc(gif, size.width(), size.height(), 8, 0, palette) == GIF_OK;

    // Loops for ever (the application extension every viewer knows).
    static const char loopName[] = "NETSCAPE2.0";
    const GifByteType loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, loopName) == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;

    QVector<GifByteType> line(size.width());
    for (const QImage &frame : frames) {
        if (!ok)
            break;
        const QImage image = frame.convertToFormat(QImage::Format_ARGB32);
        if (image.size() != size) {
            ok = false;
            break;
        }
        GraphicsControlBlock control;
        control.DisposalMode = DISPOSE_BACKGROUND;
        control.UserInputFlag = false;
        control.DelayTime = delayMs / 10;
        control.TransparentColor = 0;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, size.width(), size.height(), false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < size.height(); ++y) {
            const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = qAlpha(pixels[x]) < 128 ? 0 : GifByteType(1 + qGray(pixels[x]) * 254 / 255);
            ok = EGifPutLine(gif, line.data(), size.width()) == GIF_OK;
        }
    }
    GifFreeMapObject(palette);
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok && out.commit();
}
