#ifndef MANUALCOMPILER_H
#define MANUALCOMPILER_H

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

class QDomNode;

// Builds the help file of one language of the manual. The manual root holds "manual.toc" (the
// contents shared by every language), "manual.qhp" (the help project template), the style sheet
// and the three pictures every page uses, and one folder of HTML pages per language. The pages
// carry the manual's markup as typed text: <rubrique alias="..">Title</rubrique> starts a page,
// <keyword name="a;b"> adds index entries, images and links are ordinary img and a elements,
// "@@" starts a comment. The object reads its language folder once and is then compiled.
class ManualCompiler
{
public:
    // The language folder, the working folder (emptied at every build), the help generator and
    // the folder of the help file (empty: "generated/" beside the working folder).
    ManualCompiler(const QString &sourcePath, const QString &collectionPath, const QString &generatorPath,
                   const QString &outputPath);

    // The working folder filled with the pages and the project, then the generator run on it.
    // True also when the folder's name is no language (nothing is built then). Failures warn.
    bool compile();

    // One markup block (a rubrique and its text) written as a page of the working folder.
    bool generatePage(const QString &block);
    // The contents of "manual.toc" for this language into "$$SECTIONS", with a page of links
    // written for every entry without a page of its own.
    bool buildSections();
    bool generateVirtualPages(const QDomNode &node);
    bool loadTocKeys();

    QString helpFilePath() const;
    void setGeneratorPath(const QString &path) { mGeneratorPath = path; }

    // What a build recorded, for the tests.
    QString sections() const { return mSections; }
    QHash<QString, QString> titles() const { return mTitles; }
    QStringList keywords() const { return mKeywords; }
    QStringList files() const { return mFiles; }
    QString content() const { return mContent; }
    QHash<QString, QString> images() const { return mImages; }

    // The generator must start, then end, within these bounds (30000 ms each).
    static void setGeneratorBounds(int startMs, int finishMs);
    static int generatorStartBound();
    static int generatorFinishBound();
    // qhelpgenerator of the toolkit's own binaries folder.
    static QString systemHelpGenerator();

    // Every generated page: the template's "$$charset", "$$title" and "$$body" filled.
    static QString pageTemplate();
    static QHash<QString, QString> parseAttributes(const QString &element);
    // The text trimmed, without stray end tags and without start tags that are never closed.
    static QString balanceTags(const QString &html);
    // The markup of one page source: escaped rubriques and keywords decoded, img and a elements
    // turned into image and link elements, the body alone.
    static QString extractMarkup(const QString &html);
    static void filterLocales(QDomNode &parent, const QString &locale);
    // An alias that names a file of the working folder: not empty, no folder, no "..".
    static bool isSafeFileName(const QString &name);

    // (name, version) in lower case: the application name without a trailing version number
    // ("Foo 2.5" gives foo and 2.5; "Foo Bar 2" gives foo and 1.0), unless both overrides
    // are set.
    static QPair<QString, QString> applicationShortName();
    static void setApplicationShortName(const QString &name, const QString &version);
    static QString applicationNameOverride();
    static QString applicationVersionOverride();

    // "setup" gives "setup.html", "setup#proxy" "setup.html#proxy"; web addresses stay.
    static QString pageForAlias(const QString &alias);
    // The page without ".html": "setup.html#proxy" gives "setup#proxy".
    static QString aliasForPage(const QString &page);

private:
    // Lets the event loop paint between pages once it has waited a while (no user input:
    // the window that compiles is disabled meanwhile).
    static void letEventsThrough();
    bool emptyWorkingFolder();
    bool copyRequiredFiles();
    bool writeProject(QString *projectName);
    QString language() const;

    QString mSourcePath;
    QString mCollectionPath;
    QString mTocPath;
    QString mGeneratorPath;
    QString mOutputPath;
    QString mContent;
    QHash<QString, QString> mImages;
    QString mSections;
    QHash<QString, QString> mTitles;
    QStringList mKeywords;
    QStringList mFiles;
};

#endif // MANUALCOMPILER_H
