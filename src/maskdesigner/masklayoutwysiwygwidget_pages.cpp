// The designer's pages: one tab each with its view and scene, added, renamed, moved and
// closed, sized to the mask and its items, and painted with the mask's background.
#include "masklayoutwysiwygwidget.h"

#include "debuglog.h"
#include "ui_masklayoutwysiwygwidget.h"

#include "dialogseam.h"
#include "masklayoutdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygtabbar.h"
#include "masklayoutwysiwygview.h"
#include "opencollectioninterface.h"
#include "systemutil.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

int MaskLayoutWysiwygWidget::currentPageIndex() const
{
    return m_ui->tabWidget->currentIndex();
}

void MaskLayoutWysiwygWidget::setCurrentPageIndex(int index)
{
    m_ui->tabWidget->setCurrentIndex(index);
}

int MaskLayoutWysiwygWidget::pageCount() const
{
    return m_ui->tabWidget->count();
}

MaskLayoutWysiwygView *MaskLayoutWysiwygWidget::currentPageView() const
{
    return pageView(currentPageIndex());
}

MaskLayoutWysiwygView *MaskLayoutWysiwygWidget::pageView(int index) const
{
    QWidget *page = index >= 0 ? m_ui->tabWidget->widget(index) : nullptr;
    return page ? page->findChild<MaskLayoutWysiwygView *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void MaskLayoutWysiwygWidget::hideInspectors()
{
    for (int i = 0; i < pageCount(); ++i) {
        if (MaskLayoutWysiwygView *view = pageView(i))
            view->hideInspector();
    }
}

void MaskLayoutWysiwygWidget::clearPages()
{
    QTabWidget *tabs = m_ui->tabWidget;
    while (tabs->count() > 0) {
        QWidget *page = tabs->widget(0);
        tabs->removeTab(0);
        delete page;
    }
}

void MaskLayoutWysiwygWidget::addNewTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(15, 15, 0, 0);
    row->addWidget(new QLabel(tr("Tab label"), page));
    row->addSpacing(5);
    auto *edit = new QLineEdit(page);
    edit->setObjectName(QStringLiteral("tab_label"));
    edit->setMaximumWidth(150);
    row->addWidget(edit);
    row->addStretch();
    layout->addLayout(row);
    auto *view = new MaskLayoutWysiwygView(page);
    view->setFrameStyle(0);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(view);
    connect(edit, &QLineEdit::textChanged, this, &MaskLayoutWysiwygWidget::onTabLabelChanged);

    const int index = m_ui->tabWidget->addTab(page, QString());
    view->setDesigner(this);
    view->initializeScene(m_ui->widget_inspector);
    view->initializeWysiwygView();
    MaskLayoutWysiwygScene *scene = view->maskScene();
    scene->setUndoStack(&m_undoStack);
    connect(scene, &MaskLayoutWysiwygScene::fieldDropped, this,
            qOverload<const QString &, const QPointF &>(&MaskLayoutWysiwygWidget::onFieldDropped));
    // Direct: the window still finds the component that leaves.
    connect(scene, &MaskLayoutWysiwygScene::fieldRemovedFromWysiwygArea, this,
            &MaskLayoutWysiwygWidget::onFieldRemovedFromWysiwygArea, Qt::DirectConnection);
    connect(scene, qOverload<const QList<WysiwygComponent *> &, bool>(&WysiwygScene::selectionChanged), this,
            &MaskLayoutWysiwygWidget::onWysiwygSelectionChanged);
    connect(scene, &MaskLayoutWysiwygScene::operationUndoRedoFinished, this,
            &MaskLayoutWysiwygWidget::onOperationUndoRedoFinished);

    // The history never reaches across a new page: its commands name the pages as they were.
    scene->clearScene();
    m_undoStack.clear();
    scene->refreshUndoRedoActionTexts();

    const QVector<GuiLocalizedSring> &labels = m_workingMask->pageLabels();
    QString name = index < labels.size() ? labels.at(index).displayText() : QString();
    if (name.isEmpty())
        name = m_workingMask->pageName(index);
    {
        const QSignalBlocker blocker(edit);
        edit->setText(name);
    }
    m_ui->tabWidget->setTabText(index, name);

    updatePageBackground(view);
    if (!m_loading)
        updateAllPagesSize();
}

void MaskLayoutWysiwygWidget::onTabLabelChanged(const QString &text)
{
    // The page of the edit that changed; the current one for a direct call.
    int index = currentPageIndex();
    if (auto *edit = qobject_cast<QWidget *>(sender())) {
        const int owner = m_ui->tabWidget->indexOf(edit->parentWidget());
        if (owner >= 0)
            index = owner;
    }
    if (pageView(index))
        m_ui->tabWidget->setTabText(index, text.simplified());
    setModified(true);
}

void MaskLayoutWysiwygWidget::onTabMoved(int from, int to)
{
    qCDebug(tarviskDiagnostics) << "tab " << from << " " << to << " changed";
    setModified(true);
}

void MaskLayoutWysiwygWidget::onTabCloseRequested(int index)
{
    MaskLayoutWysiwygView *view = pageView(index);
    const int components = view ? view->maskScene()->components().size() : 0;
    if (components > 0) {
        DialogSeam::information(this, QString(),
                                tr("Vous ne pouvez pas effacer l'onglet, celui ci contient des elements"));
        return;
    }
    if (pageCount() <= 1) {
        DialogSeam::information(this, QString(), tr("Operation impossible !"));
        return;
    }
    QWidget *page = m_ui->tabWidget->widget(index);
    m_ui->tabWidget->removeTab(index);
    delete page;
    QVector<GuiLocalizedSring> &labels = m_workingMask->pageLabels();
    if (index < labels.size())
        labels.remove(index);
    // The history may hold commands of the page that went: it goes with it, as a new page takes it.
    m_undoStack.clear();
    qCDebug(tarviskDiagnostics) << "onTabCloseRequested " << index;
    setModified(true);
}

void MaskLayoutWysiwygWidget::updateAllPagesSize()
{
    updatePagesSize(m_workingMask->size().width(), m_workingMask->size().height());
}

void MaskLayoutWysiwygWidget::updatePagesSize(int width, int height)
{
    QRectF components;
    for (int i = 0; i < pageCount(); ++i) {
        MaskLayoutWysiwygView *view = pageView(i);
        const QRectF bounds = view ? view->maskScene()->componentsBoundingRect() : QRectF();
        if (bounds.isEmpty())
            continue;
        components = components.isNull() ? bounds : components.united(bounds);
    }
    if (width == -1)
        width = 10;
    if (height == -1)
        height = 10;
    QRectF area(0, 0, width, height);
    if (!components.isNull())
        area = area.united(components);
    const QSize size(qRound(area.width()), qRound(area.height()));
    for (int i = 0; i < pageCount(); ++i) {
        if (MaskLayoutWysiwygView *view = pageView(i))
            view->maskScene()->setDesignSize(size);
    }
}

void MaskLayoutWysiwygWidget::updatePageBackground(MaskLayoutWysiwygView *view)
{
    if (!view)
        return;
    const MaskLayoutTheme &theme = m_workingMask->theme();
    const QString path =
        m_collection && !theme.bg_image.isEmpty() ? m_collection->resolveImagePath(theme.bg_image) : QString();
    // A picture from the collection's folders or the library: a header past the bound is
    // refused before anything is decoded, and the page keeps its gradient or white.
    const QPixmap picture = path.isEmpty() ? QPixmap() : QPixmap::fromImage(SystemUtil::readImage(path));
    QBrush brush;
    if (theme.bg_gradient.isValid())
        theme.bg_gradient.brush(QSizeF(m_workingMask->size()), 100, &brush);
    if (!picture.isNull())
        brush.setTexture(picture);
    // Neither: the page stays as white as a scene starts.
    if (brush.style() == Qt::NoBrush)
        brush = QBrush(Qt::white);
    view->maskScene()->setBackgroundBrush(brush);
}

void MaskLayoutWysiwygWidget::updateBgScene()
{
    for (int i = 0; i < pageCount(); ++i)
        updatePageBackground(pageView(i));
}
