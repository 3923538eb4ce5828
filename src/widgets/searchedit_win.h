#ifndef SEARCHEDIT_WIN_H
#define SEARCHEDIT_WIN_H

#include <QLineEdit>

class QMenu;
class QToolButton;

// The search field itself: a magnifier button at the left (opening a menu when one is
// set), a clear button at the right while there is text, and a grey prompt while the
// field is empty and not being edited. Keys never reach the parents.
class SearchEdit_win : public QLineEdit
{
    Q_OBJECT

public:
    SearchEdit_win(QWidget *parent, const QString &prompt);

    void setMenu(QMenu *menu);
    bool isPromptShown() const { return m_promptShown; }
    QString promptText() const { return m_promptText; }
    QToolButton *menuButton() const { return m_menuButton; }
    QToolButton *clearButton() const { return m_clearButton; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void showPrompt(bool shown);
    void setPromptText(const QString &text);
    void clearRequested();
    void updateCloseButton(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_promptShown = false;
    QString m_promptText;
    QSize m_iconSize{22, 23};
    QToolButton *m_menuButton;
    QToolButton *m_clearButton;
};

#endif // SEARCHEDIT_WIN_H
