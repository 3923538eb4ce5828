#include "searchedit.h"

#include "barcodefieldfilter.h"
#include "searchedit_win.h"

#include <QHBoxLayout>
#include <QMenu>

SearchEdit::SearchEdit(QWidget *parent, const QString &prompt) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_edit = new SearchEdit_win(this, prompt);
    layout->addWidget(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &SearchEdit::textChanged);
    connect(m_edit, &QLineEdit::textEdited, this, &SearchEdit::textEdited);
    connect(m_edit, &QLineEdit::returnPressed, this, &SearchEdit::returnPressed);
}

void SearchEdit::setBaseColor(const QColor &colour)
{
    QPalette p = m_edit->palette();
    p.setBrush(QPalette::All, QPalette::Base, colour);
    m_edit->setPalette(p);
}

void SearchEdit::setMenu(QMenu *menu)
{
    if (m_menu)
        disconnect(m_menu, &QMenu::triggered, this, &SearchEdit::triggered);
    m_menu = menu;
    if (menu)
        connect(menu, &QMenu::triggered, this, &SearchEdit::triggered);
    m_edit->setMenu(menu);
}

void SearchEdit::setBarcodeRecognition(bool enabled)
{
    if (enabled == bool(m_barcodeFilter))
        return;
    if (!enabled) {
        delete m_barcodeFilter;
        m_barcodeFilter = nullptr;
        return;
    }
    m_barcodeFilter = new BarcodeFieldFilter(m_edit);
    connect(m_barcodeFilter, &BarcodeFieldFilter::barcodeDetected, this, &SearchEdit::barcodeDetected);
}

void SearchEdit::setText(const QString &text)
{
    m_edit->setText(text);
}

QString SearchEdit::text() const
{
    return m_edit->text();
}

void SearchEdit::clear()
{
    m_edit->clear();
}

QSize SearchEdit::sizeHint() const
{
    return m_edit->sizeHint();
}

QSize SearchEdit::minimumSizeHint() const
{
    return m_edit->minimumSizeHint();
}
