#ifndef DETAILLEDVIEW_H
#define DETAILLEDVIEW_H

#include <QFrame>
#include <QIcon>
#include <QPointer>

class QLabel;
class QToolButton;

// A collapsible section: an arrow and a title ("Details") above a content widget shown only
// when expanded. When the content is shown or hidden, the window holding the section is
// resized vertically to fit, so a dialog grows and shrinks with its details.
class DetailledView : public QFrame
{
    Q_OBJECT

public:
    explicit DetailledView(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // The content is placed in the section's layout; a previous content leaves the layout
    // and stays where its owner put it.
    void setWidget(QWidget *widget);
    QWidget *widget() const { return m_widget; }
    bool isDetailled() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void setDetailled(bool expanded);
    void updateView(bool expanded);
    void manualUpdateView(bool expanded);
    void updateGeometry();
    void internalUpdateGeometry();

signals:
    void detailledChanged(bool expanded);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QToolButton *m_toggle = nullptr;
    QLabel *m_title = nullptr;
    QIcon m_collapsedIcon;
    QIcon m_expandedIcon;
    QPointer<QWidget> m_widget;
    bool m_resizePending = false;
};

#endif // DETAILLEDVIEW_H
