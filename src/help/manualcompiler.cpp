/*
 * Reads a language folder of HTML pages into one string of manual markup and supplies the text and
 * naming helpers with which the build turns it into help pages. The constructor passes each page
 * through extractMarkup() and appends it to the content, and indexes the pictures by file name.
 * From then on a build works on these two and does not read the pages again. The name and version
 * overrides and the generator's time bounds are shared by all compilers of the process, so
 * changing them affects every later build.
 */
#include "manualcompiler.h"

#include "filesystemutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegExp>
#include <QTextDocument>

namespace manualtext
{
// The two overrides count only together: applicationShortName() ignores them as soon as one is
// empty.
QString nameOverride;
QString versionOverride;
// Milliseconds, taken from setGeneratorBounds() without any check and read by compile() through
// the getters.
int startBound = 30000;
int finishBound = 30000;

const QString manualBaseName = QStringLiteral("manual");

// A zero byte ends the text: it and all that follows are dropped before the UTF-8 is decoded.
QString readUtf8UpToZero(QFile &file)
{
    QByteArray bytes = file.readAll();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

// Replaces each match of a minimal, case-insensitive pattern by what a rich-text document
// shows of it: escaped markup typed in an HTML editor comes back as markup.
void decodeEscaped(QString &text, const QString &pattern, QTextDocument &document)
{
    QRegExp rx(pattern, Qt::CaseInsensitive);
    rx.setMinimal(true);
    int position = 0;
    while ((position = rx.indexIn(text, position)) >= 0) {
        // The 34 characters of "&lt;keyword name=&quot;a&quot;&gt;" come back as the 18 of
        // <keyword name="a">. Real tags inside the match, such as bold marks, vanish because only
        // the plain text is kept.
        document.setHtml(rx.cap(0));
        const QString plain = document.toPlainText();
        text.replace(position, rx.matchedLength(), plain);
        // Steps over the decoded text by its new length, not the matched one, so the search
        // neither rereads it nor jumps over what follows.
        position += plain.length();
    }
}

} // namespace manualtext

using namespace manualtext;

// The contents file lies beside the language folders: for "/man/en" the cleaned path is
// "/man/manual.toc".
ManualCompiler::ManualCompiler(const QString &sourcePath, const QString &collectionPath, const QString &generatorPath,
                               const QString &outputPath)
    : mSourcePath(sourcePath)
    , mCollectionPath(collectionPath)
    , mTocPath(QDir::cleanPath(QStringLiteral("%1/../%2.toc").arg(sourcePath, manualtext::manualBaseName)))
    , mGeneratorPath(generatorPath)
    , mOutputPath(outputPath)
{
    const QStringList htmlNameFilters{QStringLiteral("*.html")};
    for (const QFileInfo &info : FileSystemUtil::findFiles(mSourcePath, htmlNameFilters, true)) {
        QFile file(info.absoluteFilePath());
        // A page that cannot be opened is left out without a warning, and the others are still
        // read.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        mContent += extractMarkup(readUtf8UpToZero(file)) + QLatin1Char('\n');
        letEventsThrough();
    }
    QStringList imageFilters;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        imageFilters << QStringLiteral("*.%1").arg(QString::fromUtf8(format));
    // The file name alone is the key, so of two pictures with the same name in different
    // subfolders the one found last is kept.
    for (const QFileInfo &info : FileSystemUtil::findFiles(mSourcePath, imageFilters, true))
        mImages.insert(info.fileName(), info.absoluteFilePath());
}

void ManualCompiler::letEventsThrough()
{
    static QElapsedTimer since;
    // At most one round of events every 20 ms, however often the build calls this. The timer is
    // static, so all compilers share it; the first call finds it invalid and goes through.
    if (since.isValid() && since.elapsed() < 20)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Started after the events were handled, so the time they took does not count towards the next
    // 20 ms.
    since.start();
}

void ManualCompiler::setGeneratorBounds(int startMs, int finishMs)
{
    startBound = startMs;
    finishBound = finishMs;
}

int ManualCompiler::generatorStartBound()
{
    return startBound;
}

int ManualCompiler::generatorFinishBound()
{
    return finishBound;
}

QString ManualCompiler::systemHelpGenerator()
{
    return QDir(QLibraryInfo::location(QLibraryInfo::BinariesPath)).absoluteFilePath(QStringLiteral("qhelpgenerator"));
}

QString ManualCompiler::helpFilePath() const
{
    return QDir::cleanPath(QStringLiteral("%1/%2.qch").arg(mCollectionPath, manualtext::manualBaseName));
}

// Both slashes are refused on every platform, and ".." anywhere in the name, so "a..b" fails too.
// generatePage() applies this to page names and to picture names.
bool ManualCompiler::isSafeFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

// generatePage() fills the placeholders; "$$title" stands both in the head and in the visible
// header. The style sheet and "up.png" are named without a folder, so they must lie beside the
// pages, where copyRequiredFiles() puts them.
QString ManualCompiler::pageTemplate()
{
    // No script: the "up" control is a link to the address the help window keeps for its parent
    // topic, and the window removes it from pages that have none.
    static const QString page = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
        "<html>\n<head>\n"
        "<meta http-equiv=\"content-type\" content=\"text/html; charset=$$charset\">\n"
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"documentation.css\">\n"
        "<title>$$title</title>\n"
        "</head>\n<body>\n"
        "<div class=\"doc-header\"><div class=\"doc-icon title\">$$title</div></div>\n"
        "<div id=\"parentNodeDiv\" name=\"parentNodeDiv\"><a href=\"helpwindow:parent\">"
        "<img src=\"up.png\" alt=\"Up\"></a></div>\n"
        "<table class=\"doc-table\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
        "width=\"98%\">\n<tr><td>\n$$body\n</td></tr>\n</table>\n"
        "</body>\n</html>\n");
    return page;
}

// Collects the attributes in double quotes, and the text between the tags under "ContentData":
// <rubrique alias="setup">Setup</rubrique> gives alias "setup" and ContentData "Setup". Attributes
// with an empty value are not recorded, and an element without an end tag, such as a keyword, gets
// no ContentData.
QHash<QString, QString> ManualCompiler::parseAttributes(const QString &element)
{
    QHash<QString, QString> map;
    QRegExp attribute(QStringLiteral("((\\w+)=\"([^\"]+)\")+"), Qt::CaseSensitive);
    int position = 0;
    while ((position = attribute.indexIn(element, position)) >= 0) {
        map.insert(attribute.cap(2).trimmed(), attribute.cap(3).trimmed());
        position += attribute.matchedLength() + 1;
    }
    // The tag name runs from after "<" to the first blank: in "<rubrique alias=..." the blank is
    // at 9, so 8 characters are taken from position 1. Without a blank, -1 takes all the rest.
    const int blank = element.indexOf(QLatin1Char(' '));
    const QString name = element.mid(1, blank < 0 ? -1 : blank - 1);
    QRegExp inner(QStringLiteral("(<%1.*>(.*)</%1>)").arg(name), Qt::CaseSensitive);
    if (inner.indexIn(element) >= 0)
        map.insert(QStringLiteral("ContentData"), inner.cap(2).trimmed());
    return map;
}

// Walks through the tags with one counter per tag name, up for a start tag and down for an end
// tag. An end tag that takes its counter below zero has no start tag before it and is cut out at
// once: "</b>x" becomes "x".
QString ManualCompiler::balanceTags(const QString &html)
{
    static const QStringList selfClosingTags{QStringLiteral("img"), QStringLiteral("br"), QStringLiteral("hr")};
    QString text = html.trimmed();
    QRegExp tagRx(QStringLiteral("<\\w+|</\\w+"), Qt::CaseSensitive);
    QHash<QString, int> balance;
    QHash<QString, QList<int>> positions;
    QStringList order;
    int position = 0;
    while ((position = tagRx.indexIn(text, position)) >= 0) {
        const QString tag = tagRx.cap(0).toLower();
        const bool closing = tag.contains(QLatin1Char('/'));
        QString name = tag;
        name.remove(QLatin1Char('<')).remove(QLatin1Char('/'));
        // These elements have no end tag, so counting them would make each look unclosed.
        if (selfClosingTags.contains(name)) {
            position += tagRx.matchedLength();
            continue;
        }
        if (!balance.contains(name))
            order << name;
        int &count = balance[name];
        count += closing ? -1 : 1;
        positions[name].append(position);
        if (count >= 0) {
            position += tagRx.matchedLength();
            continue;
        }
        const int end = text.indexOf(QLatin1Char('>'), position);
        if (end < 0) {
            position += tagRx.matchedLength();
            continue;
        }
        // The position stays where it is, because the text after the cut moves up to it. Offsets
        // recorded earlier lie before the cut and remain valid.
        text.remove(position, end - position + 1);
        // Takes back the count of the removed tag, so that the next start tag of this name begins
        // from zero again.
        ++count;
        positions[name].removeLast();
    }
    QList<int> removals;
    for (const QString &name : order) {
        const QList<int> &list = positions.value(name);
        for (int i = 0; i < balance.value(name) && i < list.size(); ++i)
            removals << list.at(list.size() - 1 - i);
    }
    // Cut from the end towards the start: a cut moves only the text behind it, so the smaller
    // offsets still to come stay right.
    std::sort(removals.begin(), removals.end(), std::greater<int>());
    for (int at : removals) {
        const int end = text.indexOf(QLatin1Char('>'), at);
        if (end >= 0)
            text.remove(at, end - at + 1);
    }
    return text;
}

QString ManualCompiler::extractMarkup(const QString &html)
{
    QString text = html;
    QTextDocument document;
    // Decoding comes first because generatePage() looks for real tags, and these two elements are
    // typed in the editor as escaped text.
    decodeEscaped(text, QStringLiteral("&lt;\\s*rubrique\\s.*rubrique&gt;"), document);
    decodeEscaped(text, QStringLiteral("&lt;\\s*keyword\\s.*&gt;"), document);

    QRegExp imgRx(QStringLiteral("<\\s*img\\s.*src=\"([^\"]+)\"(?:\\s[^>]+)?>"), Qt::CaseInsensitive);
    imgRx.setMinimal(true);
    int position = 0;
    while ((position = imgRx.indexIn(text, position)) >= 0) {
        QString tag = imgRx.cap(0);
        tag.replace(QStringLiteral("src="), QStringLiteral("alias="), Qt::CaseInsensitive);
        tag.replace(QStringLiteral("<img"), QStringLiteral("<image"), Qt::CaseInsensitive);
        // First "/>" becomes ">", then ">" becomes "/>", so both spellings end up closed once:
        // <img src="a.png"> gives <image alias="a.png"/>, and a tag that already ended in "/>"
        // does not get a second slash.
        tag.replace(QStringLiteral("/>"), QStringLiteral(">"));
        tag.replace(QStringLiteral(">"), QStringLiteral("/>"));
        text.replace(position, imgRx.matchedLength(), tag);
        position += tag.length();
    }
    // generatePage() looks for link and image elements with an alias and turns them back into a
    // and img elements, with the addresses and file names worked out.
    text.replace(QStringLiteral("<a "), QStringLiteral("<link "), Qt::CaseInsensitive);
    text.replace(QStringLiteral("href="), QStringLiteral("alias="), Qt::CaseInsensitive);
    text.replace(QStringLiteral("</a>"), QStringLiteral("</link>"), Qt::CaseInsensitive);

    QRegExp bodyStart(QStringLiteral("<\\s*body(?:\\b[^>]+)?>"), Qt::CaseInsensitive);
    bodyStart.setMinimal(true);
    const int startMatch = bodyStart.indexIn(text);
    // Without a body tag the text is taken from its beginning. Without an end tag behind the
    // start, the whole text is returned, head included.
    const int start = startMatch < 0 ? 0 : startMatch + bodyStart.matchedLength();
    QRegExp bodyEnd(QStringLiteral("<\\s*/\\s*body\\s*>"), Qt::CaseInsensitive);
    const int end = bodyEnd.lastIndexIn(text);
    if (end > start)
        return text.mid(start, end - start);
    return text;
}

// An entry without locales belongs to every language. An entry for other languages goes with
// everything below it, while the children of a kept entry are tested on their own.
void ManualCompiler::filterLocales(QDomNode &parent, const QString &locale)
{
    QDomNode child = parent.lastChild();
    while (!child.isNull()) {
        // Fetched before the child may be removed, since a removed node no longer has siblings to
        // go on from.
        QDomNode previous = child.previousSibling();
        const QStringList locales =
            child.toElement().attribute(QStringLiteral("locales")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (locales.isEmpty() || locales.contains(locale)) {
            if (child.hasChildNodes())
                filterLocales(child, locale);
        } else {
            parent.removeChild(child);
        }
        child = previous;
    }
}

// Adds the titles of "manual_keys.toc" in the language folder, one "key=title" per line. The file
// is optional: a missing one is a success, one that cannot be opened is a failure. A line that
// does not split into exactly two parts is skipped, and a key already in mTitles gets the new
// title.
bool ManualCompiler::loadTocKeys()
{
    const QString keyFile = QFileInfo(mTocPath).fileName().replace(QStringLiteral(".toc"), QStringLiteral("_keys.toc"));
    QFile file(QStringLiteral("%1/%2").arg(mSourcePath, keyFile));
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QString &line : readUtf8UpToZero(file).split(QLatin1Char('\n'))) {
        const QStringList parts = line.trimmed().split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.size() == 2)
            mTitles.insert(parts.at(0), parts.at(1));
    }
    return true;
}

// The folder name is the language code, compared letter for letter with the locales of the
// contents.
QString ManualCompiler::language() const
{
    return QDir(mSourcePath).dirName();
}

QPair<QString, QString> ManualCompiler::applicationShortName()
{
    if (!nameOverride.isEmpty() && !versionOverride.isEmpty())
        return qMakePair(nameOverride, versionOverride);
    const QString application = QCoreApplication::applicationName();
    // Finds the first run of word characters and a number only if it follows directly after
    // blanks: "my-app 2" gives "my" with no version, so "1.0" is used. The version is captured
    // with its leading blanks, hence the trimming at the end.
    QRegExp pattern(QStringLiteral("(\\w+)(\\s+[\\.\\d]+)?"));
    QString name;
    QString version;
    if (pattern.indexIn(application, 0) >= 0) {
        name = pattern.cap(1);
        version = pattern.cap(2);
    }
    if (name.isEmpty())
        name = application;
    if (version.isEmpty())
        version = QStringLiteral("1.0");
    return qMakePair(name.trimmed().toLower(), version.trimmed().toLower());
}

// Passing an empty name or version brings back the values taken from the application name.
void ManualCompiler::setApplicationShortName(const QString &name, const QString &version)
{
    nameOverride = name.toLower();
    versionOverride = version.toLower();
}

QString ManualCompiler::applicationNameOverride()
{
    return nameOverride;
}

QString ManualCompiler::applicationVersionOverride()
{
    return versionOverride;
}

// An empty alias stays empty instead of becoming ".html", so callers can still see that there is
// no page.
QString ManualCompiler::pageForAlias(const QString &alias)
{
    if (alias.startsWith(QLatin1String("http")))
        return alias;
    if (alias.isEmpty())
        return QString();
    if (!alias.contains(QLatin1Char('#')))
        return alias + QStringLiteral(".html");
    const QStringList parts = alias.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    return QStringLiteral("%1.html#%2").arg(parts.value(0), parts.value(1));
}

// generateVirtualPages() needs this way back, because generatePage() applies pageForAlias() to
// each link it writes.
QString ManualCompiler::aliasForPage(const QString &page)
{
    QString alias = page;
    return alias.remove(QStringLiteral(".html"));
}
