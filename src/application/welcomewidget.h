#ifndef WELCOMEWIDGET_H
#define WELCOMEWIDGET_H

#include "transparentdialog.h"

#include <QDateTime>
#include <QModelIndex>
#include <QString>

#include <functional>

class CollectionModel;
class CollectionSpace;
class MainWindowInterface;
class QKeyEvent;

namespace Ui
{
class WelcomeWidget;
}

// The start page: the collections of the spaces folder, each with its picture and creation
// date, and the commands to create, open, rename and delete one. Accepted when the user
// opened a collection (selectedCollection() names its folder), rejected when closed.
// Renaming or deleting the open collection closes it first through the main window; a
// renamed open collection is opened again under its new name. A name becomes a folder only
// when it is a plain name of the spaces folder itself.
class WelcomeWidget : public TransparentDialog
{
    Q_OBJECT
public:
    // The main window defaults to the parent, when the parent is one.
    WelcomeWidget(QWidget *parent, const QString &currentCollection, CollectionSpace *space,
                  MainWindowInterface *mainWindow = nullptr);
    ~WelcomeWidget() override;

    QString selectedCollection() const { return m_selectedCollection; }
    // 0 without collections (the narrow page), 1 with the list.
    void setMode(int mode);
    int mode() const { return m_mode; }

    Ui::WelcomeWidget *form() const { return m_ui; }
    CollectionModel *collectionModel() const { return m_model; }
    // The clock of the removed folders' names; the current time unless set.
    void setClock(const std::function<QDateTime()> &clock) { m_clock = clock; }

    static QString labelStyleSheet();
    static QString buttonStyleSheet();

public slots:
    void renameSelectedCollection();
    void on_listCollection_doubleClicked(const QModelIndex &index);
    void on_listCollection_customContextMenuRequested(const QPoint &point);
    void on_sbClose_clicked();
    void on_sbNew_clicked();
    void on_sbOpen_clicked();
    void on_sbDelete_clicked();
    void updateCollections(const QString &name = QString());

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString selectedName() const;
    // The folder of a listed name inside the spaces folder, or empty when the name could
    // lead anywhere else.
    QString checkedFolder(const QString &name) const;
    QPixmap collectionPicture(const QString &folder) const;

    Ui::WelcomeWidget *m_ui = nullptr;
    CollectionSpace *m_space = nullptr;
    MainWindowInterface *m_mainWindow = nullptr;
    QString m_selectedCollection;
    CollectionModel *m_model = nullptr;
    QString m_spacesFolder;
    int m_mode = -1;
    std::function<QDateTime()> m_clock;
};

#endif // WELCOMEWIDGET_H
