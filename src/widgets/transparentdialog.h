#ifndef TRANSPARENTDIALOG_H
#define TRANSPARENTDIALOG_H

#include <QDialog>
#include <QPixmap>
#include <QPoint>

// A frameless dialog whose surface is a picture with transparent parts, given a soft
// shadow at its first show and dragged by any point of it.
class TransparentDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TransparentDialog(QWidget *parent = nullptr);
    explicit TransparentDialog(const QPixmap &pixmap, QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap);
    // An unreadable file leaves a null background and keeps the dialog's size.
    void setPixmap(const QString &fileName);
    QPixmap pixmap() const { return m_background; }
    void setDraggable(bool draggable) { m_draggable = draggable; }
    bool isDraggable() const { return m_draggable; }

    // False where the desktop does not composite windows: opaque, and no shadow at the first show.
    bool isTranslucent() const { return m_translucent; }
    // 10 while the shadow is on (from the first show with compositing), else 0.
    int shadowWidth() const;
    QPixmap shadowFrame() const;
    void setShadowEnabled(bool enabled);

public slots:
    void done(int result) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setUp();

    QPoint m_dragOrigin{-1, -1};
    QPixmap m_background;
    bool m_draggable = true;
    bool m_shadow = false;
    bool m_shownOnce = false;
    bool m_translucent = true;
};

#endif // TRANSPARENTDIALOG_H
