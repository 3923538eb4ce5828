#ifndef FULLSCREENQML_H
#define FULLSCREENQML_H

#include "customqdeclarativeview2.h"

#include <QPointer>
#include <QWidget>

// The base of the full-screen QML windows: a frameless, translucent top-level window over the
// whole screen of the window it is opened from, darkening what lies behind it, that hosts one
// QML view and offers itself to the QML as "controller". A derived window adds its own
// invokable methods and loads its QML file after construction. It deletes itself when closed.
class FullScreenQML : public QWidget
{
    Q_OBJECT

public:
    // The window opened from (its screen is covered); the window itself has no parent.
    explicit FullScreenQML(QWidget *openedFrom);
    ~FullScreenQML() override;

    CustomQDeclarativeView2 *view() const { return m_view; }

    Q_INVOKABLE bool isMac() const;
    Q_INVOKABLE void debug(const QString &text) const;
    Q_INVOKABLE int controllerWidth() const;
    Q_INVOKABLE void closeWindow();
    Q_INVOKABLE int controllerHeight() const;
    Q_INVOKABLE QString controllerTitle() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Ends the QML scene while its window still renders, so that its pictures are freed.
    void releaseScene();

    QPointer<CustomQDeclarativeView2> m_view;
};

#endif // FULLSCREENQML_H
