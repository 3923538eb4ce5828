/*
 * Keeps a multi-valued text in two forms: rows in the content widget and newline-joined lines in
 * the read-only view. setValue() splits the stored string and fills both, value() joins the rows
 * again, and setEditMode() picks which of the two is visible. Button clicks go straight to the
 * content widget, whose index changes return through the scroll area and decide which buttons are
 * enabled.
 */
#include "multilineeditwidget.h"

#include "completerwidget.h"
#include "customelineedit.h"
#include "masklayoutfieldstringdata.h"
#include "multilineeditcontentwidget.h"
#include "multilineeditscrollarea.h"
#include "readonlytextfield.h"
#include "stylizedbutton.h"

#include <QGridLayout>
#include <QVBoxLayout>

MultilineEditWidget::MultilineEditWidget(QWidget *parent) : QWidget(parent)
{
    m_layout = new QGridLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Remove, up and down start disabled because they act on a current row;
    // _q_currentIndexChanged() enables them later.
    const auto button = [this](const QString &toolTip, const QString &theme, bool enabled) {
        auto *b = new StylizedButton(this);
        b->setToolTip(toolTip);
        b->loadTheme(theme);
        b->setEnabled(enabled);
        return b;
    };
    m_addButton = button(tr("Add a new item"), QStringLiteral(":/mask/multivalued-add-button-theme"), true);
    m_removeButton =
        button(tr("Remove the current item"), QStringLiteral(":/mask/multivalued-remove-button-theme"), false);
    m_upButton = button(tr("Move up the current item"), QStringLiteral(":/mask/multivalued-up-button-theme"), false);
    m_downButton =
        button(tr("Move down the current item"), QStringLiteral(":/mask/multivalued-down-button-theme"), false);
    m_buttonPanel = new QWidget(this);
    auto *buttons = new QVBoxLayout(m_buttonPanel);
    buttons->setContentsMargins(6, 0, 0, 0);
    buttons->setSpacing(4);
    for (StylizedButton *b : {m_addButton, m_removeButton, m_upButton, m_downButton}) {
        // As children of the panel, the buttons appear and disappear with it in setEditMode().
        b->setParent(m_buttonPanel);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    m_scrollArea = new MultilineEditScrollArea(this);
    m_display = new ReadOnlyTextField(this);
    m_display->setReadOnly(true);
    // The list and the view are never shown together: they share the cell.
    m_layout->addWidget(m_scrollArea, 0, 0);
    m_layout->addWidget(m_display, 0, 0);
    m_layout->addWidget(m_buttonPanel, 0, 1);
    // Exists already at this point, because the scroll area creates its content in its
    // constructor.
    MultilineEditContentWidget *content = m_scrollArea->content();
    connect(m_addButton, &StylizedButton::clicked, content, &MultilineEditContentWidget::addNewItem);
    connect(m_removeButton, &StylizedButton::clicked, content, &MultilineEditContentWidget::removeCurrentItem);
    connect(m_upButton, &StylizedButton::clicked, content, &MultilineEditContentWidget::moveUpCurrentItem);
    connect(m_downButton, &StylizedButton::clicked, content, &MultilineEditContentWidget::moveDownCurrentItem);
    connect(m_display, &ReadOnlyTextField::sig_doubleClick, this, &MultilineEditWidget::sig_doubleClick);
    // Connected before the relay below: Qt calls slots in connection order, so the buttons are up
    // to date when outside listeners hear of the new index.
    connect(m_scrollArea, &MultilineEditScrollArea::currentIndexChanged, this,
            &MultilineEditWidget::_q_currentIndexChanged);
    connect(m_scrollArea, &MultilineEditScrollArea::currentIndexChanged, this,
            &MultilineEditWidget::currentIndexChanged);
    show();
}

MultilineEditContentWidget *MultilineEditWidget::contentWidget() const
{
    // The QPointer clears itself when the scroll area is destroyed, and the result is then null.
    return m_scrollArea ? m_scrollArea->content() : nullptr;
}

void MultilineEditWidget::setValue(const QString &stored)
{
    // A stored "red;blue" gives two rows here and the two lines "red" and "blue" in the view.
    const QStringList values = MaskLayoutFieldStringData::splitValues(stored);
    contentWidget()->setValues(values);
    m_display->setText(values.join(QLatin1Char('\n')));
}

QString MultilineEditWidget::value() const
{
    QStringList values = contentWidget()->values();
    // Rows left blank are not stored: "red", "" and "blue" are joined as two values.
    values.removeAll(QString());
    return MaskLayoutFieldStringData::joinValues(values);
}

void MultilineEditWidget::setEditMode(bool edit)
{
    show();
    m_scrollArea->setVisible(edit);
    m_buttonPanel->setVisible(edit);
    m_display->setVisible(!edit);
}

void MultilineEditWidget::setCompletion(OpenCollectionInterface *proxy, const QStringList &sources)
{
    m_proxy = proxy;
    m_sources = sources;
    // Each call creates another completer on the same editor line, hence the rule in the header to
    // call this once.
    new CompleterWidget(proxy, contentWidget()->editor(), sources, true);
}

void MultilineEditWidget::setAppearance(const QFont &font, const QColor &textColor, const QColor &linkColor)
{
    m_display->setAppearance(font, textColor, linkColor);
}

void MultilineEditWidget::onContentModified(bool changed)
{
    // A report without a change stops here, so modified() is not emitted for it.
    if (!changed)
        return;
    m_display->setText(contentWidget()->values().join(QLatin1Char('\n')));
    emit modified();
}

void MultilineEditWidget::_q_currentIndexChanged(int index)
{
    const int count = contentWidget()->count();
    // With three rows, index 0 enables remove and down but not up; index 2 enables remove and up
    // but not down.
    m_removeButton->setEnabled(index >= 0);
    m_upButton->setEnabled(index > 0);
    m_downButton->setEnabled(index < count - 1);
}

void MultilineEditWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
}
