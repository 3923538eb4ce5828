#ifndef CATEGORYSORTINGDIALOG_H
#define CATEGORYSORTINGDIALOG_H

#include "categorysortingdata.h"
#include "dbtablefielddata.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class MaskLayoutData;
class OpenCollectionInterface;
class ViewControllerInterface;
class QComboBox;
class Ui_CategorySortingDialog;

// Edits a copy of a category sorting: up to three category fields among those the tables
// share, the ascending order and, for a date field first, how grouped views group its dates.
// The caller reads categorySortingData() back once exec() returned Accepted.
class CategorySortingDialog : public QDialog
{
    Q_OBJECT

public:
    CategorySortingDialog(QWidget *parent, ViewControllerInterface *guiProxy, const CategorySortingData &sorting,
                          const QStringList &tables, bool checkable, bool checked);
    ~CategorySortingDialog() override;

    void setUsedInGroupedViewVisible(bool visible);
    // False only when the "Custom sorting" box can be switched off and is.
    bool isCustomSortingEnabled() const;
    CategorySortingData &categorySortingData() { return m_sorting; }

    // The three date groupings (per month, per year, per day) with their formats as data, the
    // given one current (0 counts as per month; an unknown one leaves none current). Emits no
    // change of the combo box.
    static void fillGroupingFormatCombo(QComboBox *combo, int groupingFormat);
    // The mask's default category sorting, over the mask's own table, edited in the dialog
    // without its "Custom sorting" switch; written back into the mask only when accepted.
    // What the mask's general properties run; false when cancelled or without a mask. It needs
    // only the collection's masks, so the mask designer gives its own view of the controller.
    static bool editMaskCategorySorting(QWidget *parent, OpenCollectionInterface *collection, MaskLayoutData *mask);

public slots:
    void accept() override;
    void onChangeField(int index);

private:
    // The collection gives the fields; the controller, when there is one, the view request.
    CategorySortingDialog(QWidget *parent, OpenCollectionInterface *collection, ViewControllerInterface *guiProxy,
                          const CategorySortingData &sorting, const QStringList &tables, bool checkable, bool checked);

    QList<DBTableFieldData> offeredFields() const;
    void fillCategoryCombos();
    void updateGroupedFieldParameters(bool byUser);
    QComboBox *categoryCombo(int index) const;

    OpenCollectionInterface *m_collection;
    ViewControllerInterface *m_guiProxy;
    QStringList m_tables;
    CategorySortingData m_sorting;
    Ui_CategorySortingDialog *m_form;
};

#endif // CATEGORYSORTINGDIALOG_H
