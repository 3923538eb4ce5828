#ifndef SEARCHEDIT_H
#define SEARCHEDIT_H

#include <QMenu>
#include <QPointer>
#include <QWidget>

class QAction;
class BarcodeFieldFilter;
class SearchEdit_win;

// The search field the program creates: a thin wrapper around SearchEdit_win that relays
// its signals and those of the magnifier's menu.
class SearchEdit : public QWidget
{
    Q_OBJECT

public:
    explicit SearchEdit(QWidget *parent = nullptr, const QString &prompt = QString());

    // Tints the field, as while a search is running.
    void setBaseColor(const QColor &colour);
    void setMenu(QMenu *menu);
    QMenu *menu() const { return m_menu; }
    QString text() const;
    void clear();
    SearchEdit_win *edit() const { return m_edit; }
    // Codes a keyboard-wedge scanner types are told by barcodeDetected and never become text.
    void setBarcodeRecognition(bool enabled);
    bool hasBarcodeRecognition() const { return m_barcodeFilter; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void triggered(QAction *action);
    void textChanged(const QString &text);
    void textEdited(const QString &text);
    void returnPressed();
    void barcodeDetected(const QString &code);

public slots:
    void setText(const QString &text);

private:
    SearchEdit_win *m_edit;
    QPointer<QMenu> m_menu;
    BarcodeFieldFilter *m_barcodeFilter = nullptr;
};

#endif // SEARCHEDIT_H
