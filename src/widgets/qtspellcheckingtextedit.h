#ifndef QTSPELLCHECKINGTEXTEDIT_H
#define QTSPELLCHECKINGTEXTEDIT_H

#include <QTextEdit>

class QAction;

// The rich-text edit of the record card's text fields. It checks no spelling: its job is the
// clipboard policy. Formatted text copied from one of the program's edits keeps its format
// when pasted or dropped into another (through a private clipboard format); anything from
// elsewhere arrives as plain text.
class QtSpellCheckingTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit QtSpellCheckingTextEdit(QWidget *parent = nullptr);
    QtSpellCheckingTextEdit(const QString &text, QWidget *parent = nullptr);

    // The program's own clipboard format: the selection's HTML in UTF-8.
    static QString privateHtmlFormat();

    // Kept on the document, so that it travels with it.
    QString spellLanguage() const;
    void setSpellLanguage(const QString &language);
    // Subclasses call it before changing the read-only state.
    virtual void beforeSetReadOnly() {}

public slots:
    void suggestedWordSelected(QAction *action);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
};

#endif // QTSPELLCHECKINGTEXTEDIT_H
