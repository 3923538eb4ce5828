// A paste of 500 design components into a scene whose view shows the inspector with two
// bound sheets, its undo and redo, and select-all of the 500 (each a rebinding of the
// sheets), against the same 500 built by createComponent alone on a bare design scene.
#include "benchtiming.h"
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygpropertypanel.h"
#include "wysiwygsheet.h"
#include "wysiwygmodulegeneric.h"
#include "wysiwygpropertiesmanager.h"
#include "wysiwygscene.h"
#include "wysiwygview.h"
#include "xmlobjectmappingregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QSpinBox>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <vector>

namespace
{

const int componentCount = 500;

// Carries one field beyond the base record, so that a sheet has something of the component's own
// to bind.
class BenchLabelData : public WysiwygDataGeneric
{
    Q_OBJECT
public:
    WysiwygModuleGeneric *createModule() override;
    void mapExtraFields(XmlObjectMappingContext &context) override
    {
        // The mapping is what takes the label into the XML dump that creation and copying work
        // with.
        mapString(context, QStringLiteral("label"), &label);
    }
    QString label;
};

class BenchLabelModule : public WysiwygModuleGeneric
{
    Q_OBJECT
public:
    void paintContent(QPainter *painter) override
    {
        painter->fillRect(QRectF(QPointF(0, 0), QSizeF(data()->geometry.size)), QColor(90, 140, 220));
    }
    QStringList inspectorSheetNames() const override
    {
        // These are the class names of the two sheets that BenchView adds to its inspector.
        return {QStringLiteral("BenchTextSheet"), QStringLiteral("BenchValueSheet")};
    }
    QString inspectorTitle() const override { return QStringLiteral("Block"); }
};

WysiwygModuleGeneric *BenchLabelData::createModule()
{
    return new BenchLabelModule();
}

// The label and the keep-ratio switch.
class BenchTextSheet : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    BenchTextSheet()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(&line);
        layout->addWidget(&check);
    }
    // Select-all inspects 501 components at once, so both sheets have to accept more than one.
    bool supportsMultipleSelection() const override { return true; }
    void bindProperties(WysiwygDataGeneric *copy, WysiwygModuleGeneric *) override
    {
        // The cast relies on the record being a BenchLabelData. That holds here because no other
        // component class is registered and only its module names this sheet.
        propertiesManager()->bindLineEdit(&line, &static_cast<BenchLabelData *>(copy)->label);
        propertiesManager()->bindCheckBox(&check, &copy->geometry.kp_ratio);
    }
    // The editors are members and also become children of the sheet through the layout. Members
    // are destroyed before the QWidget base and leave their parent as they go, so the base does
    // not delete them again.
    QLineEdit line;
    QCheckBox check;
};

// The x position and the stacking index.
class BenchValueSheet : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    BenchValueSheet()
    {
        auto *layout = new QVBoxLayout(this);
        // Set before any binding: a QSpinBox stops at 99 by default and would clamp the x
        // positions, which run from 20 to 1760.
        spin.setRange(0, 30000);
        layout->addWidget(&spin);
        combo.addItem(QStringLiteral("0"), 0);
        layout->addWidget(&combo);
    }
    bool supportsMultipleSelection() const override { return true; }
    void bindProperties(WysiwygDataGeneric *copy, WysiwygModuleGeneric *) override
    {
        // `rx()` returns a reference to the x coordinate inside the point, so the binding gets
        // that integer's address and y stays untouched.
        propertiesManager()->bindCustomValue(&spin, &copy->geometry.pos.rx());
        propertiesManager()->bindCombo(&combo, &copy->geometry.z);
    }
    QSpinBox spin;
    QComboBox combo;
};

// Supplies the two sheets through the view's own hook, which makes their binding part of every
// selection change measured here.
class BenchView : public WysiwygView
{
    Q_OBJECT
protected:
    void createInspectorSheets() override
    {
        inspector()->addSheet(new BenchTextSheet());
        inspector()->addSheet(new BenchValueSheet());
    }
};

// The XML of one component in rows of 30. Index 31 gives position (80, 70), z 124 and the label
// "block 31".
QString blockDump(int i)
{
    BenchLabelData record;
    record.geometry.pos = QPoint(20 + 60 * (i % 30), 20 + 50 * (i / 30));
    record.geometry.size = QSize(40, 30);
    record.geometry.z = 4 * i;
    record.label = QStringLiteral("block %1").arg(i);
    return record.toXml(QStringLiteral("dump"), true, false);
}

double timed(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    // Paints and other posted work caused by the step are processed before the clock is read, so
    // they belong to the figure.
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// The 500 components copied once from a scene of their own.
QMimeData *copiedPayload()
{
    // A scene of its own that ends with this function, so the scenes being measured start without
    // these components.
    WysiwygScene source;
    source.setDesignSize(QSize(3000, 2000));
    for (int i = 0; i < componentCount; ++i)
        source.createComponent(QStringLiteral("BenchLabelData"), blockDump(i), true, QString(), false);
    source.action_selectAllComponents();
    source.action_copySelection();
    // This object belongs to the clipboard and may be replaced there. Its formats are therefore
    // copied into a new one, which the caller owns and can paste in every round.
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    auto *payload = new QMimeData();
    for (const QString &format : copied->formats())
        payload->setData(format, copied->data(format));
    return payload;
}

struct InspectorTimes {
    double pasteMs = 0;
    double undoMs = 0;
    double redoMs = 0;
    double selectAllMs = 0;
};

// Builds a fresh scene and view on each call. The scene is declared first so that the view is
// destroyed before it. The steps depend on their order: undo removes what was pasted, redo brings
// it back, and select-all then works on the full number.
InspectorTimes withInspector(const QMimeData *payload)
{
    WysiwygScene scene;
    scene.setDesignSize(QSize(3000, 2000));
    BenchView view;
    view.setWysiwygScene(&scene);
    view.initializeWysiwygView();
    view.resize(1200, 900);
    view.show();
    // One component selected: the inspector is shown with both sheets bound.
    scene.createComponent(QStringLiteral("BenchLabelData"), blockDump(0), true, QString(), false);
    scene.action_selectAllComponents();
    // Lets the selection's posted work finish, so that the visibility check sees its result and
    // the paste does not pay for it.
    QCoreApplication::processEvents();
    if (!view.inspector()->isVisible())
        std::printf("warning: the inspector is not shown\n");

    InspectorTimes times;
    times.pasteMs =
        timed([&] { scene.pasteComponents(QStringLiteral("Paste"), payload, QString(), QString(), QString()); });
    // The 500 pasted ones and the one created beforehand to bring up the inspector.
    if (scene.components().size() != componentCount + 1)
        std::printf("warning: %d components after the paste\n", int(scene.components().size()));
    times.undoMs = timed([&] { scene.undo(); });
    times.redoMs = timed([&] { scene.redo(); });
    times.selectAllMs = timed([&] {
        // Clears first so that the whole selection is made anew, even where the redo has left
        // components selected.
        scene.clearSelection();
        scene.action_selectAllComponents();
    });
    // The select-all figure covers the full rebinding only if the inspector received all 501
    // modules.
    if (view.inspector()->inspectedModules().size() != componentCount + 1)
        std::printf("warning: the inspector took %d controllers\n", int(view.inspector()->inspectedModules().size()));
    return times;
}

// The divisor of all ratios in the table. Making each XML dump is inside the timed part, so the
// baseline includes that as well as the creation.
double createdAlone()
{
    WysiwygScene scene;
    scene.setDesignSize(QSize(3000, 2000));
    return timed([&] {
        for (int i = 0; i < componentCount; ++i)
            scene.createComponent(QStringLiteral("BenchLabelData"), blockDump(i), true, QString(), false);
    });
}

// Select-all of the same 500 on a scene without a view: the inspector's share shows beside it.
double selectAllWithoutView()
{
    // Filled before the timing starts. It holds 500 components, against the 501 in the scene with
    // the inspector.
    WysiwygScene scene;
    scene.setDesignSize(QSize(3000, 2000));
    for (int i = 0; i < componentCount; ++i)
        scene.createComponent(QStringLiteral("BenchLabelData"), blockDump(i), true, QString(), false);
    return timed([&] {
        scene.clearSelection();
        scene.action_selectAllComponents();
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Needed before `copiedPayload`, which already creates components by this class name.
    XmlObjectMappingRegistry::registerClass(QStringLiteral("BenchLabelData"),
                                            []() -> XmlObjectMapping * { return new BenchLabelData(); });
    // Taken once after the QApplication exists, which the clipboard requires, and pasted unchanged
    // in every round.
    const QMimeData *payload = copiedPayload();

    // Rounds in turn, each figure the median over the rounds.
    const int rounds = 5;
    std::vector<double> baseline, paste, undo, redo, selectAll, selectAllBare;
    // A warming run of each, with the results dropped, so that first-time costs stay out of the
    // rounds.
    withInspector(payload);
    createdAlone();
    for (int round = 0; round < rounds; ++round) {
        // Measured anew in each round beside the other steps, so that baseline and steps meet the
        // same state of the machine.
        baseline.push_back(createdAlone());
        const InspectorTimes times = withInspector(payload);
        paste.push_back(times.pasteMs);
        undo.push_back(times.undoMs);
        redo.push_back(times.redoMs);
        selectAll.push_back(times.selectAllMs);
        selectAllBare.push_back(selectAllWithoutView());
    }
    const double base = median(baseline);
    std::printf("%d components, inspector shown with two bound sheets (ms, median of %d rounds)\n", componentCount,
                rounds);
    std::printf("%-44s %10s %12s %8s\n", "step", "ms", "vs baseline", "budget");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "baseline: createComponent alone, bare scene", base, 1.0, "");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "paste (one undo step)", median(paste), median(paste) / base, "200");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "undo of the paste", median(undo), median(undo) / base, "");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "redo of the paste", median(redo), median(redo) / base, "");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "select-all (rebinding both sheets)", median(selectAll),
                median(selectAll) / base, "100");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "select-all without a view", median(selectAllBare),
                median(selectAllBare) / base, "");
    // Kept until the last round has pasted from it. `copiedPayload` handed over the ownership, so
    // it is deleted here.
    delete payload;
    return 0;
}

#include "bench_wysiwygpropertypanel.moc"
