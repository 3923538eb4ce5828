/*
 * An inspector sheet that edits the position, size and kept proportion of a working copy.
 * bindProperties() attaches the fields to that copy; position and the check box go through the
 * properties manager, while width and height come back through this sheet's own slots. Those slots
 * lead to applyKeptSide(), which writes the size and then notifies the manager.
 */
#include "wysiwyggeometrysheet.h"

#include "guilocalizedsring.h"
#include "wysiwygdatageneric.h"
#include "wysiwygpropertiesmanager.h"

WysiwygInspectorGeometry::WysiwygInspectorGeometry(QWidget *parent) : WysiwygInspectorSheet(parent)
{
    m_form.setupUi(this);
    setSmallSize(m_form.geo_posx);
    setSmallSize(m_form.geo_posy);
    setSmallSize(m_form.geo_width);
    setSmallSize(m_form.geo_height);
    if (GuiLocalizedSring::guiLanguage.value() == QLatin1String("fr"))
        m_form.label_width->setText(QStringLiteral("L:"));
    // The size boxes have slots of their own because a change to one side may have to change the
    // other.
    connect(m_form.geo_width, qOverload<int>(&QSpinBox::valueChanged), this, &WysiwygInspectorGeometry::onWidthChanged);
    connect(m_form.geo_height, qOverload<int>(&QSpinBox::valueChanged), this,
            &WysiwygInspectorGeometry::onHeightChanged);
}

QString WysiwygInspectorGeometry::iconPath() const
{
    return QStringLiteral(":/wysiwyg_framework/inspect_geometry.png");
}

bool WysiwygInspectorGeometry::supportsMultipleSelection() const
{
    return true;
}

int WysiwygInspectorGeometry::preferredHeight() const
{
    return 300;
}

WysiwygDataGeneric *WysiwygInspectorGeometry::boundData() const
{
    return m_boundData;
}

Ui_inspect_geometryClass &WysiwygInspectorGeometry::form()
{
    return m_form;
}

void WysiwygInspectorGeometry::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *)
{
    // A null working copy detaches the sheet: the size slots test this pointer and then do
    // nothing.
    m_boundData = workingCopy;
    if (!workingCopy)
        return;
    WysiCompGeometricData &g = workingCopy->geometry;
    propertiesManager()->bindCustomValue(m_form.geo_posx, &g.pos.rx());
    propertiesManager()->bindCustomValue(m_form.geo_posy, &g.pos.ry());
    {
        // Filling the boxes must not look like an edit. Unblocked, setValue() would run the size
        // slots, which could recompute the other side and report a change nobody made.
        const QSignalBlocker width(m_form.geo_width);
        const QSignalBlocker height(m_form.geo_height);
        m_form.geo_width->setValue(g.size.width());
        m_form.geo_height->setValue(g.size.height());
    }
    propertiesManager()->bindCheckBox(m_form.geo_cb_keep_size_ratio, &g.kp_ratio);
}

void WysiwygInspectorGeometry::setFieldsEnabled(bool enabled)
{
    enableSpinBox(m_form.geo_posx, enabled);
    enableSpinBox(m_form.geo_posy, enabled);
    enableSpinBox(m_form.geo_width, enabled);
    enableSpinBox(m_form.geo_height, enabled);
    m_form.geo_cb_keep_size_ratio->setEnabled(enabled);
}

void WysiwygInspectorGeometry::showGeometry(const QRect &rect, int, bool)
{
    changeSpinBoxValue(m_form.geo_posx, rect.x());
    changeSpinBoxValue(m_form.geo_posy, rect.y());
    changeSpinBoxValue(m_form.geo_width, rect.width());
    changeSpinBoxValue(m_form.geo_height, rect.height());
}

// Needs bound data, which both calling slots check first.
void WysiwygInspectorGeometry::applyKeptSide(bool widthGiven, int value)
{
    WysiCompGeometricData &g = m_boundData->geometry;
    if (g.kp_ratio) {
        // A record that never had a reference keeps the proportion it has now.
        if (g.size_kp_ratio.isEmpty())
            g.size_kp_ratio = g.size;
        // The reference is scaled in a copy and stays as it was, so rounding does not build up
        // over a series of edits.
        QSize kept = g.size_kp_ratio;
        // The 10000 leaves the other side free, so the given side decides the scale as long as the
        // result stays below it. With a reference of 200 x 100, a width of 300 gives 300 x 150 and
        // a height of 50 gives 100 x 50.
        kept.scale(widthGiven ? QSize(value, 10000) : QSize(10000, value), Qt::KeepAspectRatio);
        QSpinBox *other = widthGiven ? m_form.geo_height : m_form.geo_width;
        const int computed = qBound(other->minimum(), widthGiven ? kept.height() : kept.width(), other->maximum());
        if (widthGiven)
            g.size.setHeight(computed);
        else
            g.size.setWidth(computed);
        changeSpinBoxValue(other, computed);
    }
    if (widthGiven)
        g.size.setWidth(value);
    else
        g.size.setHeight(value);
    // Sent last, when both sides are stored, so that no listener reads a half-changed size.
    propertiesManager()->notifyPropertyChanged();
}

void WysiwygInspectorGeometry::onWidthChanged(int width)
{
    if (m_boundData)
        applyKeptSide(true, width);
}

void WysiwygInspectorGeometry::onHeightChanged(int height)
{
    if (m_boundData)
        applyKeptSide(false, height);
}

void WysiwygInspectorGeometry::onRotateClockwise() {}

void WysiwygInspectorGeometry::onRotateAnticlockwise() {}
