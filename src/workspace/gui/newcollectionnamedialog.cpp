/*
 * Asks for the name of a new collection and keeps the Ok button in step with the typed text. A
 * change of the edit runs checkValidity, which leaves the decision to the static isValidName, so
 * code without a dialog or an edit can apply the same rule. A positive answer reserves nothing: it
 * reflects the spaces folder as read at that moment.
 */
#include "newcollectionnamedialog.h"

#include "applicationsettings.h"
#include "filesystemutil.h"
#include "systemutil.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

NewCollectionNameDialog::NewCollectionNameDialog(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui.lInformations->setText(ui.lInformations->text().arg(minimumNameLength()));
    ui.leName->setFocus();
    // Run once by hand: the connection is made only afterwards, and an empty edit must leave Ok
    // disabled from the start.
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
    ui.leName->setText(name);
    // Selected so that the first key typed replaces the proposed name.
    ui.leName->selectAll();
}

QString NewCollectionNameDialog::name() const
{
    return ui.leName->text();
}

void NewCollectionNameDialog::checkValidity()
{
    const bool valid = isValidName(ui.leName->text(), ui.leName, true);
    ui.dbbButtons->button(QDialogButtonBox::Ok)->setEnabled(valid);
}

bool NewCollectionNameDialog::isValidName(const QString &name, QLineEdit *edit, bool focusOnError)
{
    // NewCollectionManager::collectionNames passes over folders that start with "$" or "~", so a
    // collection named that way would not be listed.
    bool valid =
        name.size() >= minimumNameLength() && !name.contains(QLatin1Char('$')) && !name.contains(QLatin1Char('~'));
    // The name becomes a folder: it must be one, a visible one, of the spaces folder itself.
    if (valid)
        valid =
            FileSystemUtil::isPathComponent(name) && !name.startsWith(QLatin1Char('.')) && !name.trimmed().isEmpty();
    if (valid) {
        const QStringList taken = QDir(ApplicationSettings::instance()->spacesFolderPath())
                                      .entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
        // With a folder "Books" present, "books" is refused even where the file system tells the
        // two apart.
        for (const QString &folder : taken)
            if (folder.compare(name, Qt::CaseInsensitive) == 0)
                valid = false;
    }
    if (edit) {
        QPalette palette = QApplication::palette();
        if (!valid) {
            palette.setBrush(QPalette::All, edit->backgroundRole(), QColor(255, 0, 0, 100));
            palette.setBrush(QPalette::All, edit->foregroundRole(), QColor(0, 0, 0, 102));
        }
        edit->setPalette(palette);
        if (!valid && focusOnError)
            edit->setFocus(Qt::OtherFocusReason);
    }
    return valid;
}
