#ifndef MASKLAYOUTWYSIWYGTABWIDGET_H
#define MASKLAYOUTWYSIWYGTABWIDGET_H

#include <QTabWidget>

class MaskLayoutWysiwygTabBar;
class MaskLayoutWysiwygWidget;
class QToolButton;

// The designer's pages, one tab each, with a button in the top-left corner that adds a page.
class MaskLayoutWysiwygTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit MaskLayoutWysiwygTabWidget(QWidget *parent = nullptr);

    // Set by the designer once its form is built; not owned.
    void setDesigner(MaskLayoutWysiwygWidget *designer);
    MaskLayoutWysiwygWidget *designer() const;
    MaskLayoutWysiwygTabBar *tabBar() const;
    QToolButton *addPageButton() const;

public slots:
    // The designer adds a page, which becomes the current one.
    void addNewTab();

protected:
    // The pages have no menu of their own: the designer's window takes the event.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    MaskLayoutWysiwygWidget *m_designer = nullptr;
    MaskLayoutWysiwygTabBar *m_tabBar = nullptr;
    QToolButton *m_addPageButton = nullptr;
};

#endif // MASKLAYOUTWYSIWYGTABWIDGET_H
