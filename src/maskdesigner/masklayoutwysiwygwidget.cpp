// The designer window: its form, menus, button groups and shortcuts, the button box, accept
// and reject, the keys and the geometry kept in the profile.
#include "masklayoutwysiwygwidget.h"

#include "ui_masklayoutwysiwygwidget.h"

#include "applicationsettings.h"
#include "bweventfilter.h"
#include "generalutil.h"
#include "masklayoutdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygtabbar.h"
#include "masklayoutwysiwygview.h"
#include "opencollectioninterface.h"
#include "stylizedbutton.h"
#include "tarviskutils.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

MaskLayoutWysiwygWidget::MaskLayoutWysiwygWidget(QWidget *parent, OpenCollectionInterface *collection,
                                                 const QString &initialMaskName)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::MaskLayoutWysiwygWidget>())
    , m_workingMask(std::make_unique<MaskLayoutData>())
    , m_collection(collection)
{
    m_ui->setupUi(this);
    m_context.editMode = true;
    m_context.widget = this;

    m_ui->tabWidget->tabBar()->setFixedHeight(21);
    // The tabs' texts and the add button fit the bar's 21 pixels.
    GeneralUtil::setWidgetFont(m_ui->tabWidget->tabBar(), 11, false);
    m_ui->tabWidget->addPageButton()->setFixedHeight(21);
    m_ui->tabWidget->addPageButton()->setIconSize(QSize(16, 16));
    BwEventFilter::instance()->registerWheelEvents(m_ui->cb_mask);

    buildMenus();
    buildButtonGroups();

    m_ui->listFields->setDesigner(this);
    m_ui->tabWidget->setDesigner(this);
    connect(m_ui->tabWidget->tabBar(), &QTabBar::tabMoved, this, &MaskLayoutWysiwygWidget::onTabMoved);
    connect(m_ui->tabWidget->tabBar(), &QTabBar::tabCloseRequested, this,
            &MaskLayoutWysiwygWidget::onTabCloseRequested);

    const QList<QPair<QKeySequence::StandardKey, void (MaskLayoutWysiwygWidget::*)()>> shortcuts{
        {QKeySequence::Undo, &MaskLayoutWysiwygWidget::undo},
        {QKeySequence::Redo, &MaskLayoutWysiwygWidget::redo},
        {QKeySequence::Copy, &MaskLayoutWysiwygWidget::copy},
        {QKeySequence::Paste, &MaskLayoutWysiwygWidget::paste},
        {QKeySequence::Delete, &MaskLayoutWysiwygWidget::action_global_Delete},
    };
    for (const auto &shortcut : shortcuts) {
        auto *key = new QShortcut(QKeySequence(shortcut.first), this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, shortcut.second);
    }

    connectActions();

    QPixmap disabledDrop(QStringLiteral(":/customization/mask/arrow_dropfield.png"));
    GeneralUtil::makeDisabledPixmap(disabledDrop);
    QIcon dropIcon = m_ui->aDropField->icon();
    dropIcon.addPixmap(disabledDrop, QIcon::Disabled);
    m_ui->aDropField->setIcon(dropIcon);

    QTreeWidget *list = m_ui->listFields;
    list->setColumnCount(3);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 3; ++column)
        list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    // Return and Enter never press a button of the box, not even the focused one: a typed page
    // name must not close the dialog. The box makes OK the default again at each show.
    for (QAbstractButton *button : m_ui->buttonBox->buttons())
        button->installEventFilter(this);

    openFirstMask(initialMaskName);

    m_ui->swInspector->setCurrentIndex(0);
    if (QPushButton *save = m_ui->buttonBox->button(QDialogButtonBox::Save))
        save->setShortcut(QKeySequence::Save);
    updateSaveButton();

    GeneralUtil::restoreWindowGeometry(this, ApplicationSettings::instance()->profile()->geo_mask_editor, QRect(), -1);
    m_ui->sHorizontal->setSizes({180, 16777215});
}

MaskLayoutWysiwygWidget::~MaskLayoutWysiwygWidget()
{
    // The pages go first: their scenes report leaving components to the list and the stack.
    disconnect(m_ui->listFields, nullptr, this, nullptr);
    clearPages();
    m_undoStack.clear();
}

void MaskLayoutWysiwygWidget::buildMenus()
{
    m_othersMenu = new QMenu(this);
    m_othersMenu->setObjectName(QStringLiteral("othersMenu"));
    QAction *others = m_othersMenu->menuAction();
    others->setToolTip(tr("Others actions..."));
    others->setIcon(QIcon(QStringLiteral(":/customization/mask/action.png")));
    m_othersMenu->addAction(m_ui->aDuplicateCurrentMask);
    m_othersMenu->addAction(m_ui->aRenameCurrentMask);

    m_fieldsMenu = new QMenu(this);
    m_fieldsMenu->setObjectName(QStringLiteral("fieldsMenu"));
    QAction *fields = m_fieldsMenu->menuAction();
    fields->setText(m_ui->aAddNewField->text());
    fields->setIcon(m_ui->aAddNewField->icon());
    for (QAction *action : {m_ui->aAddString, m_ui->aAddNumber, m_ui->aAddDate, m_ui->aAddImage, m_ui->aAddLoan,
                            m_ui->aAddTab, m_ui->aAddCheckbox, m_ui->aAddRank, m_ui->aAddCotation, m_ui->aAddColorZone})
        m_fieldsMenu->addAction(action);
    // The bar code field is a developer's control.
    if (isDevelopmentTree())
        m_fieldsMenu->addAction(m_ui->aAddEAN);
}

void MaskLayoutWysiwygWidget::buildButtonGroups()
{
    const QString blue = QStringLiteral(":/customization/bt-blue-theme");
    m_ui->sbgForm->setTheme(blue);
    m_ui->sbgForm->addActions({m_ui->aCreateNewMask, m_ui->aDeleteCurrentMask, m_othersMenu->menuAction()});
    m_ui->sbgFormProperties->setTheme(blue);
    StylizedButton *properties = m_ui->sbgFormProperties->addAction(m_ui->aFormGeneralProperties);
    m_ui->sbgFormFields->setTheme(blue);
    StylizedButton *fields = m_ui->sbgFormFields->addAction(m_fieldsMenu->menuAction());
    for (StylizedButton *button : {properties, fields}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAdjustToContents(true);
        button->setTextColor(StylizedButton::Hovered, QColor(0, 0, 0, 255));
        button->setTextColor(StylizedButton::Pressed, QColor(0, 0, 0, 255));
    }
    m_ui->sbgLeft->setTheme(QStringLiteral(":/customization/bt-toolbar-mini"));
    m_ui->sbgLeft->setOrientation(Qt::Vertical);
    m_ui->sbgLeft->addActions({m_ui->aRemoveField, m_ui->aUpField, m_ui->aDownField, m_ui->aDropField});
}

void MaskLayoutWysiwygWidget::connectActions()
{
    Ui::MaskLayoutWysiwygWidget &ui = *m_ui;
    const QList<QPair<QAction *, void (MaskLayoutWysiwygWidget::*)()>> bindings{
        {ui.aCreateNewMask, &MaskLayoutWysiwygWidget::addNewMask},
        {ui.aDuplicateCurrentMask, &MaskLayoutWysiwygWidget::duplicateCurrentMask},
        {ui.aDeleteCurrentMask, &MaskLayoutWysiwygWidget::removeMask},
        {ui.aRenameCurrentMask, &MaskLayoutWysiwygWidget::renameCurrentMask},
        {ui.aUpField, &MaskLayoutWysiwygWidget::moveFieldUp},
        {ui.aDownField, &MaskLayoutWysiwygWidget::moveFieldDown},
        {ui.aDropField, &MaskLayoutWysiwygWidget::dropCurrentListField},
        {ui.aRemoveField, &MaskLayoutWysiwygWidget::removeField},
        {ui.aFormGeneralProperties, &MaskLayoutWysiwygWidget::onGeneralProperties},
        {ui.aAddTab, &MaskLayoutWysiwygWidget::addTabItem},
        {ui.aAddLoan, &MaskLayoutWysiwygWidget::addLoanItem},
        {ui.aAddNumber, &MaskLayoutWysiwygWidget::addFieldNumber},
        {ui.aAddImage, &MaskLayoutWysiwygWidget::addFieldImage},
        {ui.aAddDate, &MaskLayoutWysiwygWidget::addFieldDate},
        {ui.aAddCheckbox, &MaskLayoutWysiwygWidget::addFieldCheckBox},
        {ui.aAddRank, &MaskLayoutWysiwygWidget::addFieldRank},
        {ui.aAddString, &MaskLayoutWysiwygWidget::addFieldString},
        {ui.aAddCotation, &MaskLayoutWysiwygWidget::addFieldCotation},
        {ui.aAddEAN, &MaskLayoutWysiwygWidget::addFieldEAN},
        {ui.aAddColorZone, &MaskLayoutWysiwygWidget::addDecoItem},
    };
    for (const auto &entry : bindings)
        connect(entry.first, &QAction::triggered, this, entry.second);
    connect(ui.listFields, &QTreeWidget::itemClicked, this, &MaskLayoutWysiwygWidget::onFieldClicked);
    connect(ui.listFields, &QTreeWidget::itemSelectionChanged, this,
            &MaskLayoutWysiwygWidget::onListItemSelectionChanged);
    connect(ui.listFields, &QTreeWidget::itemDoubleClicked, this, &MaskLayoutWysiwygWidget::onItemDoubleClicked);
    connect(ui.buttonBox, &QDialogButtonBox::clicked, this, &MaskLayoutWysiwygWidget::onClickedSystem);
}

Ui::MaskLayoutWysiwygWidget *MaskLayoutWysiwygWidget::form() const
{
    return m_ui.get();
}

QMenu *MaskLayoutWysiwygWidget::othersMenu() const
{
    return m_othersMenu;
}

QMenu *MaskLayoutWysiwygWidget::fieldsMenu() const
{
    return m_fieldsMenu;
}

bool MaskLayoutWysiwygWidget::isModified() const
{
    return m_modified;
}

bool MaskLayoutWysiwygWidget::everModified() const
{
    return m_everModified;
}

QString MaskLayoutWysiwygWidget::currentMaskName() const
{
    return m_currentMaskName;
}

const MaskLayoutData &MaskLayoutWysiwygWidget::workingMask() const
{
    return *m_workingMask;
}

QUndoStack *MaskLayoutWysiwygWidget::undoStack()
{
    return &m_undoStack;
}

void MaskLayoutWysiwygWidget::setModified(bool modified)
{
    m_modified = modified;
    if (modified)
        m_everModified = true;
    updateSaveButton();
}

void MaskLayoutWysiwygWidget::updateSaveButton()
{
    if (QPushButton *save = m_ui->buttonBox->button(QDialogButtonBox::Save))
        save->setEnabled(m_modified);
}

void MaskLayoutWysiwygWidget::updateMaskActions()
{
    const bool open = !m_workingMask->name().isEmpty() && pageCount() > 0;
    for (QAction *action :
         {m_ui->aDeleteCurrentMask, m_ui->aDuplicateCurrentMask, m_ui->aRenameCurrentMask, m_ui->aFormGeneralProperties,
          m_ui->aAddString, m_ui->aAddNumber, m_ui->aAddDate, m_ui->aAddImage, m_ui->aAddTab, m_ui->aAddCheckbox,
          m_ui->aAddRank, m_ui->aAddCotation, m_ui->aAddColorZone, m_ui->aAddEAN})
        action->setEnabled(open);
    m_fieldsMenu->menuAction()->setEnabled(open);
    m_othersMenu->menuAction()->setEnabled(open);
    m_ui->tabWidget->addPageButton()->setEnabled(open);
    if (open)
        updateAddLoanAction();
    else
        m_ui->aAddLoan->setEnabled(false);
}

MaskLayoutFactory *MaskLayoutWysiwygWidget::maskFactory() const
{
    return m_collection ? m_collection->maskFactory() : nullptr;
}

QString MaskLayoutWysiwygWidget::senderActionText() const
{
    const auto *action = qobject_cast<const QAction *>(sender());
    return action ? action->text() : QString();
}

ItemRendererContext *MaskLayoutWysiwygWidget::rendererContext()
{
    return &m_context;
}

OpenCollectionInterface *MaskLayoutWysiwygWidget::collection() const
{
    return m_collection;
}

void MaskLayoutWysiwygWidget::undoRedoFinished()
{
    onOperationUndoRedoFinished();
}

void MaskLayoutWysiwygWidget::onClickedSystem(QAbstractButton *button)
{
    switch (m_ui->buttonBox->standardButton(button)) {
    case QDialogButtonBox::Save:
        saveMask(false);
        break;
    case QDialogButtonBox::Close:
        reject();
        break;
    case QDialogButtonBox::Ok:
        accept();
        break;
    default:
        break;
    }
}

void MaskLayoutWysiwygWidget::unselectAllWysiwygElement()
{
    for (int i = 0; i < pageCount(); ++i) {
        if (MaskLayoutWysiwygScene *scene = pageView(i) ? pageView(i)->maskScene() : nullptr)
            scene->action_unselectAllComponents();
    }
}

void MaskLayoutWysiwygWidget::copy()
{
    if (MaskLayoutWysiwygView *view = currentPageView())
        view->maskScene()->action_global_Copy();
}

void MaskLayoutWysiwygWidget::paste()
{
    if (MaskLayoutWysiwygView *view = currentPageView())
        view->maskScene()->action_global_Paste();
}

void MaskLayoutWysiwygWidget::action_global_Delete()
{
    if (MaskLayoutWysiwygView *view = currentPageView())
        view->maskScene()->action_global_Delete();
}

void MaskLayoutWysiwygWidget::undo()
{
    if (!m_undoStack.canUndo())
        return;
    unselectAllWysiwygElement();
    m_undoStack.undo();
}

void MaskLayoutWysiwygWidget::redo()
{
    if (!m_undoStack.canRedo())
        return;
    unselectAllWysiwygElement();
    m_undoStack.redo();
}

void MaskLayoutWysiwygWidget::accept()
{
    // A save that failed keeps the dialog open with the changes, which were told.
    if (!saveMask(false))
        return;
    QDialog::accept();
}

void MaskLayoutWysiwygWidget::reject()
{
    if (m_modified && !saveMask(true))
        return;
    QDialog::reject();
}

namespace
{

bool isPlainReturn(const QKeyEvent *event)
{
    // The keypad's Enter carries the keypad flag, which is no modifier of the user's.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

} // namespace

void MaskLayoutWysiwygWidget::keyPressEvent(QKeyEvent *event)
{
    if (isPlainReturn(event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool MaskLayoutWysiwygWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isPlainReturn(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MaskLayoutWysiwygWidget::hideEvent(QHideEvent *event)
{
    ApplicationSettings::instance()->profile()->geo_mask_editor = GeneralUtil::windowGeometryToSave(this);
    QDialog::hideEvent(event);
}
