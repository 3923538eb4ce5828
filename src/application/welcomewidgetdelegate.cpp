#include "welcomewidgetdelegate.h"

#include "dateformatutil.h"

#include <QDateTime>
#include <QIcon>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>

WelcomeWidgetDelegate::WelcomeWidgetDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QSize WelcomeWidgetDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(-1, 60);
}

QString WelcomeWidgetDelegate::entryText(const QModelIndex &index)
{
    // Read through its ISO text, as the collection's root record writes it.
    QDateTime created = QDateTime::fromString(index.data(Qt::UserRole).toString(), Qt::ISODate);
    if (created.isNull())
        created = QDateTime::currentDateTime();
    const QString date = QLocale().toString(created, DateFormatUtil::localeShortDateTimeFormat());
    return QStringLiteral("%1\n%2").arg(index.data(Qt::DisplayRole).toString(), tr("Created on : %1").arg(date));
}

void WelcomeWidgetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    const QPoint centre((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor top = selected ? QColor(0xff, 0xcb, 0x55) : QColor(0xff, 0xff, 0xff);
    const QColor bottom = selected ? QColor(0xe8, 0x76, 0x29) : QColor(0xe7, 0xe7, 0xe7);
    const QColor text = selected ? QColor(0xff, 0xff, 0xff) : QColor(0x00, 0x00, 0x00);

    QRect box(QPoint(r.left() - 1, r.top() + 16), QPoint(r.right() + 1, r.bottom() - 6));
    box.moveCenter(centre);
    painter->save();
    painter->setPen(QPen(QColor(0, 0, 0, 200), 0.4));
    QLinearGradient gradient(box.center().x(), box.top() + 5, box.center().x(), box.bottom() - 5);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter->setBrush(gradient);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRect(box, Qt::ReplaceClip);
    painter->drawRect(box);
    painter->restore();

    QRect thumbnail(QPoint(0, 0), option.decorationSize);
    thumbnail.moveCenter(centre);
    thumbnail.moveLeft(r.left() + 20);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    painter->save();
    icon.paint(painter, thumbnail, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter->restore();

    const QString lines = entryText(index);
    painter->save();
    painter->setPen(text);
    painter->drawText(QRect(QPoint(r.left() + 90, r.top()), QPoint(r.right(), r.bottom())),
                      Qt::AlignLeft | Qt::AlignVCenter, lines);
    painter->restore();
}
