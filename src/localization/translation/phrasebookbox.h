#ifndef PHRASEBOOKBOX_H
#define PHRASEBOOKBOX_H

#include "phrasebook.h"

#include <QDialog>

class PhraseModel;
namespace Ui
{
class PhraseBookBox;
}

// Edits one phrase book, modeless: phrases are added, changed and removed, and saved back to
// the file the dialog was given. A book opened with phrases is kept sorted by source, re-sorted
// at every keystroke, with the edited phrase staying current.
class PhraseBookBox : public QDialog
{
    Q_OBJECT
public:
    PhraseBookBox(const QString &fileName, const PhraseBook &phraseBook, QWidget *parent = nullptr);
    ~PhraseBookBox() override;

private slots:
    void newPhrase();
    void removePhrase();
    void save();
    void sourceChanged(const QString &source);
    void targetChanged(const QString &target);
    void definitionChanged(const QString &definition);
    void selectionChanged();

private:
    void refreshEditors();
    void selectPhraseRow(const QModelIndex &index);
    void followEditedPhrase(const QModelIndex &index);
    void editCurrent(void (*change)(Phrase &, const QString &), const QString &text);

    Ui::PhraseBookBox *m_ui;
    bool m_following = false;
    QString m_fileName;
    PhraseBook m_phraseBook;
    PhraseModel *m_model;
};

#endif // PHRASEBOOKBOX_H
