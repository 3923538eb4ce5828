// What the views pay per cell and the collection per reload: displayData of each item kind
// over 100 000 stored values against the baseline of QVariant::toString on the same values,
// the reload of 20 mask files of 100 items against reading the same files as DOM only, and the
// paint of a decoration with soft edge and shadow against a plain gradient fill of its size.
#include "guilocalizedsring.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutloanitemdata.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace
{

// main runs three comparisons in turn, and each prints a baseline time, a measured time and their
// ratio. The first walks a table of Case entries, each pairing an item with a generator of values;
// the second writes mask files to a temporary folder and reads them back in two ways; the third
// paints on an image in memory. Each time comes from a single timeMs call, so values, files and
// canvas are prepared before the lambda that is timed.
const int valueCount = 100000;

// Wall time of one call, with nanoseconds divided by 1e6: 2,500,000 ns gives 2.5. The loops sit
// inside `run`, so the std::function call is paid once per measurement, not once per value.
double timeMs(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

// The unique_ptr makes a Case movable but not copyable, so main moves items in and walks the table
// by reference. `value` maps an index to the stored value the item has to show.
struct Case {
    const char *name;
    std::unique_ptr<MaskLayoutItemData> item;
    std::function<QVariant(int)> value;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");

    std::vector<Case> cases;
    auto number = std::make_unique<MaskLayoutFieldNumberData>();
    number->setPrecision(2);
    number->setFormating(QStringLiteral("%1 kg"));
    // Values climb in steps of 1.25 up to 124998.75, so they need no more than the two decimals
    // set above. The item has to be configured before this line, as the move leaves `number` null.
    cases.push_back({"number", std::move(number), [](int i) { return QVariant(i * 1.25); }});
    auto predefined = std::make_unique<MaskLayoutFieldStringData>();
    predefined->setFieldType(MaskLayoutFieldStringData::Predefined);
    QStringList lines;
    // arg() replaces both %1 marks, giving "0|Label 0" to "29|Label 29". The values below are i %
    // 30 as text, so each has its line: index 31 gives "1".
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("%1|Label %1").arg(i);
    predefined->predefinedLabels().setText(lines.join('\n'));
    cases.push_back(
        {"predefined text", std::move(predefined), [](int i) { return QVariant(QString::number(i % 30)); }});
    auto multi = std::make_unique<MaskLayoutFieldStringData>();
    multi->setFieldType(MaskLayoutFieldStringData::Multivalued);
    cases.push_back(
        {"multi-valued text", std::move(multi), [](int) { return QVariant(QStringLiteral("red;green;blue")); }});
    // The dates repeat after 9000 days and run from 1 January 2000 to 21 August 2024.
    cases.push_back({"date", std::make_unique<MaskLayoutFieldDateData>(),
                     [](int i) { return QVariant(QDate(2000, 1, 1).addDays(i % 9000)); }});
    cases.push_back({"price", std::make_unique<MaskLayoutFieldCotationData>(),
                     [](int i) { return QVariant(QStringLiteral("%1.50 EUR").arg(i)); }});
    cases.push_back({"rank", std::make_unique<MaskLayoutFieldRankData>(), [](int i) { return QVariant(i % 101); }});
    cases.push_back({"check", std::make_unique<MaskLayoutFieldCheckData>(), [](int i) { return QVariant(i % 2); }});
    // Runs from -20 (index 0) to 19 (index 39), so negative, zero and positive values all occur.
    cases.push_back({"loan", std::make_unique<MaskLayoutLoanItemData>(), [](int i) { return QVariant(i % 40 - 20); }});

    std::printf("displayData, role 0, %d values\n", valueCount);
    std::printf("%-20s %12s %12s %8s\n", "item", "baseline ms", "item ms", "ratio");
    for (Case &c : cases) {
        // Filled before either timer starts, so that the cost of the generators counts in neither
        // time and both loops read the same values.
        QVector<QVariant> values;
        values.reserve(valueCount);
        for (int i = 0; i < valueCount; ++i)
            values.append(c.value(i));
        // Both loops add their text lengths here and the sum is tested in the printf below, which
        // keeps the compiler from dropping the conversions as unused.
        qint64 sink = 0;
        const double baseline = timeMs([&] {
            for (const QVariant &v : qAsConst(values))
                sink += v.toString().size();
        });
        const double measured = timeMs([&] {
            for (const QVariant &v : qAsConst(values))
                sink += c.item->displayData(v, Qt::DisplayRole).toString().size();
        });
        std::printf("%-20s %12.1f %12.1f %8.1f%s\n", c.name, baseline, measured, measured / baseline,
                    sink < 0 ? "!" : "");
    }

    QTemporaryDir dir;
    // The closing slash is needed: the DOM loop below appends bare file names to this path.
    const QString folder = dir.path() + QStringLiteral("/mask/");
    for (int m = 0; m < 20; ++m) {
        MaskLayoutData mask;
        mask.setName(QStringLiteral("table_%1").arg(m));
        for (int i = 0; i < 100; ++i) {
            auto *item = new MaskLayoutFieldStringData;
            item->setFieldCode(QStringLiteral("field_%1").arg(i));
            item->fieldLabel().setText(QStringLiteral("Field %1").arg(i));
            // Spreads the items over placements 0, 1 and 2, with 34, 33 and 33 items.
            item->setPlacement(i % 3);
            mask.appendItem(item);
        }
        mask.saveToFolder(folder);
    }
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Opens and parses each file, then drops the document without building any item, so the ratio
    // shows what reload costs beyond reading the XML.
    const double domOnly = timeMs([&] {
        for (const QString &file : files) {
            QFile f(folder + file);
            f.open(QIODevice::ReadOnly);
            QDomDocument document;
            document.setContent(&f);
        }
    });
    MaskLayoutFactory factory;
    factory.setCollectionPath(dir.path());
    const double reload = timeMs([&] { factory.reload(); });
    std::printf("\nreload of %d masks of 100 items\n", int(files.size()));
    std::printf("%-20s %12s %12s %8s\n", "", "DOM only ms", "reload ms", "ratio");
    std::printf("%-20s %12.1f %12.1f %8.1f\n", "factory", domOnly, reload, reload / domOnly);

    // Decorations are rendered anew at every paint of the card.
    const int paints = 50;
    MaskLayoutItemDecoData decoration;
    // The heading printed below names blur 10, shadow and 400 x 300 as fixed text, so change it
    // together with these values.
    decoration.borderBlur = 10;
    decoration.borderSize = 3;
    decoration.cornerSize = 10;
    decoration.hasShadow = true;
    // Leaves 10 pixels free on each side of the 400 x 300 area.
    QImage canvas(420, 320, QImage::Format_ARGB32_Premultiplied);
    const QRect area(10, 10, 400, 300);
    QPainter painter(&canvas);
    const double plainFill = timeMs([&] {
        for (int i = 0; i < paints; ++i) {
            QLinearGradient gradient(area.topLeft(), area.bottomRight());
            gradient.setColorAt(0, QColor(0x57, 0x5f, 0x7d));
            gradient.setColorAt(1, QColor(0xc3, 0xc5, 0xcf));
            painter.fillRect(area, gradient);
        }
    });
    const double decorated = timeMs([&] {
        for (int i = 0; i < paints; ++i)
            decoration.paint(&painter, area, QVariant(), nullptr);
    });
    painter.end();
    std::printf("\npaint of a 400 x 300 decoration (blur 10, shadow), %d times\n", paints);
    std::printf("%-20s %12s %12s %8s\n", "", "fill ms", "paint ms", "ratio");
    std::printf("%-20s %12.1f %12.1f %8.1f\n", "decoration", plainFill, decorated, decorated / plainFill);
    return 0;
}
