/*
 * Fills the about box once, in the constructor: picture, close button, version and a centred text
 * put together as HTML from translated lines.
 */
#include "aboutdialog.h"

#include "appversionmanager.h"
#include "welcomewidget.h"

#include <QCoreApplication>
#include <QTextDocument>

AboutDialog::AboutDialog(QWidget *parent) : TransparentDialog(parent)
{
    setWindowTitle(tr("About") + QStringLiteral("..."));
    setupUi(this);
    setPixmap(QPixmap(QStringLiteral(":/about/about.png")));
    sbClose->loadTheme(QStringLiteral(":/home/close-button"));
    lVersion->setStyleSheet(WelcomeWidget::labelStyleSheet());
    // The shadow, turned on at the first show, moves the button with the box's edge.
    const int s = shadowWidth();
    // With a dialog 400 wide, a button 20 wide and a shadow of 8, x is 400 - 20 - 8 - 10 = 362 and
    // y is 28.
    sbClose->move(width() - sbClose->width() - s - 10, s + 20);

    // Set before setHtml, because a document applies its default style sheet only to HTML that is
    // set afterwards.
    teInformations->document()->setDefaultStyleSheet(
        QStringLiteral("body { margin: 0; padding: 0; }\n"
                       ".frame { text-align: center; font-family: Arial; font-weight: normal; font-size: 12px; }"));
    const QStringList lines{
        QStringLiteral("<b>%1</b>").arg(QCoreApplication::applicationName().toHtmlEscaped()),
        tr("Catalogue your books, films, music,\ngames and any other collection."),
        QString(),
        tr("Each collection keeps its records,\npictures and layouts in a folder\nof its own."),
    };
    QString text = QStringLiteral("<div class=\"frame\"><center>");
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    text += QStringLiteral("</center></div>");
    // Breaks inside the translated lines and those added by the loop are converted together, and
    // the empty entry becomes a blank line.
    teInformations->setHtml(text.replace(QStringLiteral("\n"), QStringLiteral("<br />")));

    lVersion->setText(AppVersionManager::currentVersionNumber());
}

AboutDialog::~AboutDialog() = default;
