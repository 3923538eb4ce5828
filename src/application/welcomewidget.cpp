#include "welcomewidget.h"

#include "applicationsettings.h"
#include "appversionmanager.h"
#include "collectionmodel.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "debuglog.h"
#include "filesystemutil.h"
#include "generalutil.h"
#include "mainwindowinterface.h"
#include "newcollectionmanager.h"
#include "newcollectionnamedialog.h"
#include "stylizedmessagebox.h"
#include "systemutil.h"
#include "tarviskutils.h"
#include "ui_welcomewidget.h"
#include "welcomewidgetdelegate.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

WelcomeWidget::WelcomeWidget(QWidget *parent, const QString &currentCollection, CollectionSpace *space,
                             MainWindowInterface *mainWindow)
    : TransparentDialog(parent), m_space(space), m_mainWindow(mainWindow)
{
    if (!m_mainWindow)
        m_mainWindow = dynamic_cast<MainWindowInterface *>(parent);
    m_spacesFolder = m_space ? m_space->spacesFolderPath() : ApplicationSettings::instance()->spacesFolderPath();
    m_ui = new Ui::WelcomeWidget;
    m_ui->setupUi(this);
    m_ui->lTitle->setFont(TarviskUtils::font(15));
    m_ui->listCollection->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_ui->lBorder->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_ui->sbClose->loadTheme(QStringLiteral(":/home/close-button"));
    m_ui->sbNew->loadTheme(QStringLiteral(":/home/new-button"));
    m_ui->sbNew->setAdjustToContents(true);
    m_ui->sbOpen->loadTheme(QStringLiteral(":/home/open-button"));
    m_ui->sbOpen->setAdjustToContents(true);
    m_ui->sbDelete->loadTheme(QStringLiteral(":/home/delete-button"));
    m_ui->sbDelete->setAdjustToContents(false);
    for (StylizedButton *button : {m_ui->sbNew, m_ui->sbOpen, m_ui->sbDelete}) {
        button->setStyleSheet(buttonStyleSheet());
        button->setTextColor(StylizedButton::Disabled, Qt::gray);
        for (StylizedButton::State state :
             {StylizedButton::Normal, StylizedButton::Hovered, StylizedButton::Pressed, StylizedButton::Focused})
            button->setTextColor(state, Qt::white);
    }
    m_ui->lVersion->setStyleSheet(labelStyleSheet());

    m_model = new CollectionModel(this);
    m_ui->listCollection->setModel(m_model);
    m_ui->listCollection->setItemDelegate(new WelcomeWidgetDelegate(this));
    m_ui->cbShowAtStartup->setChecked(ApplicationSettings::instance()->showWelcomeWidgetAtStartup);
    // Per-pixel scrolling leaves parts of the entries' gradients behind without a full repaint.
    connect(m_ui->listCollection->verticalScrollBar(), &QScrollBar::valueChanged, m_ui->listCollection->viewport(),
            QOverload<>::of(&QWidget::update));
    updateCollections(currentCollection);
    m_ui->listCollection->viewport()->installEventFilter(this);
    m_ui->lVersion->setText(AppVersionManager::currentVersionNumber());
}

WelcomeWidget::~WelcomeWidget()
{
    delete m_ui;
}

QString WelcomeWidget::labelStyleSheet()
{
    return QStringLiteral("QLabel { font-size: 10px; color: rgb(255, 255, 255); }");
}

QString WelcomeWidget::buttonStyleSheet()
{
    return QStringLiteral("QToolButton { font-size: 12px; }");
}

QString WelcomeWidget::selectedName() const
{
    const QModelIndexList selected = m_ui->listCollection->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : selected.first().data(Qt::DisplayRole).toString();
}

QString WelcomeWidget::checkedFolder(const QString &name) const
{
    // Names come from the listing or from the user: either must stay a visible folder of the
    // spaces folder itself.
    if (!FileSystemUtil::isPathComponent(name) || name.startsWith(QLatin1Char('.')))
        return QString();
    const QString spaces = QDir::cleanPath(m_spacesFolder);
    const QString folder = spaces + QLatin1Char('/') + name;
    if (QDir::cleanPath(QFileInfo(folder).absolutePath()) != spaces)
        return QString();
    return folder;
}

QPixmap WelcomeWidget::collectionPicture(const QString &folder) const
{
    const QString screen = folder + QStringLiteral("screen.png");
    if (!QFileInfo::exists(screen))
        return QPixmap(QStringLiteral(":/home/box1.png"));
    QPixmap picture(QStringLiteral(":/home/mask-icon-background.png"));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(picture.rect(), SystemUtil::readImage(screen, picture.size()));
    painter.drawPixmap(picture.rect(), QPixmap(QStringLiteral(":/home/mask-icon-foreground.png")));
    return picture;
}

void WelcomeWidget::updateCollections(const QString &name)
{
    const QString wanted = name.isEmpty() ? selectedName() : name;
    m_model->setStringList(NewCollectionManager::collectionNames(m_spacesFolder));
    const QString spaces = QDir::cleanPath(m_spacesFolder) + QLatin1Char('/');
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row);
        const QString folder = spaces + index.data(Qt::DisplayRole).toString() + QLatin1Char('/');
        CollectionSpaceData data;
        QDateTime created;
        if (data.loadFile(folder + QStringLiteral("interface.xml")))
            created = data.creationDate();
        m_model->setData(index, QIcon(collectionPicture(folder)), Qt::DecorationRole);
        m_model->setData(index, created, Qt::UserRole);
    }

    if (m_model->rowCount() > 0) {
        const QModelIndex start = m_model->index(0);
        // Folder names are case-sensitive here: an exact match wins over one in another case.
        QModelIndexList hits = m_model->match(start, Qt::DisplayRole, wanted, 1,
                                              Qt::MatchFixedString | Qt::MatchCaseSensitive | Qt::MatchWrap);
        if (hits.isEmpty())
            hits = m_model->match(start, Qt::DisplayRole, wanted, 1, Qt::MatchFixedString | Qt::MatchWrap);
        const QModelIndex current = hits.isEmpty() ? start : hits.first();
        m_ui->listCollection->setCurrentIndex(current);
        m_ui->listCollection->scrollTo(current, QAbstractItemView::EnsureVisible);
    }
    setMode(m_model->rowCount() > 0 ? 1 : 0);
}

void WelcomeWidget::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (mode == -1)
        return;
    QString background;
    if (mode == 0) {
        background = QStringLiteral(":/home/home1.png");
        m_ui->listCollection->hide();
        m_ui->lBorder->hide();
    } else if (mode == 1) {
        background = QStringLiteral(":/home/home2.png");
        m_ui->listCollection->show();
        m_ui->lBorder->show();
    }
    setPixmap(background.isEmpty() ? QPixmap() : QPixmap(background));
    const int margin = shadowWidth();
    m_ui->sbClose->move(width() - m_ui->sbClose->width() - margin - 10, margin + 20);
    m_ui->lVersion->move(width() - m_ui->lVersion->width() - margin - 12, m_ui->lVersion->y());
    GeneralUtil::centerOnScreen(this, parentWidget());
}

void WelcomeWidget::on_sbOpen_clicked()
{
    const QModelIndexList selected = m_ui->listCollection->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    m_selectedCollection = selected.first().data(Qt::DisplayRole).toString();
    accept();
}

void WelcomeWidget::on_listCollection_doubleClicked(const QModelIndex &)
{
    m_ui->sbOpen->click();
}

void WelcomeWidget::keyPressEvent(QKeyEvent *event)
{
    TransparentDialog::keyPressEvent(event);
    // The keypad's Enter carries the keypad flag; that is no modifier the user holds.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (held == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_mode == 1)
        m_ui->sbOpen->click();
}

bool WelcomeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::RightButton && mouse->modifiers() == Qt::NoModifier)
            return true;
    }
    return TransparentDialog::eventFilter(watched, event);
}

void WelcomeWidget::on_sbClose_clicked()
{
    reject();
}

void WelcomeWidget::hideEvent(QHideEvent *event)
{
    ApplicationSettings::instance()->showWelcomeWidgetAtStartup = m_ui->cbShowAtStartup->isChecked();
    TransparentDialog::hideEvent(event);
}

void WelcomeWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        m_ui->lVersion->setText(AppVersionManager::currentVersionNumber());
    }
    TransparentDialog::changeEvent(event);
}

void WelcomeWidget::on_sbNew_clicked()
{
    NewCollectionManager manager(m_space, this);
    connect(&manager, &NewCollectionManager::collectionCreated, this, &WelcomeWidget::updateCollections);
    connect(&manager, &NewCollectionManager::openCollectionRequested, m_ui->sbOpen, [this] { m_ui->sbOpen->click(); });
    manager.createNewCollection();
}

void WelcomeWidget::on_listCollection_customContextMenuRequested(const QPoint &point)
{
    const QModelIndex index = m_ui->listCollection->indexAt(point);
    if (index.isValid())
        m_ui->listCollection->setCurrentIndex(index);
    QMenu menu(this);
    menu.addAction(m_ui->sbNew->toolTip(), m_ui->sbNew, [this] { m_ui->sbNew->click(); });
    QAction *rename =
        menu.addAction(tr("Rename the selected collection"), this, &WelcomeWidget::renameSelectedCollection);
    QAction *remove = menu.addAction(m_ui->sbDelete->toolTip(), m_ui->sbDelete, [this] { m_ui->sbDelete->click(); });
    rename->setEnabled(index.isValid());
    remove->setEnabled(index.isValid());
    menu.exec(m_ui->listCollection->mapToGlobal(point));
}

void WelcomeWidget::on_sbDelete_clicked()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    const QString removedName = QStringLiteral("~removed_%1_%2").arg(DebugLog::timestamp(1, now), name);
    const int answer = StylizedMessageBox::question(
        this, QString(), tr("Are you sure you want to delete this collection?"),
        tr("The collection will be renamed '%1' inside your collections folder and will no longer be visible.")
            .arg(removedName),
        QString(), QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
    if (answer != QDialogButtonBox::Yes)
        return;

    const QString folder = checkedFolder(name);
    const auto cantDelete = [this] {
        StylizedMessageBox::information(this, QString(), tr("Can't delete the collection."),
                                        tr("The collection folder can't be renamed."), QString(), QDialogButtonBox::Ok);
    };
    if (folder.isEmpty()) {
        cantDelete();
        return;
    }
    if (ApplicationSettings::instance()->currentCollection == name && m_mainWindow)
        m_mainWindow->closeCollection();
    QDir spaces(QDir::cleanPath(m_spacesFolder));
    if (!QFileInfo(folder).isDir() || !spaces.rename(name, removedName)) {
        cantDelete();
        return;
    }
    // The generated web site of the collection: its files only, never anything below.
    FileSystemUtil::removeFolder(spaces.filePath(QStringLiteral("$html_export")) + QLatin1Char('/') + name, false);
    updateCollections();
}

void WelcomeWidget::renameSelectedCollection()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    const QString folder = QDir::cleanPath(m_spacesFolder) + QLatin1Char('/') + name;
    const QStringList screens =
        QDir(folder).entryList({QStringLiteral("screen.*")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QString screenshot = screens.isEmpty() ? QString() : folder + QLatin1Char('/') + screens.first();

    NewCollectionNameDialog dialog(this);
    dialog.setName(name);
    if (!screenshot.isEmpty() && QFileInfo(screenshot).isFile())
        dialog.setIcon(screenshot);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString newName = dialog.name().trimmed();
    if (newName == name)
        return;

    const auto cantRename = [this] {
        StylizedMessageBox::information(this, QString(), tr("Can't rename the collection."),
                                        tr("The collection folder can't be renamed."), QString(), QDialogButtonBox::Ok);
    };
    // Checked again before anything is closed: the name becomes a folder of the spaces folder.
    if (checkedFolder(name).isEmpty() || checkedFolder(newName).isEmpty() ||
        !NewCollectionNameDialog::isValidName(newName, nullptr, false)) {
        cantRename();
        return;
    }
    const bool wasOpen = ApplicationSettings::instance()->currentCollection == name;
    if (wasOpen && m_mainWindow)
        m_mainWindow->closeCollection();
    if (!QDir(QDir::cleanPath(m_spacesFolder)).rename(name, newName)) {
        cantRename();
        return;
    }
    if (wasOpen && m_mainWindow)
        m_mainWindow->openCollection(newName, false);
    updateCollections(newName);
}
