#ifndef UITOPICCHOOSER_H
#define UITOPICCHOOSER_H

#include "ui_uitopicchooser.h"

#include <QDialog>
#include <QMap>
#include <QUrl>

// Lets the user pick one page when an index keyword leads to several: the titles in the
// map's order, the first one current.
class UITopicChooser : public QDialog
{
    Q_OBJECT
public:
    UITopicChooser(const QMap<QString, QUrl> &links, const QString &keyword, QWidget *parent = nullptr);

    // The selected topic's address; with the selection cleared, the current topic's.
    QUrl link() const;

private slots:
    void on_lwTopics_itemDoubleClicked(QListWidgetItem *item);

private:
    Ui_UITopicChooser ui;
};

#endif // UITOPICCHOOSER_H
