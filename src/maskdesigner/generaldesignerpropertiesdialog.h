#ifndef GENERALDESIGNERPROPERTIESDIALOG_H
#define GENERALDESIGNERPROPERTIESDIALOG_H

#include <QDialog>

class DBData;
class RecordControllerInterface;
class Ui_GeneralDesignerPropertiesDialog;

// "Collection General Properties": the most records a view query of the collection returns
// ("sql_request_limit" of its database settings, -1 for no limit). OK writes the setting and
// has the views query again; Close asks first when something was changed.
//
// A stored limit outside the spin box's range shows as the nearest value it offers, but only a
// value the user sets replaces it: OK after merely looking keeps the stored limit.
class GeneralDesignerPropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    GeneralDesignerPropertiesDialog(RecordControllerInterface *proxy, QWidget *parent);
    ~GeneralDesignerPropertiesDialog() override;

    void load();
    // Writes the limit and sends a fresh view request; with ask, and when the dialog was
    // changed, only after the user said yes (a no forgets the changes).
    void save(bool ask);
    bool isModified() const { return m_modified; }

public slots:
    void guiModified();
    void accept() override;
    void reject() override;

private:
    DBData *database() const;

    Ui_GeneralDesignerPropertiesDialog *m_ui;
    RecordControllerInterface *m_proxy;
    bool m_modified = false;
    // The stored limit the spin box cannot show, until the user sets one; -1 when there is none.
    int m_unshownLimit = -1;
};

#endif // GENERALDESIGNERPROPERTIESDIALOG_H
