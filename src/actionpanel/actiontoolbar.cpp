#include "actiontoolbar.h"

#include "controllersignals.h"
#include "globalviewpanel.h"
#include "gui_actioncustomview.h"
#include "gui_actionfilter.h"
#include "gui_actionitem.h"
#include "gui_actionpanel.h"
#include "gui_actionsimple.h"
#include "gui_activeitemcontainer.h"
#include "gui_searchitem.h"
#include "panelcontrollerinterface.h"
#include "searchedit.h"
#include "searchedit_win.h"
#include "stylizedbutton.h"
#include "systemutil.h"
#include "viewpanel.h"
#include "windowglass.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>

Spacer::Spacer(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

namespace
{
const char *const actionsFolder = ":/collection_templates/collection_templates/actions/";

struct ButtonEntry {
    const char *picture;
    const char *label;
    const char *context;
    int type;
    QKeySequence shortcut;
};
} // namespace

ActionToolBar::ActionToolBar(QWidget *parent, PanelControllerInterface *proxy, GUI_actionPanel *panel)
    : QToolBar(parent), m_panel(panel), m_proxy(proxy)
{
    if (auto *source = qobject_cast<ControllerSignals *>(proxy ? proxy->signalSource() : nullptr)) {
        connect(source, &ControllerSignals::globalViewChanged, this, &ActionToolBar::onGlobalViewChanged);
        connect(source, &ControllerSignals::designerModeChanged, this, &ActionToolBar::setDesignerModeEnabled);
    }
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setMovable(false);
    setFloatable(false);
    layout()->setSpacing(7);
    layout()->setContentsMargins(7, 7, 7, 7);
    const ButtonEntry buttons[] = {
        {"action_add.png", QT_TRANSLATE_NOOP("ActionToolBar", "Add"), "ActionToolBar", GUI_actionSimple::CreateRecord,
         QKeySequence(Qt::CTRL + Qt::Key_Plus)},
        {"action_delete.png", QT_TRANSLATE_NOOP("CollectionWidget", "Remove records"), "CollectionWidget",
         GUI_actionSimple::RemoveSelection, QKeySequence(Qt::CTRL + Qt::Key_Minus)},
        {"action_view.png", QT_TRANSLATE_NOOP("ActionToolBar", "View records"), "ActionToolBar",
         GUI_actionSimple::ShowSelection, QKeySequence(Qt::Key_Space)},
        {"action_web_import.png", QT_TRANSLATE_NOOP("WebImportWidget", "Import an item from Web"), "WebImportWidget",
         GUI_actionSimple::WebImport, QKeySequence(Qt::CTRL + Qt::Key_I)},
        {"action_web_publish.png", QT_TRANSLATE_NOOP("ActionToolBar", "Publish on web"), "ActionToolBar",
         GUI_actionSimple::Publish, QKeySequence()},
        {"action_customize_view.png", QT_TRANSLATE_NOOP("ActionToolBar", "Customize main view"), "ActionToolBar",
         GUI_actionSimple::CustomizeView, QKeySequence()},
    };
    if (m_panel) {
        for (const ButtonEntry &button : buttons) {
            auto *element = new GUI_actionSimple(m_panel);
            element->pixmap = QLatin1String(actionsFolder) + QLatin1String(button.picture);
            element->label.setText(QCoreApplication::translate(button.context, button.label));
            element->type_simple_action = button.type;
            m_labels.insert(element, {button.context, button.label});
            if (!button.shortcut.isEmpty())
                m_shortcuts.insert(element, button.shortcut);
            m_panel->appendItem(element);
        }
        m_panel->appendItem(new GUI_searchItem(m_panel));
    }
    layout()->setContentsMargins(0, 12, 0, 12);
}

ActionToolBar::~ActionToolBar() = default;

void ActionToolBar::buildButtons()
{
    auto *left = new Spacer(this);
    left->setFixedWidth(10);
    addWidget(left);
    if (m_panel)
        for (XmlObjectMapping *entry : m_panel->items())
            addElement(qobject_cast<GUI_element *>(entry));
    auto *right = new Spacer(this);
    right->setFixedWidth(10);
    addWidget(right);
}

void ActionToolBar::addElements(const QList<GUI_element *> &elements)
{
    for (GUI_element *element : elements)
        addElement(element);
}

void ActionToolBar::addElement(GUI_element *element)
{
    if (auto *folder = qobject_cast<GUI_activeItemContainer *>(element)) {
        QList<GUI_element *> items;
        for (GUI_activeItem *item : folder->items())
            items.append(item);
        addElements(items);
        return;
    }
    if (qobject_cast<GUI_searchItem *>(element)) {
        m_searchField = new SearchEdit(this, tr("Search") + QStringLiteral("..."));
        delete m_titleLabel;
        m_titleLabel = new QLabel(this);
        m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        delete m_designerButton;
        m_designerButton = new StylizedButton(this);
        m_designerButton->loadTheme(QStringLiteral(":/actions-buttons-theme"));
        addWidget(m_designerButton);
        addWidget(new Spacer(this));
        addWidget(m_titleLabel);
        addWidget(new Spacer(this));
        addWidget(m_searchField);
        updateButtons();
        return;
    }
    auto *item = qobject_cast<GUI_actionItem *>(element);
    if (!item)
        return;
    auto *button = new StylizedButton(this);
    button->loadTheme(QStringLiteral(":/actions-buttons-theme"));
    QAction *action = addWidget(button);
    // Read as it stands: the tool bar's own pictures are resources.
    const QPixmap picture = QPixmap::fromImage(SystemUtil::readImage(item->pixmap));
    QIcon icon;
    if (!picture.isNull()) {
        icon.addPixmap(picture, QIcon::Normal);
        icon.addPixmap(picture, QIcon::Active);
    }
    action->setIcon(icon);
    action->setData(qint64(reinterpret_cast<quintptr>(element)));
    action->setText(item->labelText());
    action->setToolTip(item->labelText());
    button->setToolTip(item->labelText());
    action->setCheckable(qobject_cast<GUI_actionFilter *>(item) || qobject_cast<GUI_actionCustomView *>(item));
    if (auto *simple = qobject_cast<GUI_actionSimple *>(item)) {
        switch (simple->type()) {
        case GUI_actionSimple::CustomizeView:
            m_customizeButton = button;
            break;
        case GUI_actionSimple::ShowSelection:
            m_viewButton = button;
            break;
        case GUI_actionSimple::RemoveSelection:
            m_removeButton = button;
            break;
        case GUI_actionSimple::WebImport:
            m_webImportButton = button;
            m_webImportAction = action;
            break;
        case GUI_actionSimple::Publish:
            m_publishButton = button;
            break;
        default:
            break;
        }
    }
    connect(action, &QAction::triggered, this, &ActionToolBar::toolbarTriggerAction);
    button->setDefaultAction(action);
    const QKeySequence shortcut = m_shortcuts.value(element);
    // On the button's action: one key, one shortcut, and the action is what the button runs.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (button == m_viewButton || button == m_removeButton)
        action->setEnabled(false);
    updateButtons();
}

void ActionToolBar::setDesignerModeAction(QAction *action)
{
    if (m_designerButton)
        m_designerButton->setDefaultAction(action);
}

void ActionToolBar::connectSearchField()
{
    if (!m_searchField || !m_proxy || m_searchConnected)
        return;
    m_searchConnected = true;
    PanelControllerInterface *guiProxy = m_proxy;
    connect(m_searchField.data(), &SearchEdit::textEdited, this,
            [guiProxy](const QString &text) { guiProxy->onGlobalTextSearchChanged(text); });
    // A scanned code is looked up on the web, never searched among the records.
    m_searchField->setBarcodeRecognition(true);
    connect(m_searchField.data(), &SearchEdit::barcodeDetected, this,
            [guiProxy](const QString &code) { guiProxy->onBarcodeDetectedOnSearchField(code); });
    guiProxy->registerSearchField(m_searchField);
}

void ActionToolBar::setTitle(const QString &title)
{
    if (!m_titleLabel)
        return;
    m_titleLabel->setText(title);
    // The gaps beside it stretch; the title keeps the room its text needs.
    m_titleLabel->setMinimumWidth(m_titleLabel->sizeHint().width());
}

void ActionToolBar::resizeToWidth(int width)
{
    resize(width, height());
}

void ActionToolBar::setWebImportButtonVisible(bool visible)
{
    if (m_webImportAction)
        m_webImportAction->setVisible(visible);
}

void ActionToolBar::updateButtons()
{
    if (!m_proxy)
        return;
    auto *viewPanel = qobject_cast<GlobalViewPanel *>(m_proxy->globalViewPanel());
    if (!viewPanel)
        return;
    const bool records = viewPanel->isViewMode();
    auto enable = [](StylizedButton *button, bool enabled) {
        if (button && button->defaultAction())
            button->defaultAction()->setEnabled(enabled);
    };
    enable(m_customizeButton, m_proxy->isDesignerModeEnabled() && records);
    auto *current = dynamic_cast<ViewPanel *>(m_proxy->currentViewPanel());
    const bool selection = records && current && current->hasSelection();
    enable(m_viewButton, selection);
    enable(m_removeButton, selection);
}

void ActionToolBar::onGlobalViewChanged(int view)
{
    Q_UNUSED(view)
    updateButtons();
}

void ActionToolBar::setDesignerModeEnabled(bool enabled)
{
    Q_UNUSED(enabled)
    updateButtons();
}

void ActionToolBar::toolbarTriggerAction(bool checked)
{
    Q_UNUSED(checked)
    auto *action = qobject_cast<QAction *>(sender());
    if (!action || !m_proxy || !m_panel)
        return;
    const qint64 address = action->data().toLongLong();
    // Only the panel's own elements answer to the address.
    for (XmlObjectMapping *entry : m_panel->items()) {
        auto *element = qobject_cast<GUI_element *>(entry);
        if (element && qint64(reinterpret_cast<quintptr>(element)) == address) {
            m_proxy->activatePanelItem(element, action);
            return;
        }
        if (auto *folder = qobject_cast<GUI_activeItemContainer *>(entry))
            for (GUI_activeItem *item : folder->items())
                if (qint64(reinterpret_cast<quintptr>(item)) == address) {
                    m_proxy->activatePanelItem(item, action);
                    return;
                }
    }
}

bool ActionToolBar::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateButtons();
    // Its colour follows its window's activation, which Qt repaints only when the palette's
    // active and inactive groups differ; a child hears of it by these two events.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QToolBar::event(event);
}

void ActionToolBar::retranslateButtons()
{
    for (QAction *action : actions()) {
        const quintptr data = quintptr(action->data().toLongLong());
        for (auto it = m_labels.constBegin(); it != m_labels.constEnd(); ++it) {
            if (quintptr(it.key()) != data)
                continue;
            auto *item = const_cast<GUI_actionItem *>(qobject_cast<const GUI_actionItem *>(it.key()));
            if (!item)
                continue;
            item->label.setText(QCoreApplication::translate(it.value().first, it.value().second));
            action->setText(item->labelText());
            const QString tip = item->labelText();
            action->setToolTip(tip);
            if (auto *button = qobject_cast<StylizedButton *>(widgetForAction(action)))
                button->setToolTip(tip);
        }
    }
    if (m_searchField)
        m_searchField->edit()->setPromptText(tr("Search") + QStringLiteral("..."));
}

QPixmap ActionToolBar::backgroundPixmap() const
{
    const QString key = QStringLiteral(":/mainwindow/toolbar-background.png");
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    if (!pixmap.load(key)) {
        qWarning("QPixmap ActionToolBar::backgroundPixmap() const: Can't load pixmap \"%s\"", qPrintable(key));
        return QPixmap();
    }
    if (!QPixmapCache::insert(key, pixmap))
        qWarning("QPixmap ActionToolBar::backgroundPixmap() const: Can't cache pixmap \"%s\"", qPrintable(key));
    return pixmap;
}

QSize ActionToolBar::sizeHint() const
{
    return QSize(0, backgroundPixmap().height());
}

void ActionToolBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), systemColor(isActiveWindow() ? 27 : 28));
}

void ActionToolBar::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event)
}
