#ifndef WELCOMEWIDGETDELEGATE_H
#define WELCOMEWIDGETDELEGATE_H

#include <QStyledItemDelegate>

// Paints a collection of the start page as a 60-pixel entry: a gradient box (yellow to
// orange when selected), the picture at 20 pixels from the left, the name and "Created on"
// line beside it. The model's font, alignment and colour roles have no effect.
class WelcomeWidgetDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit WelcomeWidgetDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The entry's two lines: the name, then "Created on" and the creation date in the
    // default locale's short form (the current time when the entry has no date).
    static QString entryText(const QModelIndex &index);
};

#endif // WELCOMEWIDGETDELEGATE_H
