#ifndef DBTABLECHOOSERDIALOG_H
#define DBTABLECHOOSERDIALOG_H

#include <QDialog>
#include <QStringList>

class PanelControllerInterface;
class QCheckBox;
class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

// "Choose masks used in your filter": the masks (one record table each) that a filter or a
// diagram covers; the empty list stands for every mask of the collection.
class DBTableChooserDialog : public QDialog
{
    Q_OBJECT
public:
    DBTableChooserDialog(QWidget *parent, PanelControllerInterface *proxy, const QStringList &tables);

    // After OK, the chosen tables in the order of the rows (empty: all masks); after a
    // cancel, the list the dialog was given.
    QStringList selectedTables() const { return m_tables; }

    // One text per table name: the mask's title, or the name marked unknown.
    static QStringList tablesDescription(PanelControllerInterface *proxy, const QStringList &tables);

public slots:
    void onItemDoubleClicked(QListWidgetItem *item);
    void accept() override;
    void onToggledCbAllMasks(bool checked);

private:
    QVBoxLayout *m_verticalLayout;
    QCheckBox *m_cb_choose_all_masks;
    QListWidget *m_listTables;
    QDialogButtonBox *m_buttonBox;
    PanelControllerInterface *m_proxy;
    QStringList m_tables;
    QStringList m_allTables;
};

#endif // DBTABLECHOOSERDIALOG_H
