#ifndef GENERICMASKWIDGET_H
#define GENERICMASKWIDGET_H

#include "dbrecordsnapshot.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVector>

class CardControllerInterface;
class MaskLayoutItemData;
class QGridLayout;
class QScrollArea;

// "Multiple record edition": one cell per field that the masks of all the selected records
// share, with the field's editor (a choice of state for check fields) and an apply box that
// ticks itself when the user changes the field. Only ticked fields are written.
class GenericMaskWidget : public QDialog
{
    Q_OBJECT
public:
    using ColumnValues = QList<QPair<QString, QVariant>>;

    // What an accepted dialog hands back: the rows before and after, and the applied columns.
    struct Result {
        QVector<DBRecordSnapshot> originalRecords;
        QVector<DBRecordSnapshot> editedRecords;
        ColumnValues editedColumns;
        ColumnValues editedColumnsForUndo;
    };
    // Runs the dialog modally over the records; true, with the result filled, when accepted.
    static bool run(QWidget *parent, CardControllerInterface *controller, const QVector<DBRecordSnapshot> &records,
                    Result *result);

    // Records whose rows cannot be read are left out (and named to the user): neither
    // shown nor written.
    GenericMaskWidget(QWidget *parent, CardControllerInterface *controller, const QVector<DBRecordSnapshot> &records);
    ~GenericMaskWidget() override;

    const QVector<DBRecordSnapshot> &originalRecords() const { return m_loadedRecords; }
    const QVector<DBRecordSnapshot> &editedRecords() const { return m_editedRecords; }
    const ColumnValues &editedColumns() const { return m_editedColumns; }
    const ColumnValues &editedColumnsForUndo() const { return m_editedColumnsForUndo; }
    QStringList tableNames() const { return m_tableNames; }
    QWidget *editor(const QString &key) const { return m_editors.value(key); }
    QStringList fieldKeys() const;
    bool differs(const QString &key) const { return m_differences.value(key, false); }
    QScrollArea *scrollArea() const { return m_scrollArea; }

public slots:
    void accept() override;
    void onEditChanged();
    void onComboStateChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QString fieldKey(const MaskLayoutItemData *item);
    void computeDifferences();
    void addFieldCell(const QString &key, MaskLayoutItemData *item, bool differs, QGridLayout *grid, int column,
                      int row, int index);
    void tick(QObject *sender);

    CardControllerInterface *m_controller = nullptr;
    QStringList m_tableNames;
    QVector<DBRecordSnapshot> m_loadedRecords;
    QVector<DBRecordSnapshot> m_editedRecords;
    QMap<QString, QWidget *> m_editors;
    QScrollArea *m_scrollArea = nullptr;
    ColumnValues m_editedColumns;
    ColumnValues m_editedColumnsForUndo;
    QList<MaskLayoutItemData *> m_items;
    QMap<QString, bool> m_differences;
};

#endif // GENERICMASKWIDGET_H
