#include "multipleeditwidget.h"

#include "systemutil.h"
#include "tarviskutils.h"
#include "warningdifferentvaluesbutton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QVBoxLayout>

namespace
{

QPixmap cachedPixmap(const QString &path)
{
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(SystemUtil::readImage(path));
    if (!QPixmapCache::insert(path, pixmap))
        qWarning("%s Can't cache pixmap \"%s\"", "virtual void MultipleEditWidget::paintEvent(QPaintEvent*)",
                 qPrintable(path));
    return pixmap;
}

} // namespace

MultipleEditWidget::MultipleEditWidget(const QString &label, QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setFixedHeight(62);
    QFont font;
    font.setPixelSize(11);
    font.setWeight(75);

    m_warningButton = new WarningDifferentValuesButton(this);
    m_warningButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_warningButton->setIcon(QIcon(QStringLiteral(":/multiple-edition/warning.png")));
    m_warningButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_checkBox = new QCheckBox(this);
    m_rowLayout = new QHBoxLayout;
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->addWidget(m_warningButton);
    m_rowLayout->addWidget(m_checkBox);
    m_label = new QLabel(label, this);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_label->setFont(font);
    m_frameLayout = new QVBoxLayout(this);
    m_frameLayout->setContentsMargins(12, 3, 15, 3);
    m_frameLayout->addWidget(m_label, 0, Qt::AlignLeft | Qt::AlignTop);
    m_frameLayout->addLayout(m_rowLayout);
    m_warningButton->hide();
    m_checkBox->hide();
}

QString MultipleEditWidget::warningText()
{
    return tr("Warning: Records have differents contents for this field.");
}

void MultipleEditWidget::setCellPosition(int index, int column, int columnCount)
{
    m_index = index;
    m_column = column;
    m_columnCount = columnCount;
    m_shaded = (index / 2) % 2 != 0 ? index % 2 == 0 : index % 2 != 0;
}

void MultipleEditWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_shaded) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(TarviskUtils::panelBackgroundColor());
        painter.drawRoundedRect(QRect(0, 0, width(), height()), 12, 12, Qt::AbsoluteSize);
    }
    if (m_differs)
        painter.drawPixmap(0, 0, cachedPixmap(QStringLiteral(":/multiple-edition/frame-left.png")));
    const QPixmap right = cachedPixmap(QStringLiteral(":/multiple-edition/frame-right.png"));
    painter.drawPixmap(width() - 1 - right.width(), 0, right);
}
