/*
 * Asks whether an existing destination may be replaced, showing both files' sizes to help the
 * choice. ask() fills the fields and runs the dialog modally; each button's slot ends it through
 * done() with the code that ask() returns.
 */
#include "qtoverwritedialog.h"

#include "filesystemutil.h"

#include <QFileInfo>
#include <QStyle>

QtOverwriteDialog::QtOverwriteDialog(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.skipButton, &QPushButton::clicked, this, &QtOverwriteDialog::skip);
    connect(ui.skipAllButton, &QPushButton::clicked, this, &QtOverwriteDialog::skipAll);
    connect(ui.overwriteButton, &QPushButton::clicked, this, &QtOverwriteDialog::overwrite);
    connect(ui.overwriteAllButton, &QPushButton::clicked, this, &QtOverwriteDialog::overwriteAll);
    connect(ui.cancelButton, &QPushButton::clicked, this, &QtOverwriteDialog::cancel);
    const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ui.iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(extent));
}

QtOverwriteDialog::~QtOverwriteDialog() = default;

int QtOverwriteDialog::ask(const QString &sourceFile, const QString &destinationFile)
{
    ui.sourceLineEdit->setText(sourceFile);
    ui.destLineEdit->setText(destinationFile);
    // Both sizes are read from disk at each call, so they are those of the moment of the question.
    // QFileInfo gives 0 for a file that does not exist.
    ui.sourceFileLabel->setText(FileSystemUtil::formatSize(QFileInfo(sourceFile).size()));
    ui.destinationFileLabel->setText(FileSystemUtil::formatSize(QFileInfo(destinationFile).size()));
    return exec();
}

void QtOverwriteDialog::cancel()
{
    // Being 0 like QDialog::Rejected, this is also the code that Escape gives.
    done(Cancel);
}

void QtOverwriteDialog::skip()
{
    done(Skip);
}

void QtOverwriteDialog::skipAll()
{
    done(SkipAll);
}

void QtOverwriteDialog::overwrite()
{
    done(Overwrite);
}

void QtOverwriteDialog::overwriteAll()
{
    done(OverwriteAll);
}
