#include "uitopicchooser.h"

UITopicChooser::UITopicChooser(const QMap<QString, QUrl> &links, const QString &keyword, QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    ui.lInformations->setText(
        tr("Choose a topic for %1").arg(QStringLiteral("<b>%1</b>:").arg(keyword.toHtmlEscaped())));
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        auto *item = new QListWidgetItem(it.key(), ui.lwTopics);
        item->setData(Qt::UserRole, it.value());
    }
    if (ui.lwTopics->count() > 0)
        ui.lwTopics->setCurrentRow(0);
}

QUrl UITopicChooser::link() const
{
    const QList<QListWidgetItem *> selected = ui.lwTopics->selectedItems();
    QListWidgetItem *item = selected.isEmpty() ? ui.lwTopics->currentItem() : selected.first();
    return item ? item->data(Qt::UserRole).toUrl() : QUrl();
}

void UITopicChooser::on_lwTopics_itemDoubleClicked(QListWidgetItem *item)
{
    Q_UNUSED(item)
    accept();
}
