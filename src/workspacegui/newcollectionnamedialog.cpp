/*
 * Lets the user type a collection name and keeps Ok enabled only while that name could become a
 * new folder of the spaces folder. A changed text runs checkValidity, which uses the rule twice:
 * through isValidName for the edit's mark and the button, and through nameProblem for the reason
 * shown. nameProblem holds the whole rule, lists the spaces folder afresh whenever it gets that
 * far, and returns the first problem it meets.
 */
#include "newcollectionnamedialog.h"

#include "applicationsettings.h"
#include "filesystemutil.h"
#include "nameedit.h"
#include "systemutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <unistd.h>

NewCollectionNameDialog::NewCollectionNameDialog(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui.lInformations->setText(ui.lInformations->text().arg(minimumNameLength()));
    ui.leName->setFocus();
    // An untouched edit emits no textChanged, so the empty name is checked once by hand; otherwise
    // Ok would start enabled.
    checkValidity();
    connect(ui.leName, &QLineEdit::textChanged, this, &NewCollectionNameDialog::checkValidity);
    setFixedSize(size());
}

void NewCollectionNameDialog::setIcon(const QString &path)
{
    ui.lIcon->setPixmap(QPixmap::fromImage(SystemUtil::readImage(path, QSize(101, 101), true)));
}

void NewCollectionNameDialog::setName(const QString &name)
{
    // A changed text emits textChanged, so a proposed name is checked like a typed one.
    ui.leName->setText(name);
    ui.leName->selectAll();
}

QString NewCollectionNameDialog::name() const
{
    return ui.leName->text();
}

void NewCollectionNameDialog::checkValidity()
{
    const bool valid = isValidName(ui.leName->text(), ui.leName, true);
    ui.lProblem->setText(nameProblem(ui.leName->text()));
    ui.dbbButtons->button(QDialogButtonBox::Ok)->setEnabled(valid);
}

QString NewCollectionNameDialog::nameProblem(const QString &typed)
{
    const QString name = typed.trimmed();
    if (name.size() < minimumNameLength())
        return tr("Type a name.");
    for (const QChar c : {QLatin1Char('$'), QLatin1Char('~'), QLatin1Char('/'), QLatin1Char('\\')})
        if (name.contains(c))
            return tr("The name contains '%1'.").arg(c);
    // The name becomes a folder: it must be one, a visible one, of the spaces folder itself.
    if (name.startsWith(QLatin1Char('.')))
        return tr("The name starts with a dot.");
    // Separators and leading dots are refused above, so what fails here is reported as a control
    // character.
    if (!FileSystemUtil::isPathComponent(name))
        return tr("The name contains a control character.");
    const QString spaces = ApplicationSettings::instance()->spacesFolderPath();
    // The limit counts encoded bytes, not characters: in UTF-8, 130 letters "é" take 260 bytes and
    // exceed a limit of 255.
    const int bytes = QFile::encodeName(name).size();
    const int limit = maximumNameBytes(spaces);
    if (bytes > limit)
        return tr("The name is too long: %1 bytes, a folder name holds %2.").arg(bytes).arg(limit);
    // Files count too: the collection's folder could not be made beside one of the same name.
    const QFileInfoList taken =
        QDir(spaces).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : taken) {
        if (entry.fileName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (entry.isDir())
            return tr("The name already exists in the spaces folder.");
        return tr("This is the name of a file in the spaces folder.");
    }
    return QString();
}

int NewCollectionNameDialog::maximumNameBytes(const QString &folder)
{
    // The limit of the file system that will hold the folder: the nearest existing ancestor's.
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    // When only /home exists, /home/a/b climbs to /home; the root ends the climb at the latest.
    while (!QFileInfo::exists(existing) && existing.contains(QLatin1Char('/')) && existing != QLatin1String("/"))
        existing = QFileInfo(existing).absolutePath();
    const long limit = ::pathconf(QFile::encodeName(existing).constData(), _PC_NAME_MAX);
    // pathconf returns -1 for an error or for no fixed limit; that, and values from 4096 up,
    // become 255.
    return limit > 0 && limit < 4096 ? int(limit) : 255;
}

bool NewCollectionNameDialog::isValidName(const QString &name, QLineEdit *edit, bool focusOnError)
{
    return markNameEdit(edit, nameProblem(name).isEmpty(), focusOnError);
}
