#include "resourcetextbrowser.h"

#include "systemutil.h"

#include <QFile>
#include <QImage>

ResourceTextBrowser::ResourceTextBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant ResourceTextBrowser::loadResource(int type, const QUrl &name)
{
    QString path;
    if (name.scheme() == QLatin1String("qrc"))
        path = QLatin1Char(':') + name.path();
    else if (name.scheme().isEmpty() && name.path().startsWith(QLatin1String(":/")))
        path = name.path();
    if (path.isEmpty())
        return QVariant();
    if (type == QTextDocument::ImageResource) {
        const QImage image = SystemUtil::readImage(path);
        return image.isNull() ? QVariant() : QVariant(image);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    return file.readAll();
}
