/*
 * Shows the property sheets that fit the current selection and connects them to the selected
 * controllers. A selection change decides which registered sheets are available, picks one to
 * show, refreshes each controller's auxiliary copy from its data record and binds the available
 * sheets to those copies. Sheets have to be registered through addSheet first, because the later
 * steps walk only the registered ones. A sheet chosen by button is remembered per controller class
 * and comes back when that class is selected again. Closing the panel sets a flag that keeps
 * showIfAllowed from reopening it until allowShow(true).
 */
#include "wysiwygpropertypanel.h"

#include "systemutil.h"
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwyggeometrysheet.h"
#include "wysiwygmodulegeneric.h"
#include "wysiwygpropertiesmanager.h"
#include "wysiwygscene.h"
#include "wysiwygsheet.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

WysiwygInspector::WysiwygInspector(QWidget *parent, WysiwygScene *scene) : QWidget(parent), m_scene(scene)
{
    // Exclusive, so that switchToSheet only has to check one button and the group unchecks the
    // previous one.
    m_buttonGroup.setExclusive(true);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_buttonRow = new QHBoxLayout();
    m_buttonRow->setAlignment(Qt::AlignLeft);
    m_buttonRow->setSpacing(0);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_buttonRow);
    auto *content = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(8, 8, 8, 8);
    m_sheetStack = new QStackedLayout();
    m_sheetStack->setContentsMargins(0, 0, 0, 0);
    contentLayout->addLayout(m_sheetStack);
    outer->addWidget(content);
    // Owned by the inspector, so that a running animation never outlives it.
    m_sizeAnimation = new QPropertyAnimation(this, "size", this);
    m_sizeAnimation->setDuration(200);
    resize(210, 350);
    setWindowTitle(QStringLiteral("Inspector"));
    hide();
}

WysiwygInspector::~WysiwygInspector()
{
    // The animation is a child and is deleted only by the base destructor, so it is stopped here
    // while the inspector is still whole.
    if (m_sizeAnimation)
        m_sizeAnimation->stop();
}

// The class name is the key, so a second sheet of the same class is ignored and does not enter the
// stack. Its button stays hidden until a selection makes the sheet available.
void WysiwygInspector::addSheet(WysiwygInspectorSheet *sheet)
{
    if (!sheet)
        return;
    const QString name = QString::fromLatin1(sheet->metaObject()->className());
    if (m_sheetsByName.contains(name))
        return;
    sheet->hide();
    sheet->setMinimumWidth(210);
    m_sheets.append(sheet);
    m_sheetsByName.insert(name, sheet);
    auto *button = new QToolButton(this);
    button->setIconSize(QSize(30, 30));
    // A path outside the Qt resources is taken relative to the scene's resource path. The two
    // strings are joined with no separator between them, and the scene's path is empty until its
    // initialize has run.
    QString path = sheet->iconPath();
    if (!path.startsWith(QLatin1String(":/")) && m_scene)
        path.prepend(m_scene->resourcePath());
    button->setIcon(QIcon(QPixmap::fromImage(SystemUtil::readImage(path))));
    sheet->setButton(button);
    button->setCheckable(true);
    button->setToolTip(sheet->windowTitle());
    connect(button, &QToolButton::clicked, this, [this, sheet]() { buttonSheetClicked(sheet); });
    button->hide();
    m_buttonRow->addWidget(button);
    m_buttonGroup.addButton(button);
    m_sheetStack->addWidget(sheet);
}

WysiwygInspectorSheet *WysiwygInspector::currentSheet() const
{
    return m_sheetStack ? qobject_cast<WysiwygInspectorSheet *>(m_sheetStack->currentWidget()) : nullptr;
}

WysiwygInspectorGeometry *WysiwygInspector::geometrySheet() const
{
    return qobject_cast<WysiwygInspectorGeometry *>(m_sheetsByName.value(QStringLiteral("InspectorGeometry")));
}

WysiwygInspectorSheet *WysiwygInspector::sheetByName(const QString &className) const
{
    return m_sheetsByName.value(className);
}

const QList<WysiwygInspectorSheet *> &WysiwygInspector::sheets() const
{
    return m_sheets;
}

const QList<WysiwygModuleGeneric *> &WysiwygInspector::inspectedModules() const
{
    return m_inspectedModules;
}

bool WysiwygInspector::isClosedByUser() const
{
    return m_closedByUser;
}

void WysiwygInspector::showIfAllowed()
{
    if (!m_closedByUser)
        show();
}

// False only sets the flag: a visible panel stays on screen, but showIfAllowed no longer opens it.
// True hides first, because show() does nothing on a widget that is already visible.
void WysiwygInspector::allowShow(bool allow)
{
    if (!allow) {
        m_closedByUser = true;
        return;
    }
    hide();
    m_closedByUser = false;
    show();
}

// Changes the flags only; the buttons keep their visibility, which setSheetAvailable changes
// together with the flag.
void WysiwygInspector::clearSheetAvailability()
{
    for (WysiwygInspectorSheet *sheet : qAsConst(m_sheets))
        sheet->setAvailable(false);
}

// Binds again to the auxiliary copies as they are now, without reading the data records first;
// only a selection change does that.
void WysiwygInspector::refreshBindings()
{
    if (m_closedByUser || isHidden())
        return;
    for (WysiwygInspectorSheet *sheet : qAsConst(m_sheets)) {
        if (sheet->isAvailable())
            bindSheet(sheet);
    }
}

void WysiwygInspector::geometryApplied() {}

void WysiwygInspector::switchToSheet(WysiwygInspectorSheet *sheet)
{
    if (!sheet)
        return;
    // The panel keeps its width and is at least 300 high: a preferred height of 250 with a 40 high
    // button row gives 290 and so 300, while 400 gives 440.
    const int preferred = sheet->preferredHeight();
    m_sheetStack->setCurrentWidget(sheet);
    if (sheet->button())
        sheet->button()->setChecked(true);
    const int target = qMax(300, preferred + m_buttonRow->minimumSize().height());
    // Restarting from the present size lets a switch in the middle of an animation continue from
    // there instead of jumping.
    m_sizeAnimation->stop();
    m_sizeAnimation->setStartValue(size());
    m_sizeAnimation->setEndValue(QSize(width(), target));
    m_sizeAnimation->start();
}

// Remembers the choice only when exactly one controller is inspected, since a choice made for a
// mixed selection says nothing about one class. The sheet must not be null then, as its class name
// is read before switchToSheet tests it.
void WysiwygInspector::selectSheet(WysiwygInspectorSheet *sheet)
{
    if (m_inspectedModules.size() == 1)
        m_lastSheetByModuleClass.insert(QString::fromLatin1(m_inspectedModules.first()->metaObject()->className()),
                                        QString::fromLatin1(sheet->metaObject()->className()));
    switchToSheet(sheet);
}

void WysiwygInspector::setSheetAvailable(WysiwygInspectorSheet *sheet, bool available)
{
    sheet->setAvailable(available);
    if (sheet->button())
        sheet->button()->setVisible(available);
}

// Goes through all sheets, not just the available ones, because a sheet hidden by a later
// selection can still hold bindings from an earlier one.
void WysiwygInspector::forgetModule(WysiwygModuleGeneric *module)
{
    m_inspectedModules.removeAll(module);
    for (WysiwygInspectorSheet *sheet : qAsConst(m_sheets))
        sheet->propertiesManager()->removeModule(module);
}

QPropertyAnimation *WysiwygInspector::sizeAnimation() const
{
    return m_sizeAnimation;
}

// Takes a percentage: 50 gives an opacity of 0.5. Only the exact ends change visibility, and 100
// shows the panel without asking whether it was closed.
void WysiwygInspector::setOpacityValue(int value)
{
    setWindowOpacity(value / 100.0);
    if (value == 0)
        hide();
    else if (value == 100)
        show();
}

void WysiwygInspector::slot_selectionChanged(const QList<WysiwygComponent *> &components)
{
    slot_selectionChanged(components, true);
}

void WysiwygInspector::slot_selectionChanged(const QList<WysiwygComponent *> &components, bool rebind)
{
    clearSheetAvailability();
    // An empty selection leaves the inspected controllers, buttons and bindings of the previous
    // one in place, which is why a controller has to pass through forgetModule before it is
    // deleted.
    if (components.isEmpty())
        return;
    QList<WysiwygModuleGeneric *> selected;
    for (WysiwygComponent *component : components) {
        if (component && component->module())
            selected.append(component->module());
    }
    m_inspectedModules.clear();
    // Counts the components, including those without a controller that were skipped above.
    const bool multiple = components.size() > 1;
    for (WysiwygInspectorSheet *sheet : qAsConst(m_sheets)) {
        if (sheet->button())
            sheet->button()->hide();
    }
    // Gathered in selection order: the bound record and the remembered sheet must not depend
    // on where the controllers happen to live in memory.
    QSet<WysiwygModuleGeneric *> gathered;
    // A sheet stays available only if each selected controller names it. The walk stops at the
    // first one that does not, so a controller is gathered through a sheet only when it and those
    // before it in the selection pass.
    for (auto it = m_sheetsByName.cbegin(); it != m_sheetsByName.cend(); ++it) {
        WysiwygInspectorSheet *sheet = it.value();
        bool available = true;
        for (WysiwygModuleGeneric *module : qAsConst(selected)) {
            if (multiple && !sheet->supportsMultipleSelection()) {
                available = false;
                break;
            }
            QStringList names = module->inspectorSheetNames();
            // While a component is edited in place, its edit mode sheets are offered in addition
            // to the usual ones.
            if (module->component() && module->component()->isEditing()) {
                for (const QString &name : module->editModeSheetNames()) {
                    if (!names.contains(name))
                        names.append(name);
                }
            }
            if (!names.contains(it.key())) {
                available = false;
                break;
            }
            gathered.insert(module);
            if (!multiple)
                setWindowTitle(module->inspectorTitle());
        }
        setSheetAvailable(sheet, available);
    }
    for (WysiwygModuleGeneric *module : qAsConst(selected)) {
        if (gathered.contains(module))
            m_inspectedModules.append(module);
    }
    QList<WysiwygInspectorSheet *> visible;
    for (WysiwygInspectorSheet *sheet : qAsConst(m_sheets)) {
        if (sheet->isAvailable())
            visible.append(sheet);
    }
    // The choice goes in this order: the sheet remembered for the first inspected controller's
    // class, then the one whose button is already checked, then the first available one in order
    // of registration.
    bool kept = false;
    for (WysiwygInspectorSheet *sheet : qAsConst(visible)) {
        if (sheet->button() && sheet->button()->isChecked())
            kept = true;
    }
    if (!m_inspectedModules.isEmpty()) {
        const QString remembered =
            m_lastSheetByModuleClass.value(QString::fromLatin1(m_inspectedModules.first()->metaObject()->className()));
        for (WysiwygInspectorSheet *sheet : qAsConst(visible)) {
            if (!remembered.isEmpty() && QString::fromLatin1(sheet->metaObject()->className()) == remembered) {
                switchToSheet(sheet);
                kept = true;
                break;
            }
        }
    }
    if (!kept && !visible.isEmpty())
        switchToSheet(visible.first());
    // Has to come before the binding, so that the sheets start from the current record. The copies
    // are refreshed even when rebind is false.
    for (WysiwygModuleGeneric *module : qAsConst(m_inspectedModules)) {
        if (module->data() && module->auxiliaryData())
            module->auxiliaryData()->copyFromRecord(module->data());
    }
    if (rebind) {
        for (WysiwygInspectorSheet *sheet : qAsConst(visible))
            bindSheet(sheet);
    }
    if (WysiwygInspectorGeometry *geometry = geometrySheet())
        geometry->setFieldsEnabled(components.size() == 1);
    // Switching once more to the same sheet takes its preferred height again, now that any binding
    // is done, and animates to it.
    auto *current = qobject_cast<WysiwygInspectorSheet *>(m_sheetStack->currentWidget());
    if (current && visible.contains(current))
        switchToSheet(current);
}

// The old bindings are reset before controllers are added, so those of the previous selection do
// not pile up. A controller without an auxiliary copy is added but gets no properties bound. A
// sheet for single selection also receives the copy as its one record.
void WysiwygInspector::bindSheet(WysiwygInspectorSheet *sheet)
{
    sheet->setScene(m_scene);
    sheet->resetBindings();
    for (WysiwygModuleGeneric *module : qAsConst(m_inspectedModules)) {
        sheet->addModule(module);
        if (WysiwygDataGeneric *copy = module->auxiliaryData()) {
            if (!sheet->supportsMultipleSelection())
                sheet->setSingleDataRecord(copy);
            sheet->bindProperties(copy, module);
        }
    }
}

void WysiwygInspector::geometryChanged(const QRect &rect, int rotation, bool keepRatio)
{
    if (WysiwygInspectorGeometry *geometry = geometrySheet())
        geometry->showGeometry(rect, rotation, keepRatio);
}

// Reached by a real click, as setChecked does not emit clicked. Switches made by a selection
// change therefore neither alter the remembered sheet nor notify the controllers.
void WysiwygInspector::buttonSheetClicked(QWidget *widget)
{
    auto *sheet = qobject_cast<WysiwygInspectorSheet *>(widget);
    if (!sheet)
        return;
    selectSheet(sheet);
    for (WysiwygModuleGeneric *module : qAsConst(m_inspectedModules))
        module->sheetSelected(sheet);
}

// Marks the key press as ignored but does not swallow it: the base filter returns false, so the
// watched object still receives it.
bool WysiwygInspector::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        event->ignore();
    return QWidget::eventFilter(watched, event);
}

void WysiwygInspector::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    if (event->isAccepted())
        return;
    // The event lives only during this call, so receivers need a direct connection and must not
    // keep the pointer.
    emit unhandledKeyPress(event);
}

void WysiwygInspector::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
}

// Every close event counts as the user's, including one caused by a call to close(). Editing in
// place is ended first.
void WysiwygInspector::closeEvent(QCloseEvent *event)
{
    if (m_scene)
        m_scene->endComponentEditing();
    m_closedByUser = true;
    hide();
    event->accept();
}

void WysiwygInspector::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // Neither minimised, maximised nor full screen.
        setWindowState(windowState() & Qt::WindowActive);
        // The call above can send this event again; the second pass asks for the state already in
        // force, so the nesting ends there.
        event->ignore();
        return;
    }
    QWidget::changeEvent(event);
}
