/*
 * Shows one failed copy and returns the user's choice. ask() fills the fields and runs the dialog
 * modally; each button's slot ends that loop through done() with its Answer code, which exec()
 * hands back to ask().
 */
#include "qtotherdialog.h"

#include <QStyle>

QtOtherDialog::QtOtherDialog(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.retryButton, &QPushButton::clicked, this, &QtOtherDialog::retry);
    connect(ui.skipButton, &QPushButton::clicked, this, &QtOtherDialog::skip);
    connect(ui.skipAllButton, &QPushButton::clicked, this, &QtOtherDialog::skipAll);
    connect(ui.cancelButton, &QPushButton::clicked, this, &QtOtherDialog::cancel);
    const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ui.iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(extent));
}

QtOtherDialog::~QtOtherDialog() = default;

int QtOtherDialog::ask(const QString &sourceFile, const QString &destinationFile, const QString &title,
                       const QString &message)
{
    ui.sourceLineEdit->setText(sourceFile);
    ui.destLineEdit->setText(destinationFile);
    ui.messageLabel->setText(message);
    setWindowTitle(title);
    return exec();
}

void QtOtherDialog::cancel()
{
    // Cancel is 0, the same value as QDialog::Rejected, so Escape and the close box give the same
    // answer without code of their own.
    done(Cancel);
}

void QtOtherDialog::skip()
{
    done(Skip);
}

void QtOtherDialog::skipAll()
{
    done(SkipAll);
}

void QtOtherDialog::retry()
{
    done(Retry);
}
