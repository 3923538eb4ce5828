/*
 * Offers the installed templates on one page and a name for an empty collection on the other, and
 * draws its own frameless window. The constructor fills the template list, connects the checks and
 * then clicks the templates button, so that the usual slot sets up the first page. From then on a
 * page switch, a new selection or an edited name ends in doCheck, which alone decides whether Ok
 * is enabled after construction. The accessors read the current page and selection directly, so
 * their answers change with the window; the icon and the bottom band are painted from the same
 * live state.
 */
#include "newcollectiontemplatedialog.h"

#include "applicationsettings.h"
#include "collectiontemplatemodel.h"
#include "newcollectionitemdelegate.h"
#include "newcollectionnamedialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QSizeGrip>
#include <QTimer>

namespace
{

const QString bottomPicture = QStringLiteral(":/new-collection/bottom.png");

// Null when the picture can't be loaded, which callers must handle. The cache may drop the pixmap
// at any time, so it is looked up at each call and loaded again when gone.
QPixmap bottomPixmap()
{
    QPixmap picture;
    if (!QPixmapCache::find(bottomPicture, &picture) && picture.load(bottomPicture))
        QPixmapCache::insert(bottomPicture, picture);
    return picture;
}

} // namespace

NewCollectionTemplateDialog::NewCollectionTemplateDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Qt's connection by name, which on_bgButtons_buttonClicked relies on, finds only children
    // that already exist and carry their name; so the group is made and named before setupUi.
    m_buttons = new QButtonGroup(this);
    m_buttons->setObjectName(QStringLiteral("bgButtons"));
    ui.setupUi(this);
    // The panels and lines are drawn by their style sheets alone.
    for (QWidget *widget : {ui.wLeft, ui.wLeftGradient, ui.wLine2, ui.wBottomSeparator})
        widget->setAttribute(Qt::WA_StyledBackground);
    m_buttons->addButton(ui.sbTemplates);
    m_buttons->addButton(ui.sbCustomTemplate);

    const QList<QPair<StylizedButton *, QString>> themes{
        {ui.sbTemplates, QStringLiteral(":/new-collection/template-button-theme")},
        {ui.sbCustomTemplate, QStringLiteral(":/new-collection/custom-template-button-theme")}};
    for (const auto &theme : themes) {
        StylizedButton *button = theme.first;
        button->loadTheme(theme.second);
        button->setFixedSize(button->sizeHint());
        // The caption is a label laid over the button so that long texts can wrap. It copies the
        // text once: a later change of the button's text doesn't reach it.
        auto *caption = new QLabel(button->text(), button);
        caption->setWordWrap(true);
        caption->setMargin(16);
        caption->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
        auto *layout = new QHBoxLayout(button);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(caption);
    }

    ui.ttbTop->setType(TarviskDraggableBar::PictureTitleBar);
    ui.ttbTop->setWindow(this);
    ui.ttbTop->setButtons(TarviskTitleBar::CloseButton);

    // Without templates no selection change would ever come; Ok then stays disabled until a valid
    // custom name is typed.
    ui.dbbButtons->button(QDialogButtonBox::Ok)->setEnabled(false);
    ui.lIcon->installEventFilter(this);

    m_templateModel = new CollectionTemplateModel(this);
    m_itemDelegate = new NewCollectionItemDelegate(ui.lvTemplates, ui.lvTemplates);
    ui.lvTemplates->setItemDelegate(m_itemDelegate);
    ui.lvTemplates->setModel(m_templateModel);

    const QString folder = ApplicationSettings::instance()->templatesFolderPath();
    QStringList templates;
    for (const QString &name : QDir(folder).entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Name))
        templates << QDir::cleanPath(folder) + QLatin1Char('/') + name;
    // Going backwards keeps the indexes still to visit valid: removing entry 2 of 4 moves only
    // entry 3, already checked. A folder without "interface.xml" is no template, and the "empty"
    // one is left out because the custom page stands for it.
    for (int i = templates.size() - 1; i >= 0; --i) {
        const QString &path = templates.at(i);
        if (!QFileInfo(path + QStringLiteral("/interface.xml")).isFile() ||
            path.endsWith(QLatin1String("empty"), Qt::CaseInsensitive))
            templates.removeAt(i);
    }
    m_templateModel->setStringList(CollectionTemplateModel::sortTemplates(templates));

    // The selection model checked here is the one setModel installed, so this must follow
    // setModel; it must also precede setCurrentIndex, whose selection fills in the name and
    // description.
    connect(ui.lvTemplates->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &NewCollectionTemplateDialog::selectionChanged);
    connect(ui.leCollectionName, &QLineEdit::textChanged, this, [this] { doCheck(); });
    if (m_templateModel->rowCount() > 0)
        ui.lvTemplates->setCurrentIndex(m_templateModel->index(0));

    m_sizeGrip = new QSizeGrip(this);
    m_sizeGrip->resize(12, 12);
    placeSizeGrip();
    // Run last, since the slot needs the pages, the model and the selection in place.
    ui.sbTemplates->click();
}

bool NewCollectionTemplateDialog::isCustomTemplateSelected() const
{
    return ui.swPages->currentWidget() == ui.wCustomTemplate;
}

// Empty on the templates page, even when a name was typed before switching back. The blanks are
// cut here because the name rule ignores them too.
QString NewCollectionTemplateDialog::customCollectionName() const
{
    return isCustomTemplateSelected() ? ui.leCollectionName->text().trimmed() : QString();
}

QString NewCollectionTemplateDialog::selectedTemplatePath() const
{
    if (isCustomTemplateSelected())
        return CollectionTemplateModel::emptyTemplatePath();
    // Without a selection the index is invalid, its data is an empty variant, and the path comes
    // out empty.
    return firstSelected().data(CollectionTemplateModel::FolderPathRole).toString();
}

QString NewCollectionTemplateDialog::selectedTemplateImage() const
{
    if (isCustomTemplateSelected())
        return CollectionTemplateModel::newCollectionIconPath();
    return firstSelected().data(CollectionTemplateModel::PicturePathRole).toString();
}

bool NewCollectionTemplateDialog::templateTexts(const QString &folderPath, QString *title, QString *description)
{
    // Only the part before the first dot counts: a folder "Coins.en" gives the base "Coins" and
    // looks up "template_title#coins" and "template_desc#coins".
    const QString base = QFileInfo(folderPath).fileName().section(QLatin1Char('.'), 0, 0);
    const QByteArray key = base.toLower().toUtf8();
    const auto lookUp = [](const QByteArray &source) {
        const QString text = QCoreApplication::translate("TarviskTemplate", source.constData());
        // translate() hands back the source text when it has no translation; that would show the
        // raw key, so it is turned into an empty string.
        return text == QString::fromUtf8(source) ? QString() : text;
    };
    if (description)
        *description = lookUp("template_desc#" + key);
    if (title) {
        *title = lookUp("template_title#" + key);
        if (title->isEmpty())
            *title = base;
    }
    return true;
}

QModelIndex NewCollectionTemplateDialog::firstSelected() const
{
    const QModelIndexList selected = ui.lvTemplates->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

// The button group picks the rule, while the name comes through the visible page; the page must
// therefore be switched before this runs, or the custom name reads as empty. Typing calls it
// without focusOnError, a page switch with it.
void NewCollectionTemplateDialog::doCheck(bool focusOnError)
{
    QPushButton *ok = ui.dbbButtons->button(QDialogButtonBox::Ok);
    if (m_buttons->checkedButton() == ui.sbCustomTemplate)
        ok->setEnabled(NewCollectionNameDialog::isValidName(customCollectionName(), ui.leCollectionName, focusOnError));
    else
        ok->setEnabled(firstSelected().isValid());
}

void NewCollectionTemplateDialog::selectionChanged()
{
    const QModelIndex index = firstSelected();
    const QString path = index.data(CollectionTemplateModel::FolderPathRole).toString();
    // The icon holds no picture of its own: the repaint makes eventFilter read the new selection.
    ui.lIcon->update();
    ui.lName->setText(index.data(Qt::DisplayRole).toString());
    ui.tbDescription->clear();
    QString title;
    QString description;
    templateTexts(path, &title, &description);
    ui.tbDescription->setText(description);
    ui.lName->setText(index.isValid() ? title : QString());
    doCheck(false);
}

void NewCollectionTemplateDialog::on_bgButtons_buttonClicked(QAbstractButton *button)
{
    if (button == ui.sbTemplates) {
        ui.swPages->setCurrentWidget(ui.wTemplates);
        // The bottom area takes the height of the band picture, so that paintEvent shows one full
        // row of it; 108 stands in when the picture is missing.
        ui.wBottom->setFixedHeight(bottomPixmap().isNull() ? 108 : bottomPixmap().height());
        ui.fBottom->show();
    } else if (button == ui.sbCustomTemplate) {
        ui.swPages->setCurrentWidget(ui.wCustomTemplate);
        ui.fBottom->hide();
        ui.wBottom->setFixedHeight(55);
    }
    doCheck(true);
    // Queued until control returns to the event loop, because paintEvent places the band by the
    // geometry of wBottom, which the layout changes only after this slot.
    QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
}

void NewCollectionTemplateDialog::on_lvTemplates_doubleClicked(const QModelIndex &index)
{
    if (index.isValid())
        done(QDialog::Accepted);
}

bool NewCollectionTemplateDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Painting on the label is allowed here because its paint event is being delivered. Returning
    // true keeps the label from painting over the result.
    if (watched == ui.lIcon && event->type() == QEvent::Paint) {
        QPainter painter(ui.lIcon);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(137, 137, 137));
        painter.drawRoundedRect(ui.lIcon->rect(), 8, 8);
        // Three pixels of the grey plate stay visible as a border: a label of 107 by 107 leaves
        // 101 by 101 for the pictures. They are drawn from back to front, each centred, with the
        // template's own picture between the two frame layers.
        const QRect inner = ui.lIcon->rect().adjusted(3, 3, -3, -3);
        const QString picture = firstSelected().data(CollectionTemplateModel::PicturePathRole).toString();
        for (const QString &path : {QStringLiteral(":/new-collection/icon-under.png"), picture,
                                    QStringLiteral(":/new-collection/icon-above.png")}) {
            const QPixmap pixmap = CollectionTemplateModel::pixmap(path, inner.size());
            QRect target(QPoint(), pixmap.size());
            target.moveCenter(inner.center());
            painter.drawPixmap(target, pixmap);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void NewCollectionTemplateDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    const QPixmap band = bottomPixmap();
    if (band.isNull())
        return;
    QPainter painter(this);
    const QRect bottom = ui.wBottom->geometry();
    // The band starts 8 pixels left of wBottom and keeps its right edge: with left 8 and width 600
    // it covers x from 0 for 608 pixels.
    painter.drawTiledPixmap(QRect(bottom.left() - 8, bottom.top(), bottom.width() + 8, bottom.height()), band,
                            QPoint(0, 0));
}

void NewCollectionTemplateDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeSizeGrip();
}

void NewCollectionTemplateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    placeSizeGrip();
}

void NewCollectionTemplateDialog::placeSizeGrip()
{
    // Resize events may arrive before the constructor has made the grip.
    if (!m_sizeGrip)
        return;
    // The grip stays 3 pixels inside the visible frame, not the shadow around it: at width 700
    // with a shadow of 8, the 12 pixel grip goes to x = 677.
    const int margin = ui.ttbTop->shadowWidth();
    m_sizeGrip->move(width() - m_sizeGrip->width() - 3 - margin, height() - m_sizeGrip->height() - 3 - margin);
}
