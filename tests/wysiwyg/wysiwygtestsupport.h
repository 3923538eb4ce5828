#ifndef WYSIWYGTESTSUPPORT_H
#define WYSIWYGTESTSUPPORT_H

#include "wysiwygdatageneric.h"
#include "wysiwygmodulegeneric.h"

#include <QColor>
#include <QGraphicsView>
#include <QKeySequence>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QStringList>

class WysiwygComponent;
class WysiwygScene;

// What a rectangle's controller answers; a new controller takes the current defaults.
struct WysiRectangleSwitches {
    bool canRotate = false;
    bool editable = false;
    bool acceptsMimeData = false;
    bool consumesPress = false;
    bool withButton = false;
    // How many buttons it gives when it gives any.
    int buttonCount = 1;
    // The controller's slot that the button calls: a string literal.
    const char *buttonSlot = "testAction";
    // The controller's name in command texts; empty for its class name.
    QString name;
    // Left out of the kept proportion on each side.
    int aspectRatioMargin = 0;
    // The inspector sheets it names (class names).
    QStringList sheetNames = {QStringLiteral("WysiwygInspectorGeometry")};
};

// A coloured, labelled rectangle: the tests' data record.
class WysiDataRectangle : public WysiwygDataGeneric
{
    Q_OBJECT
public:
    WysiDataRectangle();

    WysiwygModuleGeneric *createModule() override;
    void mapExtraFields(XmlObjectMappingContext &context) override;

    QColor color = QColor(90, 140, 220);
    QString label;
};

// Its controller, with switches for the answers the framework asks for and a log of what it was told.
class WysiModuleRectangle : public WysiwygModuleGeneric
{
    Q_OBJECT
public:
    WysiModuleRectangle();

    static WysiRectangleSwitches &defaults();
    // Every controller alive, in creation order.
    static QList<WysiModuleRectangle *> &alive();

    void paintContent(QPainter *painter) override;
    QStringList inspectorSheetNames() const override;
    QString inspectorTitle() const override;
    bool canRotate() const override;
    bool isEditable() const override;
    bool acceptsMimeData(const QMimeData *mimeData) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    bool mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void editShortcut(const QKeySequence &sequence) override;
    void initializeComponent(bool isNew) override;
    void startEditing(bool editing) override;
    void geometryChanged() override;
    void dataUpdated(const QString &previousDump) override;
    QList<WysiwygComponentButton *> componentButtons() override;
    QString name() const override;
    int aspectRatioMargin(WysiwygDataGeneric *data) const override;

    ~WysiModuleRectangle() override;

    WysiRectangleSwitches switches;
    QList<QKeySequence> shortcutLog;
    QStringList calls;
    int drops = 0;
    int presses = 0;
    // Calls of testAction by all controllers.
    static int &actionCalls();

public slots:
    void testAction();
};

namespace WysiwygTestSupport
{
// Registers the rectangle record with the class registry (once).
void registerClasses();
// The dump of a rectangle at that place and size.
QString rectangleDump(const QRect &geometry, int z = 0, int rotation = 0, const QString &label = QString());
} // namespace WysiwygTestSupport

// A 400 x 300 design in a plain view, shown offscreen at scale 1 with the design's
// top-left corner at the viewport's (10, 10); mouse input goes to the viewport.
class WysiwygTestFixture
{
public:
    WysiwygTestFixture();
    ~WysiwygTestFixture();
    WysiwygTestFixture(const WysiwygTestFixture &) = delete;
    WysiwygTestFixture &operator=(const WysiwygTestFixture &) = delete;

    WysiwygComponent *addRectangle(const QRect &geometry, int z = 0, int rotation = 0);

    QPoint viewportPoint(const QPointF &scenePos) const;
    void press(const QPointF &scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton);
    // A move with the left button held, as a drag sends it.
    void drag(const QPointF &scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void hover(const QPointF &scenePos);
    void release(const QPointF &scenePos, Qt::MouseButton button = Qt::LeftButton);
    void click(const QPointF &scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Runs the deletions the scene put off until the current event was over.
    static void finishEvents();

    WysiwygScene *scene = nullptr;
    QGraphicsView *view = nullptr;
};

#endif // WYSIWYGTESTSUPPORT_H
