#ifndef IMAGELIBRARYFIXTURE_H
#define IMAGELIBRARYFIXTURE_H

#include "testcontroller.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSize>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtEndian>

// Picture files of the tests, written on the spot.
namespace PictureFiles
{

// A picture of one colour; the path's folders are made. True when written.
inline bool write(const QString &path, const QSize &size, const QColor &colour = Qt::red, const char *format = "PNG")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path, format);
}

// A picture of grain that compresses badly: its file is large for its size.
inline bool writeNoise(const QString &path, const QSize &size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return image.save(path, "PNG");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

inline QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    char length[4];
    char crc[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    qToBigEndian<quint32>(crc32(type + data), crc);
    return QByteArray(length, 4) + type + data + QByteArray(crc, 4);
}

// A PNG declaring that size whose pixel data is empty: it tells its size and decodes to nothing.
inline QByteArray pngHeaderOnly(const QSize &declared)
{
    char numbers[8];
    qToBigEndian<quint32>(quint32(declared.width()), numbers);
    qToBigEndian<quint32>(quint32(declared.height()), numbers + 4);
    QByteArray header(numbers, 8);
    header.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", QByteArray()) +
           pngChunk("IEND", QByteArray());
}

// A GIF of that screen size holding one black pixel: a format the program reads but cannot write.
inline QByteArray gif(const QSize &screen)
{
    QByteArray bytes("GIF89a");
    char size[4];
    qToLittleEndian<quint16>(quint16(screen.width()), size);
    qToLittleEndian<quint16>(quint16(screen.height()), size + 2);
    bytes.append(size, 4);
    bytes.append("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9);
    bytes.append("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b", 16);
    return bytes;
}

} // namespace PictureFiles

// Labels of collection templates and thematics, as the program's catalogues give them.
class CategoryTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QByteArray key = QByteArray(context) + '|' + source;
        if (key == "TarviskTemplate|template_title#book")
            return QStringLiteral("Books");
        if (key == "ThematicsFactory|thematic_wine")
            return QStringLiteral("Wines");
        return QString();
    }
};

// A generated images library and a collection folder with its pictures folder ("ui_images/",
// not made yet) in a temporary folder, and the test controller pointed at both.
class ImageLibraryFixture
{
public:
    ImageLibraryFixture()
    {
        root = m_dir.path() + QLatin1Char('/');
        library = root + QStringLiteral("library/");
        collection = root + QStringLiteral("collection/");
        uiImages = collection + QStringLiteral("ui_images/");
        QDir().mkpath(collection);
        controller.imagesFolder = uiImages;
        controller.libraryFolder = library;
    }

    // Categories in no order of case, three kinds of the generic one with its loose files, a
    // category of each label rule, and a file beside the categories. Each picture has a size
    // of its own (given in its name's order here) so that a test can tell which one it shows.
    void writeLibrary()
    {
        const QList<QPair<QString, QSize>> pictures = {
            {"generic/panel_items/b.png", {20, 20}},       {"generic/panel_items/A.png", {21, 21}},
            {"generic/panel_items/c.png", {22, 22}},       {"generic/bg_mask/back.png", {40, 30}},
            {"generic/panel_picture/shelf.png", {60, 40}}, {"generic/loose.png", {10, 10}},
            {"book/panel_items/x.png", {23, 23}},          {"wine/panel_items/glass.png", {24, 24}},
            {"Zebra_stuff/panel_items/z.png", {25, 25}},
        };
        for (const auto &picture : pictures)
            PictureFiles::write(library + picture.first, picture.second, QColor(40, 90, 160));
        PictureFiles::writeBytes(library + QStringLiteral("readme.txt"), "not a category");
    }

    QString path(const QString &relative) const { return root + relative; }
    QSize imageSize(const QString &path) const { return QImage(path).size(); }
    QStringList uiImageFiles() const
    {
        return QDir(uiImages).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

private:
    QTemporaryDir m_dir;

public:
    QString root;
    QString library;
    QString collection;
    QString uiImages;
    TestController controller;
};

#endif // IMAGELIBRARYFIXTURE_H
