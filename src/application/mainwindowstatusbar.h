#ifndef MAINWINDOWSTATUSBAR_H
#define MAINWINDOWSTATUSBAR_H

#include "mainwindowstatusbarinterface.h"

#include <QPixmap>
#include <QStatusBar>

class StatusBarLabel;

// The strip along the bottom of the main window: how many records the view holds, how many are
// selected and by which columns it is sorted. It shows what it is told and reads no model.
class MainWindowStatusBar : public QStatusBar, public MainWindowStatusBarInterface
{
    Q_OBJECT
public:
    explicit MainWindowStatusBar(QWidget *parent = nullptr);

    void setItemsInformation(int selectedCount, int totalCount, const QStringList &sortColumnTitles) override;
    void clear() override;

    // The line shown; for tests and accessibility.
    QString itemsText() const;
    StatusBarLabel *itemsLabel() const { return m_itemsLabel; }

    QPixmap backgroundPixmap() const;
    static QString backgroundPath();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void composeItemsText();

    StatusBarLabel *m_itemsLabel = nullptr;
    // What the line tells, kept so that it is written again in a new interface language.
    bool m_hasItems = false;
    int m_selectedCount = 0;
    int m_totalCount = 0;
    QStringList m_sortColumnTitles;
};

#endif // MAINWINDOWSTATUSBAR_H
