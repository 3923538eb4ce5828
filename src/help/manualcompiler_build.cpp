// The manual compiler's build: pages from markup blocks, the contents and their link pages,
// the help project and the generator run.
#include "manualcompiler.h"

#include "filesystemutil.h"
#include "helpgeneratorrun.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegExp>

namespace manualbuild
{
// The patterns that recognise the manual's markup; "minimal" ones stop at the first end.
QRegExp minimalRx(const QString &pattern, Qt::CaseSensitivity sensitivity)
{
    QRegExp rx(pattern, sensitivity);
    rx.setMinimal(true);
    return rx;
}

// In QRegExp the dot matches line breaks too, so a title may run over several lines.
// generatePage() and compile() search with copies of these patterns, because a QRegExp remembers
// the captures of its last match.
const QRegExp rubriqueRx = minimalRx(QStringLiteral("<\\s*rubrique\\s.*<\\s*/\\s*rubrique\\s*>"), Qt::CaseInsensitive);
const QRegExp keywordRx = minimalRx(QStringLiteral("<\\s*keyword\\s[^>]+>"), Qt::CaseInsensitive);
const QRegExp imageRx = minimalRx(QStringLiteral("<\\s*image.*alias=\"([^\"]+)\"(?:[^>]+)?>"), Qt::CaseInsensitive);
const QRegExp srcRx = minimalRx(QStringLiteral("src=\"([^\"]+)\""), Qt::CaseSensitive);
const QRegExp linkRx =
    minimalRx(QStringLiteral("<\\s*link.*alias=\"([^\"]+)\"(?:[^>]+)?>(.+)<\\s*/\\s*link\\s*>"), Qt::CaseInsensitive);
// Takes everything from "@@" to the end of the line; the second capture is the text without the
// marks.
const QRegExp commentRx(QStringLiteral("(@@([^\\n]+)?)"), Qt::CaseSensitive);
const QRegExp aliasRx = minimalRx(QStringLiteral("\\balias=\"([^\"]+)\""), Qt::CaseInsensitive);
const QRegExp brRx(QStringLiteral("<\\s*br(?:[^>]+)?>"), Qt::CaseSensitive);

const QString manualBaseName = QStringLiteral("manual");
// Must be the same key under which parseAttributes() stores the text between the tags.
const QString contentKey = QStringLiteral("ContentData");

QString fileLine(const QString &name)
{
    return QStringLiteral("<file>%1</file>").arg(name.toHtmlEscaped());
}

// The temporary QDebug writes into the text at the latest when it is destroyed at the end of its
// statement, so the text is complete when returned.
QString mapText(const QHash<QString, QString> &map)
{
    QString text;
    QDebug(&text).nospace() << map;
    return text;
}

// Trimming can also shorten the front of the body, so offsets found before the call should not be
// relied on afterwards.
void takeOut(QString &body, int position, int length)
{
    body.remove(position, length);
    body = body.trimmed();
}

// Only leading tabs count; indentation by spaces leaves an entry at depth 0.
int depthOf(const QString &line)
{
    int depth = 0;
    while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
        ++depth;
    return depth;
}

} // namespace manualbuild

using namespace manualbuild;

// Turns one block into an HTML page in steps that build on each other: title, keywords, line
// breaks, pictures, links, comments, then tag balance and writing. It fails without a rubrique,
// when a picture is missing or when the page cannot be written. What it added to the titles,
// keywords and files before a failure stays there until compile() clears them. Both compile() and
// generateVirtualPages() call it.
bool ManualCompiler::generatePage(const QString &block)
{
    QString body = block;
    QRegExp rubrique = rubriqueRx;
    const int at = rubrique.indexIn(body);
    if (at < 0) {
        qWarning().noquote() << "Can't find rubrique in \n" << block;
        return false;
    }
    const QHash<QString, QString> rubriqueMap = parseAttributes(rubrique.cap(0));
    takeOut(body, at, rubrique.matchedLength());
    const QString alias = rubriqueMap.value(QStringLiteral("alias"));
    const QString page = pageForAlias(alias);
    if (!rubriqueMap.isEmpty()) {
        // buildSections() later looks up this alias to decide whether a line of the contents has a
        // page of its own.
        mTitles.insert(alias, rubriqueMap.value(contentKey));
        mFiles << fileLine(page);
    }

    QRegExp keyword = keywordRx;
    QHash<QString, QString> keywordMap;
    int lastKeyword = -1;
    int position;
    // Searches from the start each time, since the keyword just found has been taken out. A name
    // of "Proxy;Port" adds two index entries, "proxy" and "port", both leading to this page.
    while ((position = keyword.indexIn(body)) >= 0) {
        lastKeyword = position;
        keywordMap = parseAttributes(keyword.cap(0));
        takeOut(body, position, keyword.matchedLength());
        if (rubriqueMap.isEmpty())
            continue;
        for (const QString &name :
             keywordMap.value(QStringLiteral("name")).toLower().split(QLatin1Char(';'), Qt::SkipEmptyParts))
            mKeywords
                << QStringLiteral("<keyword name=\"%1\" ref=\"%2\" />").arg(name.toHtmlEscaped(), page.toHtmlEscaped());
    }

    QRegExp br = brRx;
    // The keywords are gone, but the line breaks typed after them remain. All breaks up to and
    // including the first one at or after the last keyword's place are removed: with that place at
    // 0, "<br /><br />Text" becomes "<br />Text".
    if (lastKeyword >= 0) {
        const int first = br.indexIn(body, lastKeyword);
        if (first >= 0) {
            const int end = first + br.matchedLength();
            QString head = body.left(end);
            head.remove(br);
            body = head + body.mid(end);
        }
    }
    // The last break of the page is dropped as well, whether or not there were keywords. On a page
    // made by generateVirtualPages() this is the one after the last link.
    const int lastBreak = br.lastIndexIn(body);
    if (lastBreak >= 0)
        body.remove(lastBreak, br.matchedLength());

    QRegExp image = imageRx;
    // Each search starts after the last replaced tag: a tag the replacement cannot rewrite
    // ("< image") is left as it stands instead of being found again.
    position = 0;
    while ((position = image.indexIn(body, position)) >= 0) {
        // Folders in the address are dropped, because pictures are copied next to the pages; the
        // src attribute is cut down to the bare name in the same way.
        const QString imageName = QFileInfo(image.cap(1)).fileName();
        QString tag = image.cap(0);
        tag.replace(QStringLiteral("<image "), QStringLiteral("<img "), Qt::CaseInsensitive);
        tag.replace(QStringLiteral("alias="), QStringLiteral("src="), Qt::CaseInsensitive);
        QRegExp src = srcRx;
        const int srcAt = src.indexIn(tag);
        if (srcAt >= 0)
            tag.replace(srcAt, src.matchedLength(),
                        QStringLiteral("src=\"%1\"").arg(QFileInfo(src.cap(1)).fileName().toHtmlEscaped()));
        body.replace(position, image.matchedLength(), tag);
        position += tag.length();
        mFiles << fileLine(imageName);
        // The picture's name becomes a file of the working folder.
        const bool safe = isSafeFileName(imageName);
        // A picture directly in the language folder comes first; otherwise the index made by the
        // constructor gives one from a subfolder.
        QString source = QDir::cleanPath(QStringLiteral("%1/%2").arg(mSourcePath, imageName));
        if (!safe || !QFileInfo(source).isFile())
            source = safe ? mImages.value(imageName) : QString();
        const QString target = QDir::cleanPath(QStringLiteral("%1/%2").arg(mCollectionPath, imageName));
        const QString targetFolder = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(targetFolder)) {
            qWarning().noquote() << "Can't create target directory" << targetFolder;
            return false;
        }
        // A picture already in the working folder is kept, so one used on several pages is copied
        // once. Only when it is not there yet does a missing source or a failed copy end the page.
        if (!QFileInfo::exists(target) && (source.isEmpty() || !QFile::copy(source, target))) {
            qWarning() << "Can't find/copy image: " << source << target;
            return false;
        }
    }

    QRegExp link = linkRx;
    position = 0;
    // <link alias="setup#proxy">Proxy</link> becomes <a href="setup.html#proxy">Proxy</a>; an
    // address starting with "http" passes through pageForAlias() unchanged.
    while ((position = link.indexIn(body, position)) >= 0) {
        const QString address = pageForAlias(link.cap(1));
        QString tag = link.cap(0);
        tag.replace(QStringLiteral("<link "), QStringLiteral("<a "), Qt::CaseInsensitive);
        tag.replace(aliasRx, QStringLiteral("href=\"%1\"").arg(address.toHtmlEscaped()));
        tag.replace(QStringLiteral("</link>"), QStringLiteral("</a>"), Qt::CaseInsensitive);
        body.replace(position, link.matchedLength(), tag);
        position += tag.length();
    }

    QRegExp comment = commentRx;
    position = 0;
    // "@@ to do" becomes "<!-- to do -->". Whatever else stands on the rest of the line, tags
    // included, goes into the comment too. The search goes on after the inserted note.
    while ((position = comment.indexIn(body, position)) >= 0) {
        QString text = comment.cap(2);
        body.remove(position, comment.matchedLength());
        text.replace(QLatin1Char('@'), QLatin1Char('-'));
        const QString note = QStringLiteral("<!-- %1 -->").arg(text.trimmed());
        body.insert(position, note);
        position += note.length();
    }
    // Has to follow the picture step: balanceTags() knows "img" as an element without an end tag
    // but not "image", which it would count as unclosed.
    body = balanceTags(body);

    // An empty alias gives an empty page name, which the test below refuses before anything is
    // opened. A second block with the same alias overwrites the page of the first.
    const QString pagePath = QStringLiteral("%1/%2").arg(mCollectionPath, page);
    QFile file(pagePath);
    // An alias names a file of the working folder and nothing outside it.
    if (!isSafeFileName(page) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning().noquote() << "Can't open file for writing: " << pagePath;
        qWarning().noquote() << mapText(rubriqueMap);
        qWarning().noquote() << mapText(keywordMap);
        return false;
    }
    QString html = pageTemplate();
    html.replace(QStringLiteral("$$charset"), QStringLiteral("utf-8"));
    html.replace(QStringLiteral("$$title"), rubriqueMap.value(contentKey).toHtmlEscaped());
    // Filled in last, so that a "$$title" or "$$charset" typed in the manual's own text is left as
    // it stands.
    html.replace(QStringLiteral("$$body"), body);
    const QByteArray bytes = html.toUtf8();
    // A short write or a failed flush, as on a full disk, makes the page fail.
    return file.write(bytes) == bytes.size() && file.flush();
}

// Builds a tree of section elements from the tab-indented lines, keeps the entries of this
// language, gives a page to each entry without one and stores the tree as text for the project.
// The pages of the blocks must have been generated before, since their titles decide which lines
// refer to a page. Contents that end up empty count as a failure.
bool ManualCompiler::buildSections()
{
    QFile toc(mTocPath);
    if (!toc.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(toc.readAll()).split(QLatin1Char('\n'));
    QDomDocument document;
    QDomElement previous;
    int previousDepth = 0;
    for (QString line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // Measured before the line is trimmed, which removes the tabs.
        const int depth = depthOf(line);
        QStringList locales;
        const int bar = line.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            locales = line.mid(bar + 1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Also drops the character before the bar, the separating blank: in "#setup | fr en"
            // the bar is at 7, so 6 characters remain, "#setup", and the locales become "fr;en".
            // qMax() covers a line that begins with the bar.
            line = line.left(qMax(0, bar - 1));
        }
        line = line.trimmed();
        const QChar marker = line.isEmpty() ? QChar() : line.at(0);
        const QString name = line.mid(1);
        QDomElement section = document.createElement(QStringLiteral("section"));
        // Only "#" followed by the alias of a generated page gives a reference. Other lines keep
        // their name as a provisional title, which generateVirtualPages() later uses as a key.
        if (marker == QLatin1Char('#') && mTitles.contains(name)) {
            section.setAttribute(QStringLiteral("title"), mTitles.value(name));
            section.setAttribute(QStringLiteral("ref"), pageForAlias(name));
        } else {
            section.setAttribute(QStringLiteral("title"), name);
        }
        section.setAttribute(QStringLiteral("locales"), locales.join(QLatin1Char(';')));
        if (previous.isNull()) {
            document.appendChild(section);
        } else if (depth == previousDepth) {
            previous.parentNode().appendChild(section);
        } else if (depth > previousDepth) {
            // A deeper line becomes a child of the previous entry, however many tabs were added.
            previous.appendChild(section);
        } else {
            QDomNode reached = previous;
            // Climbs one parent for each tab less: going from three tabs to one climbs two levels,
            // and the new entry is placed beside the ancestor reached there.
            for (int up = 0; up < previousDepth - depth && !reached.parentNode().isNull(); ++up)
                reached = reached.parentNode();
            QDomNode parent = reached.parentNode();
            // Climbing above the top level (the first line was indented deeper than this one):
            // the entry joins the top level rather than being lost.
            if (parent.isNull() || reached.isDocument()) {
                qWarning().noquote() << "Toc line above the top level, attached to it:" << line;
                parent = document;
            }
            parent.appendChild(section);
        }
        previous = section;
        previousDepth = depth;
    }
    // Filtering comes before the link pages, so that none is written for an entry of another
    // language and no link leads to one.
    filterLocales(document, language());
    // Loaded only after the tree is built, because the test on mTitles above must see page aliases
    // alone; a key from this file would pass for a page. The link pages below take their titles
    // from it.
    if (!loadTocKeys()) {
        qWarning("Can't parse virtual toc keys");
        return false;
    }
    if (!generateVirtualPages(document)) {
        qWarning("Can't parse virtual toc");
        return false;
    }
    mSections = document.toString(1).trimmed();
    return !mSections.isEmpty();
}

// Works from the bottom up: the children are handled first, so each already has its reference when
// the link to it is written. An element without a reference then gets a page listing its direct
// children. The document node at the top is no element and gets no page.
bool ManualCompiler::generateVirtualPages(const QDomNode &node)
{
    QString links;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!generateVirtualPages(child)) {
            qWarning("Can't parse virtual node");
            return false;
        }
        const QDomElement element = child.toElement();
        // The reference goes back to an alias because generatePage() adds ".html" again:
        // "setup.html" is written as "setup" and ends as "setup.html" in the page.
        links += QStringLiteral(" <link alias=\"%1\" class=\"lien\">%2</link><br />\n")
                     .arg(aliasForPage(element.attribute(QStringLiteral("ref"))),
                          element.attribute(QStringLiteral("title")).toHtmlEscaped());
    }
    // A QDomElement refers to the same node, so the attributes set below change the tree itself
    // although the node was passed as const.
    QDomElement element = node.toElement();
    if (node.isElement() && element.attribute(QStringLiteral("ref")).isEmpty()) {
        // Up to here the title attribute holds the name from the contents line. It is the key of
        // the translated title and also the alias of the new page; a key without a title gives an
        // empty one.
        const QString key = element.attribute(QStringLiteral("title"));
        const QString title = mTitles.value(key);
        const QString heading = mTitles.value(QStringLiteral("internal_links"), QStringLiteral("See this links :"));
        const QString block = QStringLiteral("<rubrique alias=\"%1\">%2</rubrique>\n<br /><br />\n%3<br />\n%4")
                                  .arg(key, title, heading, links);
        if (!generatePage(block)) {
            qWarning().noquote() << QStringLiteral("\"%1\"").arg(element.tagName())
                                 << "Can't parse virtual node rubrique\n"
                                 << block;
            return false;
        }
        // Replaces the key by the title for display. The parent's links are written after this, so
        // they show the translated text.
        element.setAttribute(QStringLiteral("title"), title);
        element.setAttribute(QStringLiteral("ref"), pageForAlias(key));
    }
    return true;
}

// Has to run before anything is written: QFile::copy() does not overwrite, so files left from an
// earlier build would make copyRequiredFiles() and writeProject() fail, and old pictures would be
// kept in place of new ones.
bool ManualCompiler::emptyWorkingFolder()
{
    // The folder is emptied recursively: only an absolute folder of its own is accepted.
    if (mCollectionPath.isEmpty() || QDir::isRelativePath(mCollectionPath) ||
        QDir::cleanPath(mCollectionPath) == QDir::rootPath()) {
        qWarning().noquote() << "Can't mkpath mCollectionPath" << mCollectionPath;
        return false;
    }
    if (!QFileInfo(mCollectionPath).isDir()) {
        if (!QDir().mkpath(mCollectionPath)) {
            qWarning("Can't mkpath mCollectionPath");
            return false;
        }
        return true;
    }
    for (const QFileInfo &info : FileSystemUtil::findFiles(mCollectionPath, QStringList(), true)) {
        QFile file(info.absoluteFilePath());
        if (!file.remove()) {
            qWarning().noquote() << file.errorString();
            return false;
        }
    }
    return true;
}

// The four files are shared by all languages and lie beside the language folders. The copy fails
// if the working folder already holds a file of the same name.
bool ManualCompiler::copyRequiredFiles()
{
    const QStringList required{QStringLiteral("header.png"), QStringLiteral("headerright.png"),
                               QStringLiteral("up.png"), QStringLiteral("documentation.css")};
    for (const QString &name : required) {
        const QString source = QStringLiteral("%1/../%2").arg(mSourcePath, name);
        if (!QFileInfo::exists(source)) {
            qWarning().noquote() << "You miss a required file" << source;
            return false;
        }
        const QString target = mCollectionPath + QLatin1Char('/') + name;
        if (!QFile::copy(source, target)) {
            qWarning().noquote() << "Can't copy" << source << target;
            return false;
        }
        mFiles << fileLine(name);
    }
    return true;
}

// Copies the template into the working folder and fills it in there. It has to come after the
// pages, the contents and the required files, since the sections, keywords and file list it
// inserts are complete only then.
bool ManualCompiler::writeProject(QString *projectName)
{
    *projectName = manualbuild::manualBaseName + QStringLiteral(".qhp");
    const QString source = QStringLiteral("%1/../%2").arg(mSourcePath, *projectName);
    const QString target = QStringLiteral("%1/%2").arg(mCollectionPath, *projectName);
    if (!QFile::copy(source, target)) {
        qWarning("Can't copy sourceManualProject");
        return false;
    }
    QFile project(target);
    if (!project.open(QIODevice::ReadWrite)) {
        qWarning("Can't open fileManualProject");
        return false;
    }
    // The template is UTF-8 like every file of the manual.
    QString text = QString::fromUtf8(project.readAll());
    const QPair<QString, QString> shortName = applicationShortName();
    text.replace(QStringLiteral("$$APP_NAME"), shortName.first);
    text.replace(QStringLiteral("$$VERSION"), shortName.second);
    text.replace(QStringLiteral("$$LOCALE"), language());
    text.replace(QStringLiteral("$$SECTIONS"), mSections);
    text.replace(QStringLiteral("$$KEYWORDS"), mKeywords.join(QLatin1Char('\n')));
    text.replace(QStringLiteral("$$FILES"), mFiles.join(QLatin1Char('\n')));
    const QByteArray bytes = text.toUtf8();
    // After readAll() the position is at the end of the file and resize() does not move it.
    // Without seek(0) the text would be written behind a gap.
    if (!project.resize(0) || !project.seek(0) || project.write(bytes) != bytes.size() || !project.flush()) {
        qWarning("Can't write fileManualProject");
        return false;
    }
    return true;
}

// Runs the whole build and stops at the first failure. The order matters: the folder is emptied,
// pages come before the contents that look up their titles, and the project is written once all
// lists are filled. Only then is the generator started.
bool ManualCompiler::compile()
{
    const QString name = QFileInfo(QDir::toNativeSeparators(QDir::cleanPath(mSourcePath))).fileName().toLower();
    // QLocale falls back to the C locale for a name it does not know, so a folder that is not
    // named after a language ends here, before the working folder is touched.
    if (QLocale(name).language() == QLocale::C) {
        qWarning().noquote() << "Skipping bad locale" << name;
        return true;
    }
    // Cleared so that the same object can be compiled again without doubled entries. The content
    // is cut up as a copy for the same reason.
    mSections.clear();
    mTitles.clear();
    mKeywords.clear();
    mFiles.clear();
    QString copy = mContent;
    if (!emptyWorkingFolder())
        return false;

    QStringList blocks;
    QRegExp rubrique = rubriqueRx;
    while (!copy.isEmpty()) {
        const int first = rubrique.indexIn(copy);
        if (first < 0)
            break;
        // Starts one character further so as not to find the same rubrique again. With rubriques
        // at 0 and 40, the first block is the 40 characters before the second one, and the loop
        // goes on with the rest.
        const int next = rubrique.indexIn(copy, first + 1);
        if (next >= 0) {
            blocks << copy.mid(first, next - first).trimmed();
            copy.remove(first, next - first);
            copy = copy.trimmed();
        } else {
            blocks << copy.trimmed();
            copy.clear();
        }
        letEventsThrough();
    }
    // All the pages are written before the contents are read, because a line there may refer to
    // any of them.
    for (const QString &block : qAsConst(blocks)) {
        if (!generatePage(block)) {
            qWarning().noquote() << "Can't parse block: " << block;
            return false;
        }
        letEventsThrough();
    }
    if (!buildSections()) {
        qWarning("Can't parse toc");
        return false;
    }
    if (!copyRequiredFiles())
        return false;
    QString projectName;
    if (!writeProject(&projectName))
        return false;

    const QString languageName = language();
    // A relative path is resolved against the working folder: with "/tmp/work", the language "fr"
    // and no output folder, the help file is "/tmp/generated/fr.qch".
    const QString output = mOutputPath.isEmpty()
                               ? QStringLiteral("../generated/%1.qch").arg(languageName)
                               : QDir::cleanPath(QStringLiteral("%1/%2.qch").arg(mOutputPath, languageName));
    const QString outputFile =
        QDir::isRelativePath(output) ? QDir::cleanPath(QStringLiteral("%1/%2").arg(mCollectionPath, output)) : output;
    QFile old(outputFile);
    // Removed before the generator runs, so that a failed run does not leave the previous help
    // file looking like a new one. A failure in an earlier step leaves that file in place.
    if (old.exists() && !old.remove()) {
        qWarning().noquote() << "Can't delete existing help file:" << old.errorString();
        return false;
    }
    QDir().mkpath(QFileInfo(outputFile).absolutePath());
    const QStringList arguments{projectName, QStringLiteral("-o"), outputFile};
    int exitCode = 0;
    // The exit code is looked at only after Finished; the other two results return before it is
    // read.
    switch (HelpGeneratorRun::run(mGeneratorPath, arguments, mCollectionPath, generatorStartBound(),
                                  generatorFinishBound(), &exitCode)) {
    case HelpGeneratorRun::NotStarted:
        qWarning().noquote() << "Can't start generator" << mGeneratorPath << arguments.join(QLatin1Char(' '));
        return false;
    case HelpGeneratorRun::NotFinished:
        qWarning("Can't finish generator");
        return false;
    case HelpGeneratorRun::Finished:
        break;
    }
    if (exitCode != 0) {
        qWarning() << "Generator bad exit code" << exitCode;
        return false;
    }
    return true;
}
