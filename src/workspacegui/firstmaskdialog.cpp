/*
 * Creates a mask in the open collection from a template mask file. The combo box keeps the file's
 * path as the data of each item; accept() reads it back and hands it with the name to
 * createMaskFromTemplate. That function is static and works without the dialog: it checks the
 * name, reads the template, gives it the new name and title, saves it through the mask factory and
 * reloads the masks. Its checks all come before the save, so a refused name or an unreadable
 * template leaves the collection's masks as they were.
 */
#include "firstmaskdialog.h"

#include "applicationsettings.h"
#include "dbfactory.h"
#include "dbsqlutil.h"
#include "dialogseam.h"
#include "opencollectioninterface.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "nameedit.h"
#include "thematicsfactory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMultiMap>

FirstMaskDialog::FirstMaskDialog(QWidget *parent, OpenCollectionInterface *proxy) : QDialog(parent), m_proxy(proxy)
{
    ui.setupUi(this);
    ui.ttbTop->setType(TarviskDraggableBar::PictureTitleBar);
    ui.ttbTop->setWindow(this);
    ui.ttbTop->setButtons(TarviskTitleBar::CloseButton);
    ui.edit_mask_title->setFocus(Qt::OtherFocusReason);
    connect(ui.edit_mask_title, &QLineEdit::textChanged, this, &FirstMaskDialog::doCheck);
    fillMaskTemplates(ui.cb_template_mask);
    setFixedSize(size());
}

bool FirstMaskDialog::checkMaskName(const QString &name, QLineEdit *edit, bool focusOnError)
{
    return markNameEdit(edit, name.size() >= minimumNameLength, focusOnError);
}

void FirstMaskDialog::doCheck()
{
    // The text is simplified as in accept(), so both judge the same name: "  ab   c " counts as
    // "ab c", four characters, and passes. This only marks the edit; the refusal itself comes on
    // accepting.
    checkMaskName(ui.edit_mask_title->text().simplified(), ui.edit_mask_title, true);
}

void FirstMaskDialog::accept()
{
    const QString name = ui.edit_mask_title->text().simplified();
    const QString templatePath = ui.cb_template_mask->currentData().toString();
    // After a failure the dialog stays open with its entries, so the user can correct the name or
    // choose another template.
    if (createMaskFromTemplate(templatePath, name, m_proxy, ui.edit_mask_title, true))
        QDialog::accept();
}

bool FirstMaskDialog::createMaskFromTemplate(const QString &templatePath, const QString &maskName,
                                             OpenCollectionInterface *proxy, QWidget *widget, bool focusOnError)
{
    // A widget that is not a line edit gives null here: the name is checked all the same, without
    // marking, and the widget still serves as parent of the messages.
    auto *edit = qobject_cast<QLineEdit *>(widget);
    if (!checkMaskName(maskName, edit, focusOnError)) {
        DialogSeam::information(widget, QString(),
                                tr("Mask name must contains at least %1 characters").arg(minimumNameLength));
        return false;
    }
    // The name becomes a table, a file and folders: the program's own names are not free.
    QString plain = maskName.toLower().simplified();
    // This form serves only the prefix tests: "SQLite-Data" becomes "sqlite_data" and is refused,
    // because SQLite keeps names starting with "sqlite_" for itself. The mask gets the normalized
    // name below.
    for (QChar &c : plain)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    const QString name = DBFactory::normalizeSqlName(maskName);
    MaskLayoutFactory *masks = proxy ? proxy->maskFactory() : nullptr;
    QString refusal;
    // The first refusal that applies is the one shown. The test for a missing factory must stay
    // ahead of the last one, which calls the factory. That last test also looks at the disk, so a
    // mask file the factory has not loaded still blocks its name.
    if (plain.startsWith(QLatin1String("sqlite_")) || plain.startsWith(DBFactory::systemTablePrefix) ||
        plain.startsWith(DBFactory::reservedPrefix))
        refusal = tr("The mask name \"%1\" is kept for the program's own tables; choose another one.").arg(maskName);
    else if (!masks)
        refusal = tr("No collection is open.");
    else if (masks->mask(name) || QFileInfo::exists(masks->maskFolderPath() + name + QStringLiteral(".xml")))
        refusal = tr("A mask named \"%1\" exists already.").arg(name);
    if (!refusal.isEmpty()) {
        if (edit && focusOnError)
            edit->setFocus(Qt::OtherFocusReason);
        DialogSeam::information(widget, QString(), refusal);
        return false;
    }

    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly)) {
        DialogSeam::information(widget, QString(),
                                tr("The template mask %1 can't be read: %2")
                                    .arg(QDir::toNativeSeparators(templatePath), file.errorString()));
        return false;
    }
    MaskLayoutData mask;
    mask.fromXml(QString::fromUtf8(file.readAll()), QStringLiteral("mask"), nullptr);
    mask.setName(name);
    // The title is made from the normalized name, not from the text as typed: "wines" gives
    // "Wines". Name and title both replace those of the template.
    mask.setTitle(name.left(1).toUpper() + name.mid(1));
    QString error;
    if (!masks->saveMask(&mask, &error)) {
        DialogSeam::information(widget, QString(), tr("The mask can't be saved: %1").arg(error));
        return false;
    }
    masks->reload();
    return true;
}

void FirstMaskDialog::fillMaskTemplates(QComboBox *combo)
{
    if (!combo)
        return;
    const QString templates = ApplicationSettings::instance()->templatesFolderPath();
    // Folder names are joined to this path without a separator, here and below, so it must end in
    // "/".
    combo->addItem(tr("Blank mask"), templates + QStringLiteral("empty/mask/empty.xml"));

    // Collects the paths by group label before the combo is filled, because the text of an item
    // depends on how many masks its group has.
    QMultiMap<QString, QString> groups;
    for (const QString &folder : QDir(templates).entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Already offered as the blank mask.
        if (folder == QLatin1String("empty"))
            continue;
        const QString maskFolder = QDir::cleanPath(templates + folder + QStringLiteral("/mask/"));
        for (const QString &entry :
             QDir(maskFolder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString path = maskFolder + QLatin1Char('/') + entry;
            MaskLayoutData mask;
            // An entry that doesn't load as a mask is left out of the list.
            if (!mask.loadFromFile(path, QStringLiteral("mask"), nullptr))
                continue;
            // A mask without a thematic label is grouped under the translated title of its
            // template folder.
            QString group = ThematicsFactory::thematicLabel(mask.thematic()).trimmed();
            if (group.isEmpty())
                group =
                    QCoreApplication::translate("TarviskTemplate", ("template_title#" + folder.toUtf8()).constData());
            groups.insert(group, path);
        }
    }
    for (const QString &group : groups.uniqueKeys()) {
        // QMultiMap gives the values of a key with the latest inserted first. If a.xml and b.xml
        // of one folder share a group, b.xml therefore gets "(1)" and a.xml "(2)"; a mask alone in
        // its group gets no number.
        const QList<QString> paths = groups.values(group);
        for (int i = 0; i < paths.size(); ++i) {
            MaskLayoutData mask;
            // Loaded a second time for its title, since the first pass keeps only the path.
            mask.loadFromFile(paths.at(i), QStringLiteral("mask"), nullptr);
            const QString title = mask.title(true);
            const QString text = paths.size() == 1 ? QStringLiteral("%1 / %2").arg(group, title)
                                                   : QStringLiteral("%1 / %2 (%3)").arg(group, title).arg(i + 1);
            combo->addItem(text, paths.at(i));
        }
    }
}
