#ifndef RESOURCETEXTBROWSER_H
#define RESOURCETEXTBROWSER_H

#include <QTextBrowser>

// A text browser for program-made HTML: pictures and style sheets load only from the
// program's resources (a path after a colon, or the qrc scheme), never from files or the
// network, and links are reported, never followed.
class ResourceTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit ResourceTextBrowser(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
};

#endif // RESOURCETEXTBROWSER_H
