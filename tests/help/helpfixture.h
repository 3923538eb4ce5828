#ifndef HELPFIXTURE_H
#define HELPFIXTURE_H

#include "applicationsettings.h"
#include "bwlocalization.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A small manual built by the toolkit's help generator: an English and a French help file
// (filters "tarvisk en" and "tarvisk fr") and their collection "manual.qhc". Contents:
//   Welcome (index.html)
//   Parent (parent.html)
//     First child (child1.html), Second child (child2.html)
//   Notes (no page)
//     Lonely (lonely.html)
// The keyword "topic" leads to both children; the help files also hold a picture, an empty
// text, a PDF document, a ZIP archive and a shell script.
class HelpFixture
{
public:
    // Builds the collection in its own temporary folder; false (with the reason) on failure.
    bool build(QString *error, const QString &folder = QString())
    {
        m_folder = folder.isEmpty() ? m_temp.path() : folder;
        QDir().mkpath(m_folder);
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
            if (!writeLanguage(language, error))
                return false;
        }
        if (!writeReference(error))
            return false;
        write(QStringLiteral("manual.qhcp"), QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                               "<QHelpCollectionProject version=\"1.0\">\n"
                                                               "  <docFiles><register>\n"
                                                               "    <file>manual_en.qch</file>\n"
                                                               "    <file>manual_fr.qch</file>\n"
                                                               "    <file>reference.qch</file>\n"
                                                               "  </register></docFiles>\n"
                                                               "</QHelpCollectionProject>\n"));
        return run({QStringLiteral("manual.qhcp"), QStringLiteral("-o"), QStringLiteral("manual.qhc")}, error);
    }

    QString folder() const { return m_folder; }
    QString collectionFile() const { return m_folder + QStringLiteral("/manual.qhc"); }
    static QUrl page(const QString &name, const QString &language = QStringLiteral("en"))
    {
        return QUrl(QStringLiteral("qthelp://tarvisk.manual.%1/doc/%2").arg(language, name));
    }

    // Catalogues of the interface languages, so that the program can switch to them.
    static bool loadLanguages(const QString &folder, const QStringList &codes)
    {
        const QString catalogue =
            ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("languages/tarvisk_en.qm");
        for (const QString &code : codes) {
            const QString target = folder + QStringLiteral("/tarvisk_%1.qm").arg(code);
            if (!QFile::exists(target) && !QFile::copy(catalogue, target))
                return false;
        }
        BwLocalization::setAvailableLanguages(codes);
        return BwLocalization::loadTranslators({folder}, {QStringLiteral("tarvisk")});
    }

private:
    static QByteArray html(const QString &title, const QString &body)
    {
        return QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>%2</body></html>")
            .arg(title, body)
            .toUtf8();
    }

    void write(const QString &name, const QByteArray &data)
    {
        QFile file(m_folder + QLatin1Char('/') + name);
        QDir().mkpath(QFileInfo(file).path());
        if (file.open(QIODevice::WriteOnly))
            file.write(data);
    }

    bool writeLanguage(const QString &language, QString *error)
    {
        const QString dir = QStringLiteral("src_") + language + QLatin1Char('/');
        const bool fr = language == QLatin1String("fr");
        const QString up = QStringLiteral("<p><a href=\"helpwindow:parent\"><img src=\"up.png\"/></a> Up</p>");
        write(dir + QStringLiteral("index.html"),
              html(fr ? QStringLiteral("Bienvenue") : QStringLiteral("Welcome"),
                   QStringLiteral("<p>Start <a href=\"child1.html\">here</a>, <a href=\"https://example.org/\">web</a>,"
                                  " <a href=\"mailto:someone@example.org\">mail</a>, <a href=\"doc.pdf\">pdf</a>,"
                                  " <a href=\"archive.zip\">zip</a>, <a href=\"script.sh\">script</a>.</p>") +
                       up));
        write(dir + QStringLiteral("parent.html"), html(QStringLiteral("Parent"), up));
        write(dir + QStringLiteral("child1.html"),
              html(QStringLiteral("First child"),
                   QStringLiteral("<p>Ab one, then Ab two.</p><p><a name=\"anchor\">Anchor</a></p>") + up +
                       QStringLiteral("<p><img src=\"image.png\"/></p>")));
        write(dir + QStringLiteral("child2.html"), html(QStringLiteral("Second child"), up));
        write(dir + QStringLiteral("lonely.html"), html(QStringLiteral("Lonely"), up));
        write(dir + QStringLiteral("empty.txt"), QByteArray());
        write(dir + QStringLiteral("doc.pdf"), QByteArrayLiteral("%PDF-1.4 pretend"));
        write(dir + QStringLiteral("archive.zip"), QByteArrayLiteral("PK\x03\x04 pretend"));
        write(dir + QStringLiteral("script.sh"), QByteArrayLiteral("#!/bin/sh\necho run\n"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(m_folder + QLatin1Char('/') + dir + QStringLiteral("image.png"));
        QImage arrow(16, 16, QImage::Format_RGB32);
        arrow.fill(Qt::blue);
        arrow.save(m_folder + QLatin1Char('/') + dir + QStringLiteral("up.png"));
        const QString project =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<QtHelpProject version=\"1.0\">\n"
                           "  <namespace>tarvisk.manual.%1</namespace>\n"
                           "  <virtualFolder>doc</virtualFolder>\n"
                           "  <customFilter name=\"tarvisk %1\"><filterAttribute>%1</filterAttribute></customFilter>\n"
                           "  <filterSection>\n"
                           "    <filterAttribute>%1</filterAttribute>\n"
                           "    <toc>\n"
                           "      <section title=\"%2\" ref=\"index.html\"/>\n"
                           "      <section title=\"Parent\" ref=\"parent.html\">\n"
                           "        <section title=\"First child\" ref=\"child1.html\"/>\n"
                           "        <section title=\"Second child\" ref=\"child2.html\"/>\n"
                           "      </section>\n"
                           "      <section title=\"Notes\">\n"
                           "        <section title=\"Lonely\" ref=\"lonely.html\"/>\n"
                           "      </section>\n"
                           "    </toc>\n"
                           "    <keywords>\n"
                           "      <keyword name=\"topic\" ref=\"child1.html\"/>\n"
                           "      <keyword name=\"topic\" ref=\"child2.html\"/>\n"
                           "      <keyword name=\"welcome\" ref=\"index.html\"/>\n"
                           "    </keywords>\n"
                           "    <files>\n"
                           "      <file>*.html</file><file>*.png</file><file>empty.txt</file>\n"
                           "      <file>doc.pdf</file><file>archive.zip</file><file>script.sh</file>\n"
                           "    </files>\n"
                           "  </filterSection>\n"
                           "</QtHelpProject>\n")
                .arg(language, fr ? QStringLiteral("Bienvenue") : QStringLiteral("Welcome"));
        write(dir + QStringLiteral("manual.qhp"), project.toUtf8());
        return run(
            {dir + QStringLiteral("manual.qhp"), QStringLiteral("-o"), QStringLiteral("manual_%1.qch").arg(language)},
            error);
    }

    // A help file named like the toolkit's reference documentation, its pages under "qdoc".
    bool writeReference(QString *error)
    {
        write(QStringLiteral("src_ref/refpage.html"), html(QStringLiteral("Reference page"), QString()));
        write(QStringLiteral("src_ref/reference.qhp"),
              QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<QtHelpProject version=\"1.0\">\n"
                                "  <namespace>org.qt-project.fixture.5150</namespace>\n"
                                "  <virtualFolder>qdoc</virtualFolder>\n"
                                "  <filterSection>\n"
                                "    <toc><section title=\"Reference\" ref=\"refpage.html\"/></toc>\n"
                                "    <files><file>refpage.html</file></files>\n"
                                "  </filterSection>\n"
                                "</QtHelpProject>\n"));
        return run({QStringLiteral("src_ref/reference.qhp"), QStringLiteral("-o"), QStringLiteral("reference.qch")},
                   error);
    }

    bool run(const QStringList &arguments, QString *error)
    {
        QProcess generator;
        generator.setWorkingDirectory(m_folder);
        generator.setProcessChannelMode(QProcess::MergedChannels);
        const QString program = QStandardPaths::findExecutable(QStringLiteral("qhelpgenerator"));
        generator.start(program.isEmpty() ? QStringLiteral("/usr/lib/qt5/bin/qhelpgenerator") : program, arguments);
        if (!generator.waitForFinished(60000) || generator.exitStatus() != QProcess::NormalExit ||
            generator.exitCode() != 0) {
            *error = QString::fromLocal8Bit(generator.readAll()) + generator.errorString();
            return false;
        }
        return true;
    }

    QTemporaryDir m_temp;
    QString m_folder;
};

#endif // HELPFIXTURE_H
