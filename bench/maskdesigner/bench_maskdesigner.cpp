// The mask designer on a mask of 100 fields on 5 pages: opening it (the window built and the
// mask laid out on its pages and in its list), saving it, and undoing a move, whose longest
// stall of the event loop is what the user feels. The baseline is the mask factory reading
// the collection's masks again, which every save does too.
#include "benchtiming.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "testcontroller.h"
#include "wysiwygcomponent.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace
{

const int fieldCount = 100;
const int pageCount = 5;
const int rounds = 9;

MaskLayoutItemData *fieldOfKind(int i)
{
    switch (i % 8) {
    case 0:
        return new MaskLayoutFieldStringData;
    case 1:
        return new MaskLayoutFieldNumberData;
    case 2:
        return new MaskLayoutFieldDateData;
    case 3:
        return new MaskLayoutFieldCheckData;
    case 4:
        return new MaskLayoutFieldRankData;
    case 5:
        return new MaskLayoutFieldImageData;
    case 6:
        return new MaskLayoutFieldCotationData;
    default:
        return new MaskLayoutFieldEANData;
    }
}

// 100 fields of every kind, 20 a page in two columns, with a colour zone on each page, a loan
// item and a tab item; and a smaller mask beside it.
void writeMasks(MaskLayoutFactory &masks)
{
    MaskLayoutData big;
    big.setName(QStringLiteral("catalogue"));
    big.setTitle(QStringLiteral("Catalogue"));
    big.setSize(QSize(700, 560));
    for (int page = 0; page < pageCount; ++page) {
        auto *zone = new MaskLayoutItemDecoData;
        zone->setPlacement(page);
        zone->geometry().pos = QPoint(5, 5);
        zone->geometry().size = QSize(690, 550);
        big.appendItem(zone);
    }
    for (int i = 0; i < fieldCount; ++i) {
        MaskLayoutItemData *item = fieldOfKind(i);
        item->setFieldCode(QStringLiteral("field_%1").arg(i));
        item->fieldLabel().setText(QStringLiteral("Field %1").arg(i));
        item->setPlacement(i / (fieldCount / pageCount));
        item->setRelevance(i);
        const int slot = i % (fieldCount / pageCount);
        item->geometry().pos = QPoint(20 + 340 * (slot % 2), 20 + 52 * (slot / 2));
        item->geometry().size = QSize(150, 45);
        big.appendItem(item);
    }
    auto *loan = new MaskLayoutLoanItemData;
    loan->setPlacement(0);
    loan->geometry().pos = QPoint(200, 500);
    loan->geometry().size = QSize(100, 60);
    big.appendItem(loan);
    auto *tabs = new MaskLayoutTabItemData;
    tabs->setPlacement(1);
    tabs->ensureTabId();
    tabs->addTab(QStringLiteral("Notes"), QString(), QStringLiteral("notes"));
    tabs->addTab(QStringLiteral("Pictures"), QStringLiteral("#gallery"), QString());
    tabs->geometry().pos = QPoint(20, 530);
    tabs->geometry().size = QSize(400, 20);
    big.appendItem(tabs);
    masks.saveMask(&big);

    MaskLayoutData small;
    small.setName(QStringLiteral("authors"));
    for (int i = 0; i < 20; ++i) {
        auto *item = new MaskLayoutFieldStringData;
        item->setFieldCode(QStringLiteral("author_%1").arg(i));
        item->setPlacement(0);
        small.appendItem(item);
    }
    masks.saveMask(&small);
    masks.reload();
}

// The longest gap between turns of the event loop while one undo runs and is painted.
double undoStall(MaskLayoutWysiwygWidget &designer, double *undoMs)
{
    GapMeter gaps;
    bool done = false;
    gaps.start();
    QTimer::singleShot(2, &designer, [&] {
        QElapsedTimer timer;
        timer.start();
        designer.undo();
        *undoMs = timer.nsecsElapsed() / 1e6;
        done = true;
    });
    QElapsedTimer wait;
    wait.start();
    while (!done || wait.elapsed() < 60)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return gaps.stop();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    MaskLayoutFactory masks;
    masks.setCollectionPath(folder.path());
    QDir().mkpath(masks.maskFolderPath());
    writeMasks(masks);
    TestController controller;
    controller.masks = &masks;

    const double reload = medianMs([&] { masks.reload(); }, rounds);
    const double open = medianReportedMs(
        [&] {
            QElapsedTimer timer;
            timer.start();
            MaskLayoutWysiwygWidget designer(nullptr, &controller, QStringLiteral("catalogue"));
            return timer.nsecsElapsed() / 1e6;
        },
        rounds);

    MaskLayoutWysiwygWidget designer(nullptr, &controller, QStringLiteral("catalogue"));
    designer.resize(1140, 810);
    designer.show();
    QCoreApplication::processEvents();
    if (designer.pageCount() != pageCount || designer.allComponents().size() != fieldCount + pageCount + 2)
        std::printf("warning: the mask opened with %d pages and %d items\n", designer.pageCount(),
                    int(designer.allComponents().size()));
    const double save = medianMs([&] { designer.saveMask(); }, rounds);

    std::vector<double> stalls, undos;
    for (int round = 0; round <= rounds; ++round) {
        WysiwygComponent *component = designer.findComponent(QStringLiteral("field_3"));
        WysiCompGeometricData moved = component->geometry();
        moved.pos += QPoint(4, 4);
        designer.pageView(0)->maskScene()->commitMove({component}, {moved}, true);
        QCoreApplication::processEvents();
        double undoMs = 0;
        const double stall = undoStall(designer, &undoMs);
        // The first round warms the caches.
        if (round > 0) {
            stalls.push_back(stall);
            undos.push_back(undoMs);
        }
    }

    std::printf("Mask designer, a mask of %d fields on %d pages (ms, median of %d rounds)\n", fieldCount, pageCount,
                rounds);
    std::printf("%-44s %10s %12s %8s\n", "case", "ms", "vs reload", "target");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "baseline: the factory reads the masks again", reload, 1.0, "");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "open (window built, mask laid out)", open, open / reload, "1000");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "save (mask written, masks read again)", save, save / reload, "");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "undo of a move", median(undos), median(undos) / reload, "");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "undo of a move: longest stall of the loop", median(stalls),
                median(stalls) / reload, "50");
    return 0;
}
