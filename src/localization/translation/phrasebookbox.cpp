/*
 * Connects three line editors and a list of phrases with a table model, and writes the model back
 * to the book's file on request. A keystroke changes the current phrase in the model, the model is
 * sorted again, and the phrase is looked up at its new row and made current. Two guards keep this
 * loop from feeding itself: editor signals are blocked while the editors are filled, and
 * m_following holds back the refill while a typed change moves the selection. The dialog works on
 * its own copy of the book, which save() rebuilds from the model.
 */
#include "phrasebookbox.h"

#include "dialogseam.h"
#include "phrasemodel.h"
#include "ui_phrasebookbox.h"

#include <QHeaderView>

namespace
{

// Also serves as a marker: refreshEditors() puts the focus on the source while it reads like this,
// and save() skips such a phrase.
const char *const newPhraseSource = "(New Phrase)";

} // namespace

PhraseBookBox::PhraseBookBox(const QString &fileName, const PhraseBook &phraseBook, QWidget *parent)
    : QDialog(parent), m_ui(new Ui::PhraseBookBox), m_fileName(fileName), m_phraseBook(phraseBook)
{
    m_ui->setupUi(this);
    setModal(false);

    m_model = new PhraseModel(this);
    m_ui->phraseList->setModel(m_model);
    m_ui->phraseList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->phraseList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->phraseList->setRootIsDecorated(false);
    m_ui->phraseList->header()->setSectionResizeMode(QHeaderView::Interactive);
    m_ui->phraseList->header()->setSectionsClickable(true);

    connect(m_ui->sourceLed, &QLineEdit::textChanged, this, &PhraseBookBox::sourceChanged);
    connect(m_ui->targetLed, &QLineEdit::textChanged, this, &PhraseBookBox::targetChanged);
    connect(m_ui->definitionLed, &QLineEdit::textChanged, this, &PhraseBookBox::definitionChanged);
    // The view creates a selection model when it is given a model, so this connection has to come
    // after setModel().
    connect(m_ui->phraseList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PhraseBookBox::selectionChanged);
    connect(m_ui->newBut, &QPushButton::clicked, this, &PhraseBookBox::newPhrase);
    connect(m_ui->removeBut, &QPushButton::clicked, this, &PhraseBookBox::removePhrase);
    connect(m_ui->saveBut, &QPushButton::clicked, this, &PhraseBookBox::save);
    connect(m_ui->closeBut, &QPushButton::clicked, this, &QDialog::accept);

    for (const Phrase &phrase : m_phraseBook.phrases())
        m_model->appendPhrase(phrase);
    // Only a book that has phrases records the sort; phrases added to an empty one keep
    // the order they were made in.
    m_model->sort(0, Qt::AscendingOrder);
    // Columns as wide as their titles (the default width cuts the first one), the dialog wider
    // where the font needs it to show all three.
    int titles = 0;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int width = m_ui->phraseList->header()->sectionSizeHint(column);
        m_ui->phraseList->setColumnWidth(column, width);
        titles += width;
    }
    // Brings the list to its laid-out width before it is measured. With titles of 330, a list 300
    // wide and a frame of 1, 330 - 298 = 32 pixels are missing.
    layout()->activate();
    const int missing = titles - (m_ui->phraseList->width() - 2 * m_ui->phraseList->frameWidth());
    if (missing > 0)
        resize(width() + missing, height());
    refreshEditors();
}

PhraseBookBox::~PhraseBookBox()
{
    delete m_ui;
}

void PhraseBookBox::refreshEditors()
{
    const QModelIndex current = m_ui->phraseList->currentIndex();
    QLineEdit *const editors[] = {m_ui->sourceLed, m_ui->targetLed, m_ui->definitionLed};
    // With signals on, filling an editor would run editCurrent() and write the simplified text
    // back into the phrase, losing its line breaks.
    for (QLineEdit *editor : editors)
        editor->blockSignals(true);
    if (!current.isValid()) {
        for (QLineEdit *editor : editors)
            editor->clear();
    } else {
        const Phrase phrase = m_model->phraseAt(current);
        m_ui->sourceLed->setText(phrase.source.simplified());
        m_ui->targetLed->setText(phrase.target.simplified());
        m_ui->definitionLed->setText(phrase.definition);
    }
    for (QLineEdit *editor : editors) {
        editor->setEnabled(current.isValid());
        editor->blockSignals(false);
    }
    m_ui->removeBut->setEnabled(current.isValid());
    // A new phrase needs its source typed first; for others the translation is the likelier edit.
    // Selecting the text lets typing replace it.
    QLineEdit *focus = m_ui->sourceLed->text() == QLatin1String(newPhraseSource) ? m_ui->sourceLed : m_ui->targetLed;
    focus->setFocus(Qt::OtherFocusReason);
    focus->selectAll();
}

void PhraseBookBox::selectionChanged()
{
    // Refilling the editors in the middle of typing would select the whole text, and the next key
    // would overwrite it.
    if (!m_following)
        refreshEditors();
}

void PhraseBookBox::selectPhraseRow(const QModelIndex &index)
{
    m_ui->phraseList->scrollTo(index, QAbstractItemView::EnsureVisible);
    m_ui->phraseList->setCurrentIndex(index);
}

void PhraseBookBox::followEditedPhrase(const QModelIndex &index)
{
    // Copied before the sort, because afterwards the same index may stand for another phrase. The
    // copy is then found by equality; among equal phrases the first row is taken.
    const Phrase phrase = m_model->phraseAt(index);
    m_model->reapplySort();
    const QModelIndex moved = m_model->indexOfPhrase(phrase);
    m_following = true;
    selectPhraseRow(moved);
    m_following = false;
}

// Common path of the three editors: the change is a plain function pointer, so the lambdas passed
// in must capture nothing.
void PhraseBookBox::editCurrent(void (*change)(Phrase &, const QString &), const QString &text)
{
    const QModelIndex current = m_ui->phraseList->currentIndex();
    if (!current.isValid())
        return;
    Phrase phrase = m_model->phraseAt(current);
    change(phrase, text);
    // The new text must be in the model before followEditedPhrase() sorts, since the sort compares
    // stored phrases.
    m_model->replacePhrase(current, phrase);
    followEditedPhrase(current);
}

void PhraseBookBox::sourceChanged(const QString &source)
{
    editCurrent([](Phrase &phrase, const QString &text) { phrase.source = text; }, source);
}

void PhraseBookBox::targetChanged(const QString &target)
{
    editCurrent([](Phrase &phrase, const QString &text) { phrase.target = text; }, target);
}

void PhraseBookBox::definitionChanged(const QString &definition)
{
    editCurrent([](Phrase &phrase, const QString &text) { phrase.definition = text; }, definition);
}

void PhraseBookBox::newPhrase()
{
    // Added as the last row and not sorted yet; the first edit moves it to its place. Making it
    // current fills the editors and puts the focus on the source.
    const QModelIndex index = m_model->appendPhrase(Phrase(QLatin1String(newPhraseSource), QString(), QString(), -1));
    selectPhraseRow(index);
}

void PhraseBookBox::removePhrase()
{
    // With no current row the index is invalid and the model ignores the call.
    m_model->removePhraseAt(m_ui->phraseList->currentIndex());
}

void PhraseBookBox::save()
{
    m_phraseBook.clear();
    // Phrases without a source, or with the placeholder still in it, are not written but stay in
    // the list.
    for (const Phrase &phrase : m_model->phrases())
        if (!phrase.source.isEmpty() && phrase.source != QLatin1String(newPhraseSource))
            m_phraseBook.append(phrase);
    if (!m_phraseBook.save(m_fileName))
        DialogSeam::warning(this, QStringLiteral("Tarvisk"),
                            QStringLiteral("Cannot save phrase book '%1'.").arg(m_fileName));
}
