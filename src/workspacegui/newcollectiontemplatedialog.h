#ifndef NEWCOLLECTIONTEMPLATEDIALOG_H
#define NEWCOLLECTIONTEMPLATEDIALOG_H

#include "ui_newcollectiontemplatedialog.h"

#include <QDialog>
#include <QModelIndex>

class CollectionTemplateModel;
class NewCollectionItemDelegate;
class QAbstractButton;
class QButtonGroup;
class QItemSelection;
class QSizeGrip;

// The first window of a new collection: one of the installed templates, or a collection of
// one's own defined by its name on the second page. Read through the accessors once
// exec() has accepted.
class NewCollectionTemplateDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewCollectionTemplateDialog(QWidget *parent = nullptr);

    bool isCustomTemplateSelected() const;
    QString customCollectionName() const;
    QString selectedTemplatePath() const;
    QString selectedTemplateImage() const;
    // The translated title (the folder's base name without one) and description; always true.
    static bool templateTexts(const QString &folderPath, QString *title, QString *description);

    CollectionTemplateModel *templateModel() const { return m_templateModel; }
    Ui_NewCollectionTemplateDialog ui;

public slots:
    void doCheck(bool focusOnError = false);
    void selectionChanged();
    void on_bgButtons_buttonClicked(QAbstractButton *button);
    void on_lvTemplates_doubleClicked(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QModelIndex firstSelected() const;
    void placeSizeGrip();

    QButtonGroup *m_buttons = nullptr;
    CollectionTemplateModel *m_templateModel = nullptr;
    NewCollectionItemDelegate *m_itemDelegate = nullptr;
    QSizeGrip *m_sizeGrip = nullptr;
};

#endif // NEWCOLLECTIONTEMPLATEDIALOG_H
