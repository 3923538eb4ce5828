#ifndef WYSIWYGSHEET_H
#define WYSIWYGSHEET_H

#include <QKeySequence>
#include <QPointer>
#include <QWidget>

class QSpinBox;
class QToolButton;
class WysiwygDataGeneric;
class WysiwygInspector;
class WysiwygModuleGeneric;
class WysiwygPropertiesManager;
class WysiwygScene;
class WysiwygView;

// One page of the property inspector; its editors are bound to the inspected controllers'
// working copies through its own properties manager. Known to the inspector by its class name.
class WysiwygInspectorSheet : public QWidget
{
    Q_OBJECT
public:
    explicit WysiwygInspectorSheet(QWidget *parent = nullptr);
    ~WysiwygInspectorSheet() override;

    // True when the sheet keeps that global edit shortcut for itself.
    virtual bool handlesShortcut(const QKeySequence &sequence);
    // Relative to the scene's resource path unless it starts with ":/".
    virtual QString iconPath() const;
    virtual bool supportsMultipleSelection() const = 0;
    virtual void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) = 0;
    virtual int preferredHeight() const;

    void setScene(WysiwygScene *scene);
    WysiwygScene *scene() const;
    void addModule(WysiwygModuleGeneric *module);
    void resetBindings();
    QToolButton *button() const;
    void setButton(QToolButton *button);
    bool isAvailable() const;
    void setAvailable(bool available);
    // The working copy edited when the sheet takes one component only.
    WysiwygDataGeneric *singleDataRecord() const;
    void setSingleDataRecord(WysiwygDataGeneric *record);
    WysiwygPropertiesManager *propertiesManager() const;
    WysiwygView *view() const;
    WysiwygInspector *inspector() const;
    // Small controls where the platform has them.
    static void setSmallSize(QWidget *widget);

public slots:
    // A disabled box is cleared, so that it shows no number.
    void enableSpinBox(QSpinBox *spinBox, bool enabled);
    void changeSpinBoxValue(QSpinBox *spinBox, int value);

private:
    QToolButton *m_button = nullptr;
    bool m_available = false;
    QPointer<WysiwygScene> m_scene;
    WysiwygDataGeneric *m_singleDataRecord = nullptr;
    WysiwygPropertiesManager *m_propertiesManager = nullptr;
};

#endif // WYSIWYGSHEET_H
