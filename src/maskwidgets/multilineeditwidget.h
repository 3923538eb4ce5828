#ifndef MULTILINEEDITWIDGET_H
#define MULTILINEEDITWIDGET_H

#include "multilineeditscrollarea.h"
#include "readonlytextfield.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class OpenCollectionInterface;
class MultilineEditContentWidget;
class QGridLayout;
class StylizedButton;

// The editor of a multi-valued text: its values as a list, one per row, with buttons that
// add, remove and move them, and a read-only view of them outside edit mode. It takes and
// gives the stored form (values joined with ";", a ";" inside a value written "&#59").
class MultilineEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MultilineEditWidget(QWidget *parent = nullptr);

    void setValue(const QString &stored);
    // The values without the empty ones, joined.
    QString value() const;
    void setEditMode(bool edit);
    // Attaches a completion pop-up to the line that edits a value; call it once.
    void setCompletion(OpenCollectionInterface *proxy, const QStringList &sources);
    void setAppearance(const QFont &font, const QColor &textColor, const QColor &linkColor);
    MultilineEditContentWidget *contentWidget() const;
    MultilineEditScrollArea *scrollArea() const { return m_scrollArea; }
    ReadOnlyTextField *display() const { return m_display; }
    StylizedButton *addButton() const { return m_addButton; }
    StylizedButton *removeButton() const { return m_removeButton; }
    StylizedButton *upButton() const { return m_upButton; }
    StylizedButton *downButton() const { return m_downButton; }

    void onContentModified(bool changed);

signals:
    void modified();
    void sig_doubleClick();
    void currentIndexChanged(int index);

public slots:
    void _q_currentIndexChanged(int index);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QGridLayout *m_layout = nullptr;
    QWidget *m_buttonPanel = nullptr;
    QPointer<MultilineEditScrollArea> m_scrollArea;
    OpenCollectionInterface *m_proxy = nullptr;
    QStringList m_sources;
    QPointer<ReadOnlyTextField> m_display;
    StylizedButton *m_addButton = nullptr;
    StylizedButton *m_removeButton = nullptr;
    StylizedButton *m_upButton = nullptr;
    StylizedButton *m_downButton = nullptr;
};

#endif // MULTILINEEDITWIDGET_H
