/*
 * Holds what the inspector's pages have in common: a properties manager of their own, the scene,
 * and the state kept for the inspector. Scene and controllers are passed on to the manager, which
 * does the binding. The view and the inspector are asked from the scene, so both are null without
 * one.
 */
#include "wysiwygsheet.h"

#include "wysiwygpropertiesmanager.h"
#include "wysiwygscene.h"

#include <QSpinBox>

WysiwygInspectorSheet::WysiwygInspectorSheet(QWidget *parent) : QWidget(parent)
{
    // Created once and never replaced, so the other methods use it without a null test.
    m_propertiesManager = new WysiwygPropertiesManager(this);
}

WysiwygInspectorSheet::~WysiwygInspectorSheet() = default;

bool WysiwygInspectorSheet::handlesShortcut(const QKeySequence &)
{
    return false;
}

QString WysiwygInspectorSheet::iconPath() const
{
    return QStringLiteral(":/wysiwyg_framework/inspect_geometry.png");
}

int WysiwygInspectorSheet::preferredHeight() const
{
    return 380;
}

void WysiwygInspectorSheet::setScene(WysiwygScene *scene)
{
    m_scene = scene;
    // Sheet and manager must work on the same scene, so they are set together.
    m_propertiesManager->setScene(scene);
}

WysiwygScene *WysiwygInspectorSheet::scene() const
{
    return m_scene;
}

void WysiwygInspectorSheet::addModule(WysiwygModuleGeneric *module)
{
    m_propertiesManager->addModule(module);
}

void WysiwygInspectorSheet::resetBindings()
{
    m_propertiesManager->clear();
    // A plain pointer that does not notice when its record is deleted, so it is dropped together
    // with the bindings.
    m_singleDataRecord = nullptr;
}

QToolButton *WysiwygInspectorSheet::button() const
{
    return m_button;
}

void WysiwygInspectorSheet::setButton(QToolButton *button)
{
    m_button = button;
}

bool WysiwygInspectorSheet::isAvailable() const
{
    return m_available;
}

void WysiwygInspectorSheet::setAvailable(bool available)
{
    m_available = available;
}

WysiwygDataGeneric *WysiwygInspectorSheet::singleDataRecord() const
{
    return m_singleDataRecord;
}

void WysiwygInspectorSheet::setSingleDataRecord(WysiwygDataGeneric *record)
{
    m_singleDataRecord = record;
}

WysiwygPropertiesManager *WysiwygInspectorSheet::propertiesManager() const
{
    return m_propertiesManager;
}

WysiwygView *WysiwygInspectorSheet::view() const
{
    return m_scene ? m_scene->view() : nullptr;
}

WysiwygInspector *WysiwygInspectorSheet::inspector() const
{
    return m_scene ? m_scene->inspector() : nullptr;
}

void WysiwygInspectorSheet::setSmallSize(QWidget *widget)
{
    // Only macOS draws small controls; elsewhere the attribute is kept and does nothing.
    if (widget)
        widget->setAttribute(Qt::WA_MacSmallSize);
}

// Enabling does not bring a number back after clear(); the caller sets the value.
void WysiwygInspectorSheet::enableSpinBox(QSpinBox *spinBox, bool enabled)
{
    if (!spinBox)
        return;
    if (!enabled)
        spinBox->clear();
    spinBox->setEnabled(enabled);
}

void WysiwygInspectorSheet::changeSpinBoxValue(QSpinBox *spinBox, int value)
{
    if (!spinBox)
        return;
    // A value set from code must not look like the user's edit, so valueChanged is held back. The
    // box still limits the value: 200 in a box that ends at 99 shows 99.
    const QSignalBlocker blocker(spinBox);
    spinBox->setValue(value);
}
