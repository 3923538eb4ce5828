/*
 * Checks a rich text tool tip and the browser widget it shows its text in. The tests cover the
 * inline style built from a font and a colour, the size hint, the place and lifetime of a tip made
 * by showText, the report of a clicked link, the painted border and the kinds of resources the
 * browser agrees to load. Tips from showText delete themselves on closing, so they are held in a
 * QPointer, which turns null at that moment.
 */
#include "resourcetextbrowser.h"
#include "wktooltip.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

class TestWKToolTip : public QObject
{
    Q_OBJECT

private slots:
    void styledSpan_data();
    void styledSpan();
    void linkClickIsReportedAndCloses();
    void escapedNameShowsLiterally();
    void showTextPlacesAndTimesOut();
    void resourcePicturesOnly();
    void frameFollowsTheBorderBrush();
};

void TestWKToolTip::styledSpan_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("style");

    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(11);
    bold.setWeight(75);
    QFont decorated(QStringLiteral("Verdana"), 10, 50, true);
    decorated.setUnderline(true);
    decorated.setStrikeOut(true);
    QFont quoted(QStringLiteral("Evil' ; color: red; '<b>"));
    quoted.setPointSize(9);

    // The style gives the colour as #rrggbb only, so the alpha of 90 is dropped. The size keeps
    // the unit the font was set in: pixels here, points in the next row.
    QTest::newRow("bold pixels") << bold << QColor(255, 255, 255, 90)
                                 << "color: #ffffff; font-family: 'Arial'; font-weight: bold; font-style: normal; "
                                    "font-size: 11px; text-decoration: none";
    QTest::newRow("italic points, underlined and struck out")
        << decorated << QColor(Qt::red)
        << "color: #ff0000; font-family: 'Verdana'; font-weight: normal; font-style: italic; font-size: 10pt; "
           "text-decoration: underline line-through";
    // The quotes in the family name get a backslash, so that the name cannot end its CSS string
    // and bring in a colour of its own. The angle brackets become entities because the style
    // stands inside an HTML attribute.
    QTest::newRow("family escaped") << quoted << QColor(Qt::black)
                                    << "color: #000000; font-family: 'Evil\\' ; color: red; \\'&lt;b&gt;'; "
                                       "font-weight: normal; font-style: normal; font-size: 9pt; text-decoration: none";
}

void TestWKToolTip::styledSpan()
{
    QFETCH(QFont, font);
    QFETCH(QColor, colour);
    QFETCH(QString, style);
    // The text goes in as markup, unescaped. A caller with a plain name has to escape it first, as
    // escapedNameShowsLiterally does.
    QCOMPARE(WKToolTip::styledSpan(QStringLiteral("<i>text</i>"), colour, font),
             QStringLiteral("<span style=\"%1\"><i>text</i></span>").arg(style));
}

void TestWKToolTip::linkClickIsReportedAndCloses()
{
    // A time of 0 sets no limit, so only the click on the link can close this tip.
    QPointer<WKToolTip> tip = WKToolTip::showText(
        nullptr, QStringLiteral("The designer is locked. <a href=\"designer:unlock\">Unlock</a>"), 0);
    QVERIFY(QTest::qWaitForWindowExposed(tip.data()));
    QSignalSpy clicked(tip.data(), &WKToolTip::linkClicked);
    ResourceTextBrowser *view = tip->view();
    // The link's place in the text, from the document's layout.
    QTextCursor cursor = view->document()->find(QStringLiteral("Unlock"));
    QVERIFY(!cursor.isNull());
    // Two characters into the word, so that the point lies well inside the link and not on its
    // edge.
    cursor.setPosition(cursor.selectionStart() + 2);
    const QPoint onLink = view->cursorRect(cursor).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onLink);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toUrl(), QUrl(QStringLiteral("designer:unlock")));
    // The pointer turns null only when the tip is deleted, not when it is merely hidden. The
    // signal was read before this wait, while the tip was sure to matter no more.
    QTRY_VERIFY_WITH_TIMEOUT(tip.isNull(), 2000);
}

void TestWKToolTip::escapedNameShowsLiterally()
{
    WKToolTip tip;
    const QString name = QStringLiteral("<b>Movies & <i>more</i></b>");
    tip.setText(QStringLiteral("New driver: ") + WKToolTip::styledSpan(name.toHtmlEscaped(), Qt::white, tip.font()));
    QCOMPARE(tip.view()->toPlainText(), QStringLiteral("New driver: ") + name);
    // The stored markup keeps the entities, and only the view's plain text turns them back into
    // the characters of the name.
    QVERIFY(tip.html().contains(QStringLiteral("&lt;b&gt;")));
    QVERIFY(tip.sizeHint().width() > 20);
}

void TestWKToolTip::showTextPlacesAndTimesOut()
{
    QPointer<WKToolTip> tip = WKToolTip::showText(nullptr, QStringLiteral("<b>hello</b>"), 100);
    // Without a widget the tip stands at the fixed point (10, 10).
    QCOMPARE(tip->pos(), QPoint(10, 10));
    QVERIFY(tip->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(tip.isNull(), 2000);

    QWidget window;
    window.move(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPointer<WKToolTip> beside = WKToolTip::showText(&window, QStringLiteral("text"), 0);
    // With a widget the same offset counts from its position: a window at (200, 150) gets its tip
    // at (210, 160).
    QCOMPARE(beside->pos(), window.pos() + QPoint(10, 10));
    // Longer than the 100 ms that closed the first tip, which shows that 0 means no time limit and
    // not an immediate close.
    QTest::qWait(150);
    QVERIFY(!beside.isNull());
    beside->close();
}

void TestWKToolTip::resourcePicturesOnly()
{
    ResourceTextBrowser browser;
    QVERIFY(browser
                .loadResource(QTextDocument::ImageResource,
                              QUrl(QStringLiteral("qrc:/color_picker/img_icon_color_chooser.png")))
                .isValid());
    QVERIFY(browser
                .loadResource(QTextDocument::ImageResource,
                              QUrl(QStringLiteral(":/color_picker/img_icon_color_chooser.png")))
                .isValid());
    // An invalid result is how the browser refuses: neither a local file nor a style sheet from
    // the network is loaded, while both spellings of a compiled-in picture above are.
    QVERIFY(!browser.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(QStringLiteral("/etc/hosts")))
                 .isValid());
    QVERIFY(!browser.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("http://example.org/a.css")))
                 .isValid());

    // Written as ":/..." the picture is found by the measure and by the view alike.
    WKToolTip tip;
    tip.setText(QStringLiteral("<img src=\":/color_picker/img_icon_color_chooser.png\">"));
    QVERIFY(tip.sizeHint().height() >= 48);
    // The text spells the address ":/..." and the document is asked for the "qrc:" form, so both
    // spellings have to lead to the same picture.
    QVERIFY(tip.view()
                ->document()
                ->resource(QTextDocument::ImageResource,
                           QUrl(QStringLiteral("qrc:/color_picker/img_icon_color_chooser.png")))
                .isValid());
}

void TestWKToolTip::frameFollowsTheBorderBrush()
{
    WKToolTip tip;
    tip.setText(QStringLiteral("<span style=\"color: #ffffff\">Some text to show</span>"));
    // The fixed width puts the sampled column 100 halfway along the top edge, whatever size the
    // text would ask for.
    tip.resize(200, 60);
    tip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    QImage framed = tip.grab().toImage();
    // The rim: light and translucent, along the top edge away from the corners.
    QCOMPARE(framed.pixelColor(100, 1).red(), 255);
    QVERIFY(framed.pixelColor(100, 1).alpha() >= 153 && framed.pixelColor(100, 1).alpha() < 255);
    tip.setBorderBrush(Qt::NoBrush);
    QCOMPARE(tip.borderBrush().style(), Qt::NoBrush);
    const QImage plain = tip.grab().toImage();
    // Without the border the same pixel shows the tip's background, black with an alpha of 178,
    // where the rim had a red of 255.
    QCOMPARE(plain.pixelColor(100, 1).alpha(), 178);
    QCOMPARE(plain.pixelColor(100, 1).red(), 0);
}

QTEST_MAIN(TestWKToolTip)
#include "tst_wktooltip.moc"
