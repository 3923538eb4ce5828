#ifndef EXCELTABLEVIEW_H
#define EXCELTABLEVIEW_H

#include <QTableView>

class ExcelModel;

// The preview of a sheet, framing in red the rows an import takes (-1: from the first, up to
// the last row). It owns its ExcelModel.
class ExcelTableView : public QTableView
{
    Q_OBJECT
public:
    explicit ExcelTableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    ExcelModel *excelModel() const;

    int startingRow() const { return m_startingRow; }
    int endingRow() const { return m_endingRow; }
    void setStartingRow(int row);
    void setEndingRow(int row);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_startingRow = -1;
    int m_endingRow = -1;
};

#endif // EXCELTABLEVIEW_H
