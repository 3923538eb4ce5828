#include "applicationsettings.h"
#include "stylizedbutton.h"
#include "stylizedsplitter.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QMovie>
#include <QRegularExpression>
#include <QtTest>

namespace
{

bool isBlank(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (argb.pixel(x, y) != argb.pixel(0, 0))
                return false;
    return true;
}

// Why the resource path does not load, or an empty text when it does.
QString problemWith(const QString &named)
{
    const QString path = named.startsWith(QLatin1String("qrc")) ? named.mid(3) : named;
    const QFileInfo info(path);
    if (info.isDir())
        return QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()
                   ? QStringLiteral("empty folder")
                   : QString();
    if (!info.exists())
        return QStringLiteral("missing");
    static const QStringList pictures{"png", "jpg", "jpeg", "gif", "svg", "bmp"};
    if (pictures.contains(info.suffix().toLower())) {
        const QImage image(path);
        if (image.isNull())
            return QStringLiteral("not a picture");
        return isBlank(image) ? QStringLiteral("blank") : QString();
    }
    return info.size() > 0 ? QString() : QStringLiteral("empty file");
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void everyNamedPathLoads();
    void everyLibraryPictureIsInstalled();
    void pictureSizes_data();
    void pictureSizes();
    void buttonThemes_data();
    void buttonThemes();
    void splitterThemes();
    void loadingAnimationPlays();
};

void TestArtwork::everyNamedPathLoads()
{
    // Every ":/..." and "qrc:/..." the sources name, in code, forms and QML alike. A path
    // with a placeholder is a pattern (its instances are named elsewhere) or a cache key.
    const QString sources = QDir(TestSupport::dataPath()).absoluteFilePath("../../src");
    QVERIFY(QFileInfo(sources).isDir());
    static const QRegularExpression named(QStringLiteral("[\"'(>]((?:qrc)?:/[^\"'()<>\\s]+)"));
    QMap<QString, QString> firstUse;
    QDirIterator files(sources, {"*.cpp", "*.h", "*.ui", "*.qml", "*.js", "*.qss", "*.html"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile source(file);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(source.readAll()).split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            auto matches = named.globalMatch(lines.at(i));
            while (matches.hasNext()) {
                const QString path = matches.next().captured(1);
                if (!path.contains('%') && !firstUse.contains(path))
                    firstUse.insert(path, QStringLiteral("%1:%2").arg(QDir(sources).relativeFilePath(file)).arg(i + 1));
            }
        }
    }
    // The walk itself works: it finds what the message box names.
    QVERIFY(firstUse.contains(":/icons/question.png"));

    QStringList problems;
    for (auto it = firstUse.cbegin(); it != firstUse.cend(); ++it) {
        const QString problem = problemWith(it.key());
        if (!problem.isEmpty())
            problems << QStringLiteral("%1 (%2): %3").arg(it.key(), it.value(), problem);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestArtwork::everyLibraryPictureIsInstalled()
{
    // Every picture of the images library that the sources or the templates name by a
    // ":tarvisk/" reference, in the library installed beside the program.
    const QString root = QDir(TestSupport::dataPath()).absoluteFilePath("../..");
    static const QRegularExpression named(QStringLiteral("[\"'](:tarvisk/[^\"'<>\\s]+)"));
    QMap<QString, QString> firstUse;
    for (const char *folder : {"src", "datas"}) {
        QDirIterator files(root + QLatin1Char('/') + QLatin1String(folder), {"*.cpp", "*.h", "*.ui", "*.xml"},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile source(files.next());
            QVERIFY(source.open(QIODevice::ReadOnly));
            auto matches = named.globalMatch(QString::fromUtf8(source.readAll()));
            while (matches.hasNext()) {
                const QString reference = matches.next().captured(1);
                if (!firstUse.contains(reference))
                    firstUse.insert(reference, QDir(root).relativeFilePath(source.fileName()));
            }
        }
    }
    QVERIFY(firstUse.contains(":tarvisk/generic/panel_items/list_intelligent.png"));

    const QString library = ApplicationSettings::instance()->imagesLibraryFolderPath();
    QStringList problems;
    for (auto it = firstUse.cbegin(); it != firstUse.cend(); ++it) {
        const QString problem = problemWith(library + it.key().mid(int(qstrlen(":tarvisk/"))));
        if (!problem.isEmpty())
            problems << QStringLiteral("%1 (%2): %3").arg(it.key(), it.value(), problem);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    // Each kind folder of the generic category has pictures to choose from.
    for (const char *kind : {"panel_items", "bg_mask", "panel_picture"})
        QVERIFY2(QDir(library + QStringLiteral("generic/") + QLatin1String(kind)).entryList(QDir::Files).size() >= 3,
                 kind);
}

void TestArtwork::pictureSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    // The sizes the pictures' users are laid out for.
    const QList<QPair<QString, QSize>> pictures = {
        {":/icons/question.png", {48, 48}},
        {":/icons/information.png", {48, 48}},
        {":/StylizedSplitter/handle-normal.png", {9, 78}},
        {":/searchengine/splitter-theme/handle.png", {13, 502}},
        {":/MacSplitter/handle.png", {24, 4}},
        {":/SearchEdit/search.png", {22, 23}},
        {":/SearchEdit/search-clear.png", {14, 12}},
        {":/searchengine/search-gradient.png", {1, 8}},
        {":/new-collection/top.jpg", {888, 26}},
        {":/searchengine/search-grip.png", {13, 13}},
        {":/views/collections/views/grip_widget_stat_inverted.png", {13, 13}},
        {":/filters/background2.png", {1, 10}},
        {":/searchengine/close/single-hovered.png", {13, 13}},
        {":/searchengine/minimize/single-pressed.png", {13, 13}},
        {":/searchengine/maximize/single-released.png", {13, 13}},
        {":/home/close-button/single-released.png", {17, 17}},
        {":/home/new-button/single-released.png", {197, 40}},
        {":/home/open-button/single-hovered.png", {98, 40}},
        {":/home/delete-button/single-pressed.png", {41, 40}},
        {":/searchengine/text-button/single-released.png", {59, 27}},
        {":/mask/add-media-button/single-focused.png", {45, 32}},
        {":/mask/open-image-fullscreen/single-disabled.png", {35, 35}},
        {":/mask/cotation-button-theme/single-pressed.png", {23, 17}},
        {":/calendar_widget/arrow-left-theme/single-released.png", {12, 13}},
        {":/calendar_widget/arrow-right-theme/single-hovered.png", {12, 13}},
        {":/calendar_widget/calendar-theme/single-pressed.png", {23, 17}},
        {":/calendar_widget/background.png", {294, 152}},
        {":/color_picker/img_transparent_motif.png", {96, 96}},
        {":/gradient_picker/img_transparent_motif.png", {96, 96}},
        {":/color_picker/img_matrice_colors.png", {391, 91}},
        {":/color_picker/img_color_cursor.png", {32, 32}},
        {":/color_picker/img_icon_color_pipette.png", {16, 16}},
        {":/color_picker/img_icon_color_chooser.png", {48, 48}},
        {":/DetailledView/right_arrow.png", {12, 12}},
        {":/DetailledView/down_arrow.png", {12, 12}},
        {":/home/home1.png", {350, 437}},
        {":/home/home2.png", {700, 437}},
        {":/home/border.png", {309, 331}},
        {":/home/mask-icon-background.png", {55, 55}},
        {":/home/mask-icon-foreground.png", {55, 55}},
        {":/home/box1.png", {41, 51}},
        {":/about/about.png", {350, 437}},
        {":/about/frame.png", {235, 203}},
        {":/settings/general.png", {32, 32}},
        {":/settings/mobile_apple_scanner.png", {271, 151}},
        {":/flags/fr.png", {20, 20}},
        {":/flags/gb.png", {20, 20}},
    };
    for (const auto &picture : pictures)
        QTest::newRow(qPrintable(picture.first)) << picture.first << picture.second;
}

void TestArtwork::pictureSizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QVERIFY(!isBlank(image));
    QCOMPARE(image.size(), size);
}

void TestArtwork::buttonThemes_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QStringList>("files");

    const QStringList rows{"single", "left", "center", "right"};
    auto cross = [](const QStringList &positions, const QStringList &states) {
        QStringList result;
        for (const QString &p : positions)
            for (const QString &s : states)
                result << p + '-' + s;
        return result;
    };
    const QStringList rhp = cross({"single"}, {"released", "hovered", "pressed"});
    const QStringList nhp = cross({"single"}, {"normal", "hovered", "pressed"});
    const QStringList all = cross({"single"}, {"released", "hovered", "pressed", "focused", "disabled"});
    const QList<QPair<QStringList, QStringList>> themes = {
        {{":/StylizedButton"}, cross(rows, {"released", "pressed"})},
        {{":/customization/bt-blue-theme", ":/customization/bt-toolbar-mini"},
         cross(rows, {"released", "hovered", "pressed"})},
        {{":/actions-buttons-theme", ":/new-collection/template-button-theme",
          ":/new-collection/custom-template-button-theme", ":/views/button-theme", ":/views/close-button-theme",
          ":/views/misc-button-theme", ":/views/sum-button-theme", ":/settings/scan-button"},
         nhp},
        {{":/calendar_widget/arrow-left-theme",
          ":/calendar_widget/arrow-right-theme",
          ":/calendar_widget/calendar-theme",
          ":/customization/views/button-theme-view",
          ":/filters/button-add",
          ":/filters/button-filters",
          ":/filters/button-less",
          ":/home/new-button",
          ":/home/open-button",
          ":/home/delete-button",
          ":/home/close-button",
          ":/html_export/button-preview-theme",
          ":/html_export/button-publish-theme",
          ":/html_export/button-visit-theme",
          ":/mask/cotation-button-theme",
          ":/mask/multivalued-add-button-theme",
          ":/mask/multivalued-remove-button-theme",
          ":/mask/multivalued-up-button-theme",
          ":/mask/multivalued-down-button-theme",
          ":/mask/multivalued-edit-button-theme",
          ":/mask/loan1-small-button",
          ":/mask/loan2-small-button",
          ":/print/button",
          ":/searchengine/minimize",
          ":/searchengine/maximize",
          ":/searchengine/close",
          ":/searchengine/search",
          ":/searchengine/add",
          ":/searchengine/cancel",
          ":/searchengine/text-button"},
         rhp},
        {{":/customization/views/button-theme-category"},
         {"single-released", "single-hovered", "single-pressed-hovered"}},
        {{":/mask/button", ":/mask/add-media-button", ":/mask/open-image-fullscreen", ":/mask/left-nav-button",
          ":/mask/right-nav-button"},
         all},
        {{":/mask/loan1-button"}, cross({"single"}, {"released", "hovered", "pressed", "disabled"})},
        {{":/searchengine/error"}, {"single-released"}},
        {{":/searchengine/pages"}, {"single-released", "single-hovered", "single-pressed", "single-pressed-disabled"}},
    };
    for (const auto &group : themes)
        for (const QString &theme : group.first)
            QTest::newRow(qPrintable(theme)) << theme << group.second;
}

void TestArtwork::buttonThemes()
{
    QFETCH(QString, theme);
    QFETCH(QStringList, files);
    StylizedButton button;
    QVERIFY(button.loadTheme(theme));
    for (const QString &file : files) {
        const QString path = theme + '/' + file + ".png";
        QVERIFY2(problemWith(path).isEmpty(), qPrintable(path + ": " + problemWith(path)));
    }
    // Nothing more than the files listed.
    QCOMPARE(QDir(theme).entryList(QDir::Files).size(), files.size());
}

void TestArtwork::splitterThemes()
{
    StylizedSplitter splitter;
    QCOMPARE(splitter.theme(), QString(":/StylizedSplitter"));
    QVERIFY(splitter.loadTheme(":/searchengine/splitter-theme"));
}

void TestArtwork::loadingAnimationPlays()
{
    QMovie movie(QStringLiteral(":/io/loading.gif"));
    QVERIFY(movie.isValid());
    QVERIFY2(movie.frameCount() > 1, qPrintable(QString::number(movie.frameCount())));
    QVERIFY(movie.loopCount() != 0);
    QSignalSpy frames(&movie, &QMovie::frameChanged);
    movie.start();
    QTRY_VERIFY(movie.currentFrameNumber() >= 2);
    const QImage later = movie.currentImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(movie.jumpToFrame(0));
    const QImage first = movie.currentImage().convertToFormat(QImage::Format_ARGB32);
    // Grey spokes on a transparent ground, turning from frame to frame.
    QCOMPARE(first.size(), QSize(24, 24));
    QCOMPARE(qAlpha(first.pixel(0, 0)), 0);
    QVERIFY(qAlpha(first.pixel(12, 2)) > 0);
    QVERIFY(first != later);
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
