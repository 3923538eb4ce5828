#ifndef NEWMASKDIALOG_H
#define NEWMASKDIALOG_H

#include <QDialog>
#include <QString>

#include <memory>

class OpenCollectionInterface;

namespace Ui
{
class NewMaskDialog;
}

// Asks the title of a new, duplicated or renamed mask. OK closes the dialog only when the
// trimmed title has minimumNameLength() characters or more and, when uniqueness is checked (new
// and duplicated masks, whose table name comes from the title), its table name
// (DBFactory::normalizeSqlName) is none of the loaded masks' (letter case ignored). Each refusal
// is told and gives the title field the focus again.
class NewMaskDialog : public QDialog
{
    Q_OBJECT

public:
    // The initial text is shown simplified. With templates offered, the template choice lists
    // "Blank mask" and the installed templates' masks; without, it is hidden with its label.
    NewMaskDialog(QWidget *parent, bool checkUnique, const QString &initialText, OpenCollectionInterface *proxy,
                  bool offerTemplates);
    ~NewMaskDialog() override;

    static int minimumNameLength();

    // The title as OK last read it, trimmed; inner spaces stay as typed.
    QString maskName() const { return m_maskName; }
    // The chosen template's mask file; empty when no template choice was offered.
    QString maskTemplate() const { return m_maskTemplate; }

public slots:
    void accept() override;

private:
    // Why maskName() can't be taken; empty when it can.
    QString refusal() const;

    bool m_checkUnique = false;
    bool m_offerTemplates = false;
    QString m_maskName;
    QString m_maskTemplate;
    OpenCollectionInterface *m_proxy = nullptr;
    std::unique_ptr<Ui::NewMaskDialog> m_ui;
};

#endif // NEWMASKDIALOG_H
