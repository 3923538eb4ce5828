#ifndef MULTIPLEEDITWIDGET_H
#define MULTIPLEEDITWIDGET_H

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class WarningDifferentValuesButton;

// One field cell of the multiple-record dialog: the label above a row holding the warning
// sign, the apply box and the field's editor. Cells shade like a checkerboard; a cell whose
// records differ has an orange bar on its left edge.
class MultipleEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MultipleEditWidget(const QString &label, QWidget *parent = nullptr);

    void setCellPosition(int index, int column, int columnCount);
    bool isShaded() const { return m_shaded; }
    bool differs() const { return m_differs; }
    void setDiffers(bool differs) { m_differs = differs; }

    QVBoxLayout *frameLayout() const { return m_frameLayout; }
    QHBoxLayout *rowLayout() const { return m_rowLayout; }
    QLabel *label() const { return m_label; }
    WarningDifferentValuesButton *warningButton() const { return m_warningButton; }
    QCheckBox *checkBox() const { return m_checkBox; }

    static QString warningText();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_frameLayout = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
    QLabel *m_label = nullptr;
    WarningDifferentValuesButton *m_warningButton = nullptr;
    QCheckBox *m_checkBox = nullptr;
    bool m_differs = false;
    int m_index = -1;
    int m_column = -1;
    int m_columnCount = -1;
    bool m_shaded = false;
};

#endif // MULTIPLEEDITWIDGET_H
