#ifndef MASKGENERALPROPERTIESDIALOG_H
#define MASKGENERALPROPERTIESDIALOG_H

#include "masklayouttheme.h"

#include <QDialog>
#include <QString>

#include <memory>

class MaskLayoutData;
class MaskLayoutWysiwygWidget;
class OpenCollectionInterface;

namespace Ui
{
class MaskGeneralPropertiesDialog;
}

// What belongs to a whole mask: the size of its pages, its theme, its description field, its
// default category sorting and its thematic. Everything is edited on copies and written into the
// mask on acceptance, except the category sorting, which goes into the mask as soon as its own
// dialog is accepted (categorySortingChanged() then tells the caller the mask changed, accepted
// or not). A theme font size or a page size the lists do not offer stays as stored, and so does
// a description field the list does not offer, until the user picks another.
class MaskGeneralPropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    // The page sizes the lists offer: from the largest down to the smallest, a step apart.
    static constexpr int largestPageSize = 1000;
    static constexpr int smallestPageSize = 300;
    static constexpr int pageSizeStep = 20;

    // The designer lists the description fields; without it the list is empty.
    MaskGeneralPropertiesDialog(QWidget *parent, OpenCollectionInterface *proxy, MaskLayoutData *mask,
                                MaskLayoutWysiwygWidget *designer);
    ~MaskGeneralPropertiesDialog() override;

    void updateCategorySortingLabel(MaskLayoutData *mask);
    bool categorySortingChanged() const { return m_categorySortingChanged; }

public slots:
    void onThematicChanged(int index);
    void accept() override;
    void sceneSizeChanged(int index);
    void onCategorySorting();

private:
    int m_width = -1;
    int m_height = -1;
    MaskLayoutTheme m_theme;
    MaskLayoutData *m_mask = nullptr;
    OpenCollectionInterface *m_proxy = nullptr;
    std::unique_ptr<Ui::MaskGeneralPropertiesDialog> m_ui;
    QString m_thematic;
    MaskLayoutWysiwygWidget *m_designer = nullptr;
    // The families the font lists showed for the stored ones.
    QString m_shownLabelFamily;
    QString m_shownValueFamily;
    bool m_categorySortingChanged = false;
    bool m_descriptionFieldChosen = false;
};

#endif // MASKGENERALPROPERTIESDIALOG_H
