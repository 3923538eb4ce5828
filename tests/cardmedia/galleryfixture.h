/*
 * Sets up one media gallery on a card for the tests, from a collection and its controller up to
 * the field widget that carries the gallery. A test constructs the struct, makes source files with
 * writePicture() or writeFile(), hands the returned paths to add() and then looks at the widget or
 * at the gallery's folder. The sources lie in a temporary folder of their own, so a test can
 * remove or change one without touching what the gallery stored.
 */
#ifndef GALLERYFIXTURE_H
#define GALLERYFIXTURE_H

#include "cardhost.h"
#include "fieldstringwidget.h"
#include "imagegalleryscrollarea.h"
#include "imagegallerysliderwidget.h"
#include "mediagallerywidget.h"
#include "testcollection.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A record of a "books" collection shown on a card, with the gallery of its field widget.
struct GalleryFixture {
    // The controller takes the collection's factory, so the collection is declared first: members
    // are built in this order and destroyed in reverse.
    TestCollection collection;
    TestController proxy{collection.factory()};
    CardHost card;
    FieldStringWidget *owner = nullptr;
    MediaGalleryWidget *gallery = nullptr;
    QTemporaryDir outside;

    explicit GalleryFixture(int type = 1, bool edit = true)
    {
        collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
        card.snapshot().setTableName(QStringLiteral("books"));
        card.snapshot().setId(7);
        owner = new FieldStringWidget(&card);
        owner->setGuiProxy(&proxy);
        owner->setCard(&card);
        owner->setEditMode(edit);
        gallery = new MediaGalleryWidget(owner, owner);
        gallery->setGalleryType(type);
        gallery->setGeometry(0, 0, 640, 120);
        owner->setGeometry(0, 0, 640, 120);
        card.resize(640, 120);
        card.show();
        gallery->show();
        gallery->setReadOnly(!edit);
        // Comes last, so that the listing sees the record, the type and the mode set above.
        gallery->refresh();
    }

    QString folder() const { return gallery->mediaFolder(); }

    // Adds the files and waits until the worker has written them.
    bool add(const QStringList &files, int mode = MediaGalleryWidget::CopyMode)
    {
        QSignalSpy done(gallery, &MediaGalleryWidget::importFinished);
        gallery->addMediaFiles(files, mode);
        // Nothing queued (every file refused) finishes nothing.
        if (done.isEmpty())
            done.wait(gallery->isImporting() ? 20000 : 300);
        // True means only that no import is still running. It also comes back when every file was
        // refused, so a test checks the entries too.
        return !gallery->isImporting();
    }

    QStringList stored() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    QString writePicture(const QString &name, const QSize &size, const char *format)
    {
        if (QByteArray(format) == "GIF")
            return writeFile(name, gifBytes(size));
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        const QString path = outside.path() + QLatin1Char('/') + name;
        return image.save(path, format) ? path : QString();
    }
    // Qt reads GIF but does not write it: a plain one-colour picture, every pixel a literal
    // code and a clear code after each pair, so that the code width stays 3 bits.
    static QByteArray gifBytes(const QSize &size)
    {
        QByteArray out("GIF89a");
        const auto le16 = [&out](int v) {
            out.append(char(v & 0xff));
            out.append(char((v >> 8) & 0xff));
        };
        le16(size.width());
        le16(size.height());
        out.append(char(0x81)).append(char(0)).append(char(0));
        const char palette[12] = {0, 0, 0, char(200), 80, 40, char(255), char(255), char(255), 0, 0, char(255)};
        out.append(palette, 12);
        out.append(',');
        le16(0);
        le16(0);
        le16(size.width());
        le16(size.height());
        out.append(char(0)).append(char(2));
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        const auto code = [&](int value) {
            // Codes are packed from the low bit up. A single pixel gives 4, 1, 5: 4 + (1 << 3) +
            // (5 << 6) = 332, written as the bytes 0x4C and 0x01, the second by the flush after
            // the loop.
            bits |= quint32(value) << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xff));
                bits >>= 8;
                count -= 8;
            }
        };
        code(4);
        const qint64 pixels = qint64(size.width()) * size.height();
        for (qint64 i = 0; i < pixels; ++i) {
            code(1);
            if (i % 2 == 1)
                code(4);
        }
        code(5);
        if (count > 0)
            data.append(char(bits & 0xff));
        // GIF data goes in blocks of at most 255 bytes, each led by its length; a zero length ends
        // them.
        for (int p = 0; p < data.size(); p += 255) {
            const int n = qMin(255, int(data.size()) - p);
            out.append(char(n)).append(data.mid(p, n));
        }
        out.append(char(0)).append(';');
        return out;
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = outside.path() + QLatin1Char('/') + name;
        QFile file(path);
        // Opening for writing empties an existing file, so a second call with the same name
        // replaces the content. A failure returns an empty path.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }
};

#endif // GALLERYFIXTURE_H
