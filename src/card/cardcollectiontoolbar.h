#ifndef CARDCOLLECTIONTOOLBAR_H
#define CARDCOLLECTIONTOOLBAR_H

#include "tarviskbuttonbar.h"

class CardCollectionWidget;
class StylizedButton;

// The buttons at the bottom of the record card: previous and next record of the current
// view (after the pending edits are confirmed), web import of a just-created record, flip,
// reading or editing, and save. Their states are recomputed from the card and the view.
class CardCollectionToolbar : public TarviskButtonBar
{
    Q_OBJECT

public:
    explicit CardCollectionToolbar(CardCollectionWidget *card);

    void updateButtons();
    void updateEditButton();

    StylizedButton *previousButton() const { return m_previousButton; }
    StylizedButton *nextButton() const { return m_nextButton; }
    StylizedButton *flipButton() const { return m_flipButton; }
    StylizedButton *editButton() const { return m_editButton; }
    StylizedButton *saveButton() const { return m_saveButton; }
    StylizedButton *importWebButton() const { return m_importWebButton; }

public slots:
    void goToPreviousItem();
    void goToNextItem();
    void showWebImportWidget();
    void editButton_clicked();

private:
    // Whether a mask of the collection can be filled from an enabled search driver. The
    // search drivers come later, so none can yet.
    bool canImportFromWeb() const;
    void goToItem(bool next);

    StylizedButton *m_previousButton = nullptr;
    StylizedButton *m_nextButton = nullptr;
    StylizedButton *m_flipButton = nullptr;
    StylizedButton *m_editButton = nullptr;
    StylizedButton *m_saveButton = nullptr;
    StylizedButton *m_importWebButton = nullptr;
    CardCollectionWidget *m_card = nullptr;
};

#endif // CARDCOLLECTIONTOOLBAR_H
