/*
 * Offers a fixed list of group records to a QML scene, which reads pictures and captions by index.
 * Choosing a record, from the QML or with Return, ends in onFlickerDoubleClick, which selects it
 * in the current panel's collection widget and closes the window. The list never changes after
 * construction, so an index keeps its meaning, though the record's row may go meanwhile.
 */
#include "groupedviewfullwidget.h"

#include "collectionwidget.h"
#include "customqdeclarativeview2.h"
#include "debuglog.h"
#include "viewcontrollerinterface.h"
#include "viewpanelcontext.h"
#include "viewpanelhostinterface.h"
#include "viewpanelinterface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QTimer>

GroupedViewFullWidget::GroupedViewFullWidget(QWidget *openedFrom, ViewControllerInterface *guiProxy,
                                             const QList<GroupedViewItem> &items, const QString &groupTitle)
    : FullScreenQML(openedFrom), m_items(items), m_guiProxy(guiProxy)
{
    // Counts the whole list: 12000 items give "12000 element(s)", although itemCount stops at
    // 10000.
    QString title;
    if (!groupTitle.isEmpty())
        title = tr("Group : %1").arg(groupTitle) + QStringLiteral(" - ");
    title += tr("%1 element(s)").arg(items.size());
    setWindowTitle(title);
    // Loaded once the window is shown and sized.
    QTimer::singleShot(0, this, &GroupedViewFullWidget::loadQML);
}

void GroupedViewFullWidget::loadQML()
{
    view()->setSource(QUrl(QStringLiteral("qrc:/qml/GroupedViewExplorer.qml")));
}

void GroupedViewFullWidget::onFlickerDoubleClick(int index)
{
    // The persistent index turns invalid once its row is removed; then, as with the -1 of no
    // current item, nothing is selected and the window just closes.
    if (index >= 0 && index < m_items.size() && m_items.at(index).index.isValid() && m_guiProxy) {
        auto *panel = dynamic_cast<ViewPanelHostInterface *>(m_guiProxy->currentViewPanel());
        CollectionWidget *collection = panel ? panel->context()->collectionWidget : nullptr;
        if (collection) {
            const QPersistentModelIndex record = m_items.at(index).index;
            collection->setSelection({record}, record, QAbstractItemView::EnsureVisible);
            m_guiProxy->showCurrentRecordSelection();
        }
    }
    closeWindow();
}

int GroupedViewFullWidget::itemCount() const
{
    return qMin(m_items.size(), maxItems);
}

QString GroupedViewFullWidget::imageOfItem(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).imageUrl : QString();
}

QString GroupedViewFullWidget::descriptionOfItem(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).description : QString();
}

int GroupedViewFullWidget::currentItemIndex() const
{
    QVariant result;
    // Without a root or a function to call, the result stays invalid and -1 is returned.
    if (QQuickItem *root = view()->rootObject())
        QMetaObject::invokeMethod(root, "currentItemIndex", Qt::DirectConnection, Q_RETURN_ARG(QVariant, result));
    return result.isValid() ? result.toInt() : -1;
}

void GroupedViewFullWidget::keyPressEvent(QKeyEvent *event)
{
    FullScreenQML::keyPressEvent(event);
    if (event->key() == Qt::Key_Return) {
        const int current = currentItemIndex();
        qCDebug(tarviskDiagnostics) << "GroupedViewFullWidget: current item" << current;
        onFlickerDoubleClick(current);
    }
}

void GroupedViewFullWidget::mousePressEvent(QMouseEvent *event)
{
    FullScreenQML::mousePressEvent(event);
    // buttons() holds every button down, so another button pressed while the left is held closes
    // too.
    if (event->buttons() & Qt::LeftButton)
        close();
}
