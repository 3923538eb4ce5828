#include "mainwindowstatusbar.h"

#include "statusbarlabel.h"

#include <QEvent>
#include <QPainter>
#include <QPixmapCache>

MainWindowStatusBar::MainWindowStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setStyleSheet(QStringLiteral("* {\tfont-size: 11px;}QStatusBar::item {\tborder: 0px;}"));
    m_itemsLabel = new StatusBarLabel(this);
    m_itemsLabel->setContentsMargins(20, 0, 0, 0);
    addPermanentWidget(m_itemsLabel, 255);
}

QString MainWindowStatusBar::backgroundPath()
{
    return QStringLiteral(":/mainwindow/statusbar-background-win.png");
}

void MainWindowStatusBar::setItemsInformation(int selectedCount, int totalCount, const QStringList &sortColumnTitles)
{
    m_hasItems = true;
    m_selectedCount = selectedCount;
    m_totalCount = totalCount;
    m_sortColumnTitles = sortColumnTitles;
    composeItemsText();
}

void MainWindowStatusBar::composeItemsText()
{
    QString line = m_selectedCount < 1 ? tr("%1 element(s)").arg(m_totalCount)
                                       : tr("%1 / %2 element(s)").arg(m_selectedCount).arg(m_totalCount);
    if (!m_sortColumnTitles.isEmpty())
        line += QLatin1Char(' ') + tr("sorted by") + QLatin1Char(' ') + m_sortColumnTitles.join(QStringLiteral(" / "));
    m_itemsLabel->setText(line);
}

void MainWindowStatusBar::clear()
{
    m_hasItems = false;
    m_sortColumnTitles.clear();
    m_itemsLabel->clear();
}

void MainWindowStatusBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_hasItems)
        composeItemsText();
    QStatusBar::changeEvent(event);
}

QString MainWindowStatusBar::itemsText() const
{
    return m_itemsLabel->text();
}

QPixmap MainWindowStatusBar::backgroundPixmap() const
{
    const QString path = backgroundPath();
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    if (!pixmap.load(path)) {
        qWarning("%s Can't load pixmap \"%s\"", Q_FUNC_INFO, qPrintable(path));
        return QPixmap();
    }
    if (!QPixmapCache::insert(path, pixmap))
        qWarning("%s Can't cache pixmap \"%s\"", Q_FUNC_INFO, qPrintable(path));
    return pixmap;
}

QSize MainWindowStatusBar::sizeHint() const
{
    return QSize(-1, backgroundPixmap().height());
}

void MainWindowStatusBar::paintEvent(QPaintEvent *)
{
    QPixmap background = backgroundPixmap();
    // The main window's layout makes the bar a few pixels taller than its image (size grip,
    // margins): stretch the gradient to the height instead of starting it again at the bottom.
    if (!background.isNull() && background.height() != height())
        background = background.scaled(background.width(), height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), background, QPoint(0, 0));
}
