#ifndef WYSIWYGMODULEGENERIC_H
#define WYSIWYGMODULEGENERIC_H

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>

class QGraphicsSceneDragDropEvent;
class QGraphicsSceneMouseEvent;
class QMenu;
class QMimeData;
class QPainter;
class WysiwygComponent;
class WysiwygComponentButton;
class WysiwygComponentInterface;
class WysiwygDataGeneric;
class WysiwygInspectorSheet;

// The controller of one design component: it owns the committed data record and its working
// copy, and a concrete designer gives its components their look and behaviour through its
// virtual operations. The component item owns its controller.
class WysiwygModuleGeneric : public QObject
{
    Q_OBJECT
public:
    WysiwygModuleGeneric();
    ~WysiwygModuleGeneric() override;

    // Takes the record and makes a new working copy of it (null when its class is not registered).
    void setData(WysiwygDataGeneric *data);
    WysiwygDataGeneric *data() const;
    WysiwygDataGeneric *auxiliaryData() const;

    WysiwygComponent *component() const;
    void setComponent(WysiwygComponentInterface *component);
    // The same component as this controller and its buttons reach it.
    WysiwygComponentInterface *componentInterface() const;

    // Hands the working copy to the properties manager of the inspector's current sheet.
    void notifyPropertyChanged();

    virtual void fillContextMenu(QMenu *menu);
    virtual void initializeComponent(bool isNew);
    virtual void dataUpdated(const QString &previousDump);
    virtual void dropEvent(QGraphicsSceneDragDropEvent *event);
    virtual bool acceptsMimeData(const QMimeData *mimeData);
    virtual bool propertyChanged(QObject *sender, WysiwygDataGeneric *data, WysiwygDataGeneric *workingCopy);
    // True when the controller consumed the press.
    virtual bool mousePressEvent(QGraphicsSceneMouseEvent *event);
    virtual bool hoverMoveEvent(QGraphicsSceneMouseEvent *event);
    virtual void editShortcut(const QKeySequence &sequence);
    virtual QString name() const;
    virtual void paintContent(QPainter *painter) = 0;
    virtual void sheetSelected(WysiwygInspectorSheet *sheet);
    virtual bool canRotate() const;
    virtual int zValue() const;
    virtual bool isEditable() const;
    // True on entering in-place editing, false on leaving it.
    virtual void startEditing(bool editing);
    // New buttons over the component, created hidden; the component keeps them.
    virtual QList<WysiwygComponentButton *> componentButtons();
    virtual void geometryChanged();
    virtual QStringList inspectorSheetNames() const = 0;
    virtual QStringList editModeSheetNames() const;
    virtual QString inspectorTitle() const = 0;
    virtual QSize aspectRatioSize(WysiwygDataGeneric *data) const;
    virtual int aspectRatioMargin(WysiwygDataGeneric *data) const;

public slots:
    virtual void action_remove();
    void action_show_inspector();
    void repaintComponent();

private:
    WysiwygComponentInterface *m_component = nullptr;
    WysiwygDataGeneric *m_data = nullptr;
    WysiwygDataGeneric *m_workingCopy = nullptr;
};

#endif // WYSIWYGMODULEGENERIC_H
