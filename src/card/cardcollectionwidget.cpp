#include "cardcollectionwidget.h"

#include "cardcollectiontoolbar.h"
#include "cardcontrollerinterface.h"
#include "cardfacetabwidget.h"
#include "commonfieldwidget.h"
#include "dbfactory.h"
#include "dialogseam.h"
#include "generalutil.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"
#include "masklayoutitemwidget.h"
#include "systemutil.h"
#include "tarvisktitlebar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

bool CardCollectionWidget::s_firstShowDone = false;
QPoint CardCollectionWidget::s_lastPlace;

namespace
{

constexpr int fadeDuration = 200;

} // namespace

CardCollectionWidget::CardCollectionWidget(QWidget *host, CardControllerInterface *guiProxy)
    : QWidget(host, Qt::Tool | Qt::FramelessWindowHint), m_host(host), m_guiProxy(guiProxy)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QFont cardFont = font();
    cardFont.setPixelSize(11);
    setFont(cardFont);

    m_pages = new QStackedWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // The window is the card itself: a margin would show as a transparent frame.
    layout->setContentsMargins(0, 0, 0, 0);
    setWindowIcon(QIcon());

    m_titleBar = new TarviskTitleBar(this, TarviskDraggableBar::DarkTitleBar);
    m_titleBar->setTranslucentWindow(false);
    m_titleBar->setUseEffect(false);
    m_titleBar->setButtons(1);
    m_titleBar->setWindow(this);

    m_toolbar = new CardCollectionToolbar(this);
    m_faceTabs = new CardFaceTabWidget(this);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_faceTabs);
    layout->addWidget(m_pages);
    layout->addWidget(m_toolbar);
    m_pages->show();
    m_toolbar->show();

    setEditMode(false);
    QWidget::setVisible(false);

    // No Qt parent: the destructor deletes it.
    m_fadeAnimation = new QPropertyAnimation(this, "windowOpacity", nullptr);
    connect(m_fadeAnimation.data(), &QPropertyAnimation::finished, this, &CardCollectionWidget::onFinishFaddingClose);

    m_context.widget = this;
    setFocusPolicy(Qt::StrongFocus);
}

CardCollectionWidget::~CardCollectionWidget()
{
    delete m_fadeAnimation.data();
}

QString CardCollectionWidget::defaultPageName(int index) const
{
    MaskLayoutFactory *masks = m_guiProxy ? m_guiProxy->maskFactory() : nullptr;
    if (MaskLayoutData *mask = masks ? masks->mask(m_lastMaskName) : nullptr)
        return mask->pageName(index);
    return MaskLayoutData().pageName(index);
}

void CardCollectionWidget::hideCard()
{
    setVisible(false);
}

void CardCollectionWidget::buildCard(const DBRecordSnapshot &record)
{
    MaskLayoutFactory *masks = m_guiProxy ? m_guiProxy->maskFactory() : nullptr;
    MaskLayoutData *mask = masks ? masks->mask(record.tableName()) : nullptr;
    if (!mask)
        return;
    setWindowTitle(mask->title(true));
    m_context.theme.copyFrom(&mask->theme());

    m_pageTitles.clear();
    m_fields.clear();
    while (m_pages->count() > 0) {
        QWidget *page = m_pages->widget(0);
        m_pages->removeWidget(page);
        delete page;
    }

    // Pages come from the items, not from the mask's page count.
    m_pageCount = 0;
    const QList<MaskLayoutItemData *> items = mask->items();
    for (int k = 0; k < items.size(); ++k) {
        items.at(k)->setOrderIndex(k);
        if (items.at(k)->placement() >= 0)
            m_pageCount = qMax(m_pageCount, items.at(k)->placement() + 1);
    }

    const MaskLayoutTheme &theme = m_context.theme;
    for (int i = 0; i < m_pageCount; ++i) {
        auto *page = new QWidget(this);
        page->setAutoFillBackground(true);
        QBrush brush;
        if (theme.bg_gradient.isValid())
            theme.bg_gradient.brush(QSizeF(mask->size()), 100, &brush);
        // Only pictures the program carries: references into the collection's folders are
        // resolved by the collection space, which the controller does not hand out yet.
        if (theme.bg_image.startsWith(QLatin1Char(':'))) {
            const QPixmap picture = QPixmap::fromImage(SystemUtil::readImage(theme.bg_image));
            if (!picture.isNull())
                brush.setTexture(picture);
        }
        QPalette palette = page->palette();
        palette.setBrush(QPalette::All, QPalette::Window, brush);
        page->setPalette(palette);
        page->show();
        m_pages->addWidget(page);
        QVector<GuiLocalizedSring> &labels = mask->pageLabels();
        m_pageTitles.append(i < labels.size() ? labels[i].displayText() : QString());
    }

    QList<MaskLayoutItemData *> byZ = items;
    std::stable_sort(byZ.begin(), byZ.end(), [](const MaskLayoutItemData *a, const MaskLayoutItemData *b) {
        return a->geometry().z < b->geometry().z;
    });
    OpenCollectionInterface *collection = m_guiProxy ? m_guiProxy->openCollection() : nullptr;
    for (MaskLayoutItemData *item : qAsConst(byZ)) {
        if (!item->isPlaced())
            continue;
        MaskLayoutItemWidget *widget = item->createWidget(m_pages->widget(item->placement()), collection, this);
        if (!widget)
            continue;
        if (auto *field = qobject_cast<CommonFieldWidget *>(widget)) {
            auto *copy = qobject_cast<MaskLayoutItemData *>(item->clone());
            if (copy)
                copy->setOrderIndex(item->orderIndex());
            field->setItemData(copy);
            field->setCard(this);
            field->initialize();
            field->setEditMode(m_editMode);
            connect(field, &CommonFieldWidget::sig_editModeRequired, this,
                    static_cast<void (CardCollectionWidget::*)()>(&CardCollectionWidget::setEditMode));
            connect(field, &CommonFieldWidget::modified, this,
                    static_cast<void (CardCollectionWidget::*)()>(&CardCollectionWidget::setModified));
            m_fields.append(field);
        }
        widget->show();
        widget->applyRendererContext();
    }

    std::stable_sort(m_fields.begin(), m_fields.end(), [](CommonFieldWidget *a, CommonFieldWidget *b) {
        const int left = a->itemData() ? a->itemData()->orderIndex() : -1;
        const int right = b->itemData() ? b->itemData()->orderIndex() : -1;
        return left < right;
    });
    QWidget *previous = nullptr;
    for (CommonFieldWidget *field : qAsConst(m_fields)) {
        QWidget *editor = field->editorWidget();
        if (!editor)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, editor);
        previous = editor;
    }
    fitToPage(mask->size());
}

void CardCollectionWidget::loadRecord(const DBRecordSnapshot &record)
{
    MaskLayoutFactory *masks = m_guiProxy ? m_guiProxy->maskFactory() : nullptr;
    if (!masks || !masks->mask(record.tableName()))
        return;
    if (record.tableName() != m_lastMaskName) {
        m_lastMaskName = record.tableName();
        buildCard(record);
    }
    m_faceTabs->updateTabs();
    m_loading = true;
    for (int i = 0; i < m_pages->count(); ++i) {
        for (CommonFieldWidget *field : m_pages->widget(i)->findChildren<CommonFieldWidget *>()) {
            field->loadValue(record);
            field->applyRendererContext();
            field->update();
        }
    }
    m_loading = false;
    refreshControls();
    if (m_pages->currentIndex() >= m_pageCount || m_pages->currentIndex() < 0)
        showFace(0);
    setVisible(true);
}

void CardCollectionWidget::showCard(const DBRecordSnapshot &record)
{
    bool stop = false;
    confirmSave(&stop);
    if (stop)
        return;
    setModified(false);
    DBFactory *factory = m_guiProxy ? m_guiProxy->dbFactory() : nullptr;
    if (!factory)
        return;
    QVector<DBRecordSnapshot> records{record};
    // The row read now is the one shown: values the caller carried would hide a row
    // that no longer exists.
    records.first().record().clear();
    factory->loadRecords(records);
    const DBRecordSnapshot &loaded = records.first();
    if (loaded.record().isEmpty() || loaded.value(QStringLiteral("id")).toLongLong() != loaded.id()) {
        // A blank card would write its empty fields over the record at the next save.
        showError(tr("The record can't be read; it may have been deleted."));
        return;
    }
    m_record = loaded;
    loadRecord(m_record);
}

void CardCollectionWidget::flipCard()
{
    showFace(m_pages->currentIndex() == 0 ? 1 : 0);
}

void CardCollectionWidget::showFace(int index)
{
    if (index < 0 || index >= m_pages->count())
        return;
    const int old = m_pages->currentIndex();
    m_pages->setCurrentIndex(index);
    if (QWidget *oldPage = m_pages->widget(old); oldPage && old != index)
        oldPage->hide();
    m_pages->widget(index)->show();
    m_faceTabs->update();
}

void CardCollectionWidget::setVisible(bool visible)
{
    if (visible == isVisible())
        return;
    if (!visible)
        m_modified = false;
    if (!m_fadeAnimation) {
        QWidget::setVisible(visible);
        if (!visible) {
            m_lastMaskName.clear();
            showFace(0);
        }
        return;
    }
    m_fadeAnimation->stop();
    m_fadeAnimation->setDuration(fadeDuration);
    if (!visible) {
        m_fadeAnimation->setStartValue(1.0);
        m_fadeAnimation->setEndValue(0.0);
        m_fadeAnimation->start();
    } else {
        m_fadeAnimation->setStartValue(0.0);
        m_fadeAnimation->setEndValue(1.0);
        m_fadeAnimation->start();
        QWidget::setVisible(true);
    }
}

void CardCollectionWidget::onFinishFaddingClose()
{
    if (!m_fadeAnimation || m_fadeAnimation->endValue().toDouble() != 0.0)
        return;
    m_lastMaskName.clear();
    QWidget::setVisible(false);
    showFace(0);
}

void CardCollectionWidget::showEvent(QShowEvent *event)
{
    // Not when the window system shows it again (after a minimize).
    if (!event->spontaneous()) {
        place();
        keepAboveMainWindow();
    }
    QWidget::showEvent(event);
}

void CardCollectionWidget::moveEvent(QMoveEvent *event)
{
    if (isVisible())
        s_lastPlace = pos();
    QWidget::moveEvent(event);
}

void CardCollectionWidget::place()
{
    if (!s_firstShowDone) {
        s_firstShowDone = true;
        GeneralUtil::centerOnScreen(this, m_host);
    } else if (!m_placed) {
        // A card of another collection, or one made again: where the last one was left.
        move(s_lastPlace);
    }
    m_placed = true;
    keepInsideScreen();
    s_lastPlace = pos();
}

void CardCollectionWidget::keepInsideScreen()
{
    QRect r = frameGeometry();
    QScreen *on = QGuiApplication::screenAt(r.center());
    if (!on)
        on = m_host ? m_host->screen() : screen();
    if (!on)
        return;
    const QRect avail = on->availableGeometry();
    if (avail.contains(r))
        return;
    if (r.right() > avail.right())
        r.moveRight(avail.right());
    if (r.bottom() > avail.bottom())
        r.moveBottom(avail.bottom());
    // Last, so that the title bar stays within reach on a card larger than the area.
    if (r.left() < avail.left())
        r.moveLeft(avail.left());
    if (r.top() < avail.top())
        r.moveTop(avail.top());
    move(r.topLeft());
}

void CardCollectionWidget::keepAboveMainWindow()
{
    QWidget *main = m_host ? m_host->window() : nullptr;
    QWindow *handle = windowHandle();
    if (!main || main == this || !handle || !main->windowHandle())
        return;
    if (handle->transientParent() != main->windowHandle())
        handle->setTransientParent(main->windowHandle());
}

void CardCollectionWidget::closeEvent(QCloseEvent *event)
{
    // The card is never closed by the toolkit: closing hides it.
    event->ignore();
    bool stop = false;
    confirmSave(&stop);
    if (stop)
        return;
    m_modified = false;
    setEditMode(false);
    setVisible(false);
}

void CardCollectionWidget::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    if (event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            close();
            return;
        }
        if (event->key() == Qt::Key_Return) {
            event->accept();
            if (m_modified)
                saveCard(SaveNotice::Quiet, SaveMode::Update);
            return;
        }
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        event->accept();
        m_toolbar->goToPreviousItem();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        event->accept();
        m_toolbar->goToNextItem();
        break;
    default:
        break;
    }
}

void CardCollectionWidget::refreshControls()
{
    m_toolbar->updateButtons();
    m_faceTabs->setVisible(m_pageCount > 1);
    m_faceTabs->update();
    m_titleBar->update();
}

void CardCollectionWidget::fitToPage(const QSize &pageSize)
{
    const int shadows = 2 * m_titleBar->shadowWidth();
    const QMargins margins = layout()->contentsMargins();
    const QSize size(pageSize.width() + margins.left() + margins.right() + 1,
                     pageSize.height() + m_titleBar->sizeHint().height() + m_toolbar->sizeHint().height() +
                         (m_pageCount > 1 ? m_faceTabs->sizeHint().height() : 0) + shadows);
    if (size != this->size())
        resize(size);
}

void CardCollectionWidget::showError(const QString &text)
{
    DialogSeam::warning(this, tr("Record card"), text);
}
