#ifndef VIEWCOLUMNSEDITORWIDGET_H
#define VIEWCOLUMNSEDITORWIDGET_H

#include <QRect>
#include <QStringList>
#include <QWidget>

class ViewControllerInterface;
class QHBoxLayout;
class QPainter;
class QVBoxLayout;
class ViewSplitterDisplayData;

namespace Ui
{
class ViewColumnsEditorWidget;
}

// Edits two settings of a view panel's saved state in place: the default table columns (how
// many, and the field of each table in each) and the category sorting. Bound with
// setDisplayData right after construction; its embedder calls commit(true) on acceptance and
// stays open on false.
class ViewColumnsEditorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ViewColumnsEditorWidget(QWidget *parent = nullptr);
    ~ViewColumnsEditorWidget() override;

    // The tables list is not copied: it must outlive the editor's use.
    void setDisplayData(ViewControllerInterface *guiProxy, ViewSplitterDisplayData *data, QStringList *tables);
    void setTitleVisible(bool visible);
    QVBoxLayout *mainLayout() const;
    QHBoxLayout *bottomLayout() const;
    int nbColumns() const;

public slots:
    virtual void retranslateUi();
    // Writes the grid's columns into the state; false when two columns name the same fields
    // (shown to the user with warn). Columns that name no field never count as the same.
    bool commit(bool warn);
    void onChangeNbColumns(int index);
    void onCategorySorting();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateCategorySortingLabel();
    void paintFrameList();
    void paintTableNames(QPainter *painter, const QRect &rect);
    void paintTableNameSection(QPainter *painter, const QRect &rect, int section);

    Ui::ViewColumnsEditorWidget *m_form;
    ViewControllerInterface *m_guiProxy = nullptr;
    ViewSplitterDisplayData *m_displayData = nullptr;
    QStringList *m_tables = nullptr;
};

#endif // VIEWCOLUMNSEDITORWIDGET_H
