/*
 * Checks a mask's theme: its background gradient and image, its field colours and its label and
 * value fonts. Defaults, the written XML, reading it back and stored files are each tested with
 * themes made on the spot. A recurring point is the field fill, where an invalid colour means that
 * there is none and has to survive saving and loading. The last test hands the background image to
 * a localisation context and checks in which modes it is collected.
 */
#include "guilocalizationcontext.h"
#include "masklayouttheme.h"
#include "testsupport.h"

#include <QBrush>
#include <QDomDocument>
#include <QtTest>

class TestMaskLayoutTheme : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void writtenOrderAndColourText();
    void roundTrip();
    void fixture();
    void missingFieldFillStaysMissing();
    void fonts();
    void localize_data();
    void localize();
};

void TestMaskLayoutTheme::defaults()
{
    const MaskLayoutTheme theme;
    QVERIFY(theme.bg_image.isEmpty());
    // No fill is stored as an invalid colour, which is not the same as white or fully transparent.
    QVERIFY(!theme.col_bg_field.isValid());
    QCOMPARE(theme.col_border_field, QColor(0x0f, 0x1d, 0x37));
    QCOMPARE(theme.col_glossy_field, QColor(Qt::white));
    QCOMPARE(theme.col_text_label_field, QColor(Qt::white));
    QCOMPARE(theme.col_text_value_field, QColor(Qt::black));
    QCOMPARE(theme.bg_gradient.col1, QColor(192, 192, 192));
    QCOMPARE(theme.bg_gradient.col2, QColor(Qt::white));
    QCOMPARE(theme.bg_gradient.pt1, QPointF(30, 50));
    QCOMPARE(theme.bg_gradient.pt2, QPointF(70, 50));
    QCOMPARE(theme.bg_gradient.has_gradient, false);

    // So a new mask's pages are plain light grey.
    QBrush background;
    // The gradient counts as valid although it is switched off. In that state brush() fills in a
    // plain brush of the first colour, 192 in each channel, which is Qt::lightGray; the white
    // second colour plays no part.
    QVERIFY(theme.bg_gradient.isValid());
    QVERIFY(theme.bg_gradient.brush(QSizeF(600, 400), 100, &background));
    QCOMPARE(background.style(), Qt::SolidPattern);
    QCOMPARE(background.color(), QColor(Qt::lightGray));
}

void TestMaskLayoutTheme::writtenOrderAndColourText()
{
    MaskLayoutTheme theme;
    // An alpha other than 255 is needed to see where it is written.
    theme.col_glossy_field = QColor(255, 255, 255, 128);
    QDomDocument document;
    QVERIFY(document.setContent(theme.toXml(QStringLiteral("theme"), true, false)));
    const QDomElement root = document.documentElement();

    // The order of the elements is part of the check, so a new theme field has to be added to the
    // list at the place where it is written.
    QStringList order;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        order.append(child.tagName());
    const QStringList expected{QStringLiteral("bg_gradient"),          QStringLiteral("bg_image"),
                               QStringLiteral("col_bg_field"),         QStringLiteral("col_border_field"),
                               QStringLiteral("col_text_label_field"), QStringLiteral("col_text_value_field"),
                               QStringLiteral("col_glossy_field"),     QStringLiteral("font_family_label"),
                               QStringLiteral("font_size_label"),      QStringLiteral("font_family_field_value"),
                               QStringLiteral("font_size_field_value")};
    QCOMPARE(order, expected);

    // Looks up a direct child by name and gives its "val", or an empty string when there is no
    // such child.
    auto val = [&root](const char *key) { return root.firstChildElement(QLatin1String(key)).attribute("val"); };
    QCOMPARE(root.firstChildElement(QStringLiteral("bg_gradient")).attribute(QStringLiteral("class")),
             QStringLiteral("GradientXmlProperties"));
    // An invalid colour is written as a lone "#", which tells it apart from every real colour.
    QCOMPARE(val("col_bg_field"), QStringLiteral("#"));
    QCOMPARE(val("col_border_field"), QStringLiteral("#0f1d37"));
    // Alpha stands last and only when it is needed: 128 is 0x80, hence "#ffffff80", while the
    // opaque border colour has six digits. Qt's own HexArgb form puts alpha first, so the two must
    // not be mixed.
    QCOMPARE(val("col_glossy_field"), QStringLiteral("#ffffff80"));
    QCOMPARE(val("font_size_label"), QStringLiteral("11"));
    QCOMPARE(val("font_size_field_value"), QStringLiteral("12"));
}

void TestMaskLayoutTheme::roundTrip()
{
    MaskLayoutTheme theme;
    theme.bg_image = QStringLiteral(":tarvisk/bg_mask/wood.png");
    // The alpha of 4 is nearly transparent and has a leading zero in hex, so a reader that drops
    // alpha or a digit would give another colour.
    theme.col_bg_field = QColor(1, 2, 3, 4);
    theme.font_family_label = QStringLiteral("DejaVu Sans");
    theme.font_size_field_value = 20;
    theme.bg_gradient.has_gradient = true;

    MaskLayoutTheme read;
    QVERIFY(read.fromXml(theme.toXml(QStringLiteral("theme"), true, false), QStringLiteral("theme"), nullptr));
    QVERIFY(read == theme);
    QCOMPARE(read.col_bg_field, QColor(1, 2, 3, 4));

    MaskLayoutTheme copy;
    // Copying must give the same result as writing and reading by hand.
    copy.copyFrom(&theme);
    QVERIFY(copy == theme);
}

void TestMaskLayoutTheme::fixture()
{
    MaskLayoutTheme theme;
    QString error;
    QVERIFY2(theme.loadFromFile(TestSupport::dataPath(QStringLiteral("recorddata/mask-theme.xml")),
                                QStringLiteral("theme"), &error),
             qPrintable(error));
    // The stored values differ from the defaults and from each other, so an element read into the
    // wrong field would show. The points, for instance, start out as (30, 50) and (70, 50).
    QCOMPARE(theme.bg_gradient.pt1, QPointF(0, 0));
    QCOMPARE(theme.bg_gradient.pt2, QPointF(100, 100));
    QCOMPARE(theme.bg_gradient.col1, QColor(0x57, 0x5f, 0x7d));
    // The last pair of digits in the file is the alpha, here 0x80, about half opaque.
    QCOMPARE(theme.bg_gradient.col2, QColor(0xc3, 0xc5, 0xcf, 0x80));
    QCOMPARE(theme.bg_gradient.has_gradient, true);
    QCOMPARE(theme.bg_image, QStringLiteral("paper texture.png"));
    QCOMPARE(theme.col_bg_field, QColor(0x10, 0x20, 0x30));
    QCOMPARE(theme.col_border_field, QColor(0x40, 0x50, 0x60));
    QCOMPARE(theme.col_text_label_field, QColor(0x70, 0x80, 0x90));
    QCOMPARE(theme.col_text_value_field, QColor(0xa0, 0xb0, 0xc0));
    QCOMPARE(theme.col_glossy_field, QColor(0xd0, 0xe0, 0xf0, 0x40));
    QCOMPARE(theme.font_family_label, QStringLiteral("Verdana"));
    QCOMPARE(theme.font_size_label, 14);
    QCOMPARE(theme.font_family_field_value, QStringLiteral("Times New Roman"));
    QCOMPARE(theme.font_size_field_value, 16);
}

void TestMaskLayoutTheme::missingFieldFillStaysMissing()
{
    // A theme without a field fill must not come back with white boxes after a save.
    MaskLayoutTheme theme;
    // A new theme has no fill anyway, so a real colour is set first. The check then passes only if
    // loading clears it.
    theme.col_bg_field = QColor(9, 9, 9);
    QString error;
    QVERIFY2(theme.loadFromFile(TestSupport::dataPath(QStringLiteral("recorddata/mask-theme-no-field-fill.xml")),
                                QStringLiteral("theme"), &error),
             qPrintable(error));
    QVERIFY(!theme.col_bg_field.isValid());
    // 13 is not the default of 11, which shows that the rest of the theme was read.
    QCOMPARE(theme.font_size_label, 13);
    QCOMPARE(theme.font_family_label, QStringLiteral("Arial"));

    const MaskLayoutTheme fresh;
    MaskLayoutTheme read;
    // The same for a theme written by this code: the "#" must overwrite a colour that is already
    // set, not be passed over as unreadable.
    read.col_bg_field = QColor(9, 9, 9);
    QVERIFY(read.fromXml(fresh.toXml(QStringLiteral("theme"), true, false), QStringLiteral("theme"), nullptr));
    QVERIFY(!read.col_bg_field.isValid());
    QVERIFY(read == fresh);
}

void TestMaskLayoutTheme::fonts()
{
    MaskLayoutTheme theme;
    QFont label = theme.labelFont();
    QCOMPARE(label.family(), QStringLiteral("Arial"));
    // The sizes are pixels, not points. QFont reports a point size of -1 when the size was set in
    // pixels.
    QCOMPARE(label.pixelSize(), 11);
    QCOMPARE(label.pointSize(), -1);
    QFont value = theme.valueFont();
    QCOMPARE(value.family(), QStringLiteral("Arial"));
    QCOMPARE(value.pixelSize(), 12);

    theme.font_family_field_value = QStringLiteral("Verdana");
    theme.font_size_field_value = 18;
    // The font has to be fetched again, since the one held from before is a copy and keeps its 12
    // pixels.
    value = theme.valueFont();
    QCOMPARE(value.family(), QStringLiteral("Verdana"));
    QCOMPARE(value.pixelSize(), 18);
}

void TestMaskLayoutTheme::localize_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QStringList>("expected");

    const QString image = QStringLiteral("bg.png");
    // Mode 1 is GuiLocalizationContext::UsedFiles, the mode that collects file names.
    QTest::newRow("used files get the image") << 1 << image << QStringList{image};
    // A theme without an image must not put an empty name into the list.
    QTest::newRow("no image adds nothing") << 1 << QString() << QStringList();
    // In these modes the image is set but has to be left out, so the expected list is empty.
    for (int mode : {2, 3, 4, 6, 7})
        QTest::newRow(qPrintable(QStringLiteral("mode %1 ignores it").arg(mode))) << mode << image << QStringList();
}

void TestMaskLayoutTheme::localize()
{
    QFETCH(int, mode);
    QFETCH(QString, image);

    MaskLayoutTheme theme;
    theme.bg_image = image;
    GuiLocalizationContext context(mode);
    // A name that is already in the list shows that localize() appends and does not replace. The
    // expected list gets the same name in front.
    context.usedFiles.append(QStringLiteral("other.png"));
    theme.localize(&context);
    QFETCH(QStringList, expected);
    expected.prepend(QStringLiteral("other.png"));
    QCOMPARE(context.usedFiles, expected);
}

// The font tests use QFont, which needs the application object that QTEST_MAIN creates.
QTEST_MAIN(TestMaskLayoutTheme)
#include "tst_masklayouttheme.moc"
