#ifndef MULTILINEEDITDIALOG_H
#define MULTILINEEDITDIALOG_H

#include <QDialog>
#include <QStringList>
#include <memory>

class OpenCollectionInterface;

namespace Ui
{
class MultilineEditDialog;
}

// The values of a multi-valued field in a window of their own; run with exec(), the value
// read when it was accepted. The caller sets the title.
class MultilineEditDialog : public QDialog
{
    Q_OBJECT
public:
    MultilineEditDialog(QWidget *parent, const QString &stored, OpenCollectionInterface *proxy,
                        const QStringList &sources);
    ~MultilineEditDialog() override;

    QString value() const;
    Ui::MultilineEditDialog *form() const { return m_form.get(); }

private:
    std::unique_ptr<Ui::MultilineEditDialog> m_form;
};

#endif // MULTILINEEDITDIALOG_H
