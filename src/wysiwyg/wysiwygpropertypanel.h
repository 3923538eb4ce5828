#ifndef WYSIWYGPROPERTYPANEL_H
#define WYSIWYGPROPERTYPANEL_H

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QWidget>

class QKeyEvent;
class WysiwygComponent;
class WysiwygInspectorGeometry;
class WysiwygInspectorSheet;
class WysiwygModuleGeneric;
class WysiwygScene;

// The panel of property sheets for the selection: one sheet per class name, a button for each
// sheet the selected controllers all name, the sheets bound to their working copies.
class WysiwygInspector : public QWidget
{
    Q_OBJECT
public:
    WysiwygInspector(QWidget *parent, WysiwygScene *scene);
    ~WysiwygInspector() override;

    void addSheet(WysiwygInspectorSheet *sheet);
    WysiwygInspectorSheet *currentSheet() const;
    // The sheet registered as "InspectorGeometry" when it is a geometry sheet.
    WysiwygInspectorGeometry *geometrySheet() const;
    WysiwygInspectorSheet *sheetByName(const QString &className) const;
    const QList<WysiwygInspectorSheet *> &sheets() const;
    // The controllers of the selection that some sheet takes, in selection order.
    const QList<WysiwygModuleGeneric *> &inspectedModules() const;
    bool isClosedByUser() const;
    void showIfAllowed();
    void allowShow(bool allow);
    void clearSheetAvailability();
    void refreshBindings();
    void geometryApplied();
    void switchToSheet(WysiwygInspectorSheet *sheet);
    void selectSheet(WysiwygInspectorSheet *sheet);
    void setSheetAvailable(WysiwygInspectorSheet *sheet, bool available);
    // A controller about to be deleted leaves the inspected ones and every sheet's bindings.
    void forgetModule(WysiwygModuleGeneric *module);
    QPropertyAnimation *sizeAnimation() const;

signals:
    // A key press the inspector left: the view that made the inspector hands it to the view
    // showing the scene, which accepts the event when it handled it.
    void unhandledKeyPress(QKeyEvent *event);

public slots:
    void setOpacityValue(int value);
    void slot_selectionChanged(const QList<WysiwygComponent *> &components, bool rebind);
    void slot_selectionChanged(const QList<WysiwygComponent *> &components);
    void geometryChanged(const QRect &rect, int rotation, bool keepRatio);
    void buttonSheetClicked(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void bindSheet(WysiwygInspectorSheet *sheet);

    bool m_closedByUser = false;
    QList<WysiwygModuleGeneric *> m_inspectedModules;
    QList<WysiwygInspectorSheet *> m_sheets;
    QMap<QString, WysiwygInspectorSheet *> m_sheetsByName;
    QButtonGroup m_buttonGroup;
    QPointer<QHBoxLayout> m_buttonRow;
    QPointer<QStackedLayout> m_sheetStack;
    WysiwygScene *m_scene = nullptr;
    QPointer<QPropertyAnimation> m_sizeAnimation;
    QMap<QString, QString> m_lastSheetByModuleClass;
};

#endif // WYSIWYGPROPERTYPANEL_H
