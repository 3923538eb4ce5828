#ifndef GENERICITEMDIALOG_H
#define GENERICITEMDIALOG_H

#include <QDialog>
#include <QString>

class GUI_element;
class PanelControllerInterface;

// Base of the settings dialogs of panel items. A dialog never changes the element it is
// opened on: it edits a copy and, on OK, hands back the copy's dump through the caller's
// string. It deletes itself once closed.
class GenericItemDialog : public QDialog
{
    Q_OBJECT
public:
    GenericItemDialog(QWidget *parent, PanelControllerInterface *proxy);

    // The dialog of the element's kind, its result going to *dump; null for a kind without one.
    static GenericItemDialog *createDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_element *element,
                                           QString *dump);
    void setDump(const QString &xml);

protected:
    PanelControllerInterface *proxy() const { return m_proxy; }
    // "Settings of '<kind>'".
    static QString titleFor(const QString &kindName);
    // The name as stored: blanks at the ends gone, runs of blanks single.
    static QString cleanName(const QString &text);

private:
    PanelControllerInterface *m_proxy;
    QString *m_result = nullptr;
};

#endif // GENERICITEMDIALOG_H
