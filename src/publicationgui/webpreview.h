#ifndef WEBPREVIEW_H
#define WEBPREVIEW_H

#include <QUrl>

#include <functional>

class QWidget;

// The web view of the publication dialog's preview. It lives in a library of its own
// (webpreview/), loaded when the dialog is first made: Qt WebEngine sets up OpenGL for the whole
// process as it loads, which the rest of the program never needs.
class WebPreview
{
public:
    virtual ~WebPreview() = default;
    // The view itself, a child of the parent given to the factory; deleting it deletes this.
    virtual QWidget *widget() = 0;
    virtual QUrl url() const = 0;
    // Shows the address as it is on disk now.
    virtual void load(const QUrl &address) = 0;
};

// The library's entry: a view whose loads end in loaded(ok) and whose engine's end in stopped(code).
using WebPreviewFactory = WebPreview *(*)(QWidget *parent, std::function<void(bool)> loaded,
                                          std::function<void(int)> stopped);
#define TARVISK_WEBPREVIEW_FACTORY "tarviskCreateWebPreview"

#endif // WEBPREVIEW_H
