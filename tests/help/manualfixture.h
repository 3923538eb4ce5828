#ifndef MANUALFIXTURE_H
#define MANUALFIXTURE_H

// A small manual source folder: the root's contents, project template, style sheet and
// pictures, and "en" and "fr" pages written as an HTML editor stores typed markup.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

class ManualFixture
{
public:
    ManualFixture()
    {
        write("manual.toc", "#intro\n\t*basics |\n\t\t#child\n\t#french | fr\n");
        write("manual.qhp", projectTemplate());
        write("documentation.css", "body { color: #222222; }\n");
        for (const char *name : {"header.png", "headerright.png", "up.png"})
            picture(name);
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
            const QByteArray l = language.toUtf8();
            page(l + "/intro.html", "intro", "Intro " + l, "Start;Welcome",
                 "<p>See <a href=\"child#part\">the child</a>.</p><p><img src=\"img/photo.png\" alt=\"\"></p>");
            page(l + "/sub/child.html", "child", "Child " + l, "Child", "<p><a name=\"part\">Part</a> text.</p>");
            write(l + "/manual_keys.toc", "basics=Basics " + l + "\ninternal_links=Links " + l + ":\n");
            picture(l + "/img/photo.png");
        }
        page("fr/french.html", "french", "Seulement en français", "Français", "<p>Texte.</p>");
    }

    QString root() const { return m_dir.path() + QLatin1Char('/'); }

    // A page source: header and keywords escaped in the first paragraph, then the body.
    void page(const QByteArray &file, const QByteArray &alias, const QByteArray &title, const QByteArray &keywords,
              const QByteArray &body)
    {
        write(file, "<html><head><meta charset=\"utf-8\"><title>x</title></head><body>\n<p>&lt;rubrique alias=&quot;" +
                        alias + "&quot;&gt;" + title + "&lt;/rubrique&gt;<br>\n&lt;keyword name=&quot;" + keywords +
                        "&quot;&gt;<br>\n</p>\n" + body + "\n</body></html>\n");
    }

    bool write(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = root() + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    void picture(const QString &relative) const
    {
        QDir().mkpath(QFileInfo(root() + relative).absolutePath());
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        image.save(root() + relative);
    }

    static QByteArray projectTemplate()
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n"
               "<namespace>$$APP_NAME.manual.$$LOCALE</namespace>\n<virtualFolder>doc</virtualFolder>\n"
               "<customFilter name=\"$$APP_NAME $$LOCALE\"><filterAttribute>$$LOCALE</filterAttribute>"
               "</customFilter>\n<filterSection><filterAttribute>$$LOCALE</filterAttribute>\n"
               "<toc>\n$$SECTIONS\n</toc>\n<keywords>\n$$KEYWORDS\n</keywords>\n<files>\n$$FILES\n</files>\n"
               "</filterSection>\n</QtHelpProject>\n";
    }

private:
    QTemporaryDir m_dir;
};

#endif // MANUALFIXTURE_H
