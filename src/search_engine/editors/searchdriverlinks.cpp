#include "searchdriverlinks.h"

#include "abstractsearchdriver.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

bool SearchDriverLinks::makeLink(QLabel *label, const QString &address, const QString &text)
{
    const QUrl url(address);
    if (!AbstractSearchDriver::isWebUrl(url)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        return false;
    }
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<a href=\"%1\" style='text-decoration:none;'>%2</a>")
                       .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped()));
    label->setOpenExternalLinks(false);
    QObject::disconnect(label, &QLabel::linkActivated, nullptr, nullptr);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString &link) {
        const QUrl target(link);
        if (AbstractSearchDriver::isWebUrl(target))
            QDesktopServices::openUrl(target);
    });
    return true;
}
