/*
 * Declares the list that the scroll area shows and that its owner fills and reads. The owner calls
 * setValues and values, while the slots change the list around the current index and
 * currentIndexChanged reports where it ends up. Rows are numbered from 0 and -1 means no
 * selection.
 */
#ifndef MULTILINEEDITCONTENTWIDGET_H
#define MULTILINEEDITCONTENTWIDGET_H

#include "customelineedit.h"

#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

class MultilineEditScrollArea;
class MultilineEditWidget;

// The painted list of values, 20 pixels a row, with one line edit placed over the row being
// edited. A double click on a row edits it; below the rows it adds a value.
class MultilineEditContentWidget : public QWidget
{
    Q_OBJECT
public:
    MultilineEditContentWidget(MultilineEditScrollArea *area, MultilineEditWidget *owner);

    // Lets another class raise the signal; nothing in this class emits it by itself.
    void emitReturnPressed() { emit returnPressed(); }
    void setValues(const QStringList &values);
    QStringList values() const;
    int count() const { return m_values.size(); }
    int currentIndex() const { return m_current; }
    // To be checked before the index is used: setValues keeps the old index, which may lie beyond
    // a shorter list.
    bool hasCurrent() const { return m_current >= 0 && m_current < m_values.size(); }
    bool selectPrevious();
    bool selectNext();
    bool isEditorVisible() const;
    void showEditor(bool show);
    int rowAt(const QPoint &point) const;
    bool selectRowAt(QMouseEvent *event);
    QRect rowRect(int index) const;
    // Covers the rows only, without the free strip that fitToViewport adds.
    QSize contentSize() const;
    void fitToViewport(const QSize &size);
    CustomeLineEdit *editor() const { return m_editor; }
    int rowHeight() const { return m_rowHeight; }

public slots:
    void addNewItem();
    void removeCurrentItem();
    void moveUpCurrentItem();
    void moveDownCurrentItem();
    void onTextChanged(const QString &text);

signals:
    void returnPressed();
    // Carries -1 once the last value is removed. selectPrevious and selectNext do not emit it.
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void changed();

    QPointer<CustomeLineEdit> m_editor;
    int m_current = -1;
    int m_rowHeight = 20;
    // Guarded pointers: they turn null when the object is destroyed, hence the checks before each
    // use.
    QPointer<MultilineEditWidget> m_owner;
    QPointer<MultilineEditScrollArea> m_area;
    QVector<QString> m_values;
    int m_textMargin = 3;
};

#endif // MULTILINEEDITCONTENTWIDGET_H
