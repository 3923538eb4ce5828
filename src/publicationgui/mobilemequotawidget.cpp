/*
 * Draws a storage quota as two stacked labels, a grey bar and a green fill, above a row of three
 * size texts. The constructor paints one narrow gradient and derives the grey picture from it.
 * After that setMax(), setValue() and each resize go through update(), which turns value and
 * maximum into the width of the fill.
 */
#include "mobilemequotawidget.h"

#include "filesystemutil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

MobileMeQuotaWidget::MobileMeQuotaWidget(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    m_bar = new QLabel(this);
    m_bar->setObjectName(QStringLiteral("quota_bar"));
    m_bar->setScaledContents(true);
    // A child of the bar and in no layout: update() places it in the bar's coordinates, and the
    // bar clips it when the value exceeds the maximum.
    m_fill = new QLabel(m_bar);
    m_fill->setObjectName(QStringLiteral("quota_fill"));
    m_fill->setScaledContents(true);
    column->addWidget(m_bar);
    auto *scale = new QHBoxLayout;
    scale->setContentsMargins(0, 0, 0, 0);
    scale->setSpacing(0);
    m_left = new QLabel(this);
    m_center = new QLabel(this);
    m_right = new QLabel(this);
    const struct {
        QLabel *label;
        const char *name;
        Qt::Alignment alignment;
    } marks[] = {{m_left, "quota_min", Qt::AlignLeft},
                 {m_center, "quota_half", Qt::AlignHCenter},
                 {m_right, "quota_max", Qt::AlignRight}};
    for (const auto &mark : marks) {
        mark.label->setObjectName(QString::fromLatin1(mark.name));
        mark.label->setAlignment(mark.alignment | Qt::AlignVCenter);
        QFont font = mark.label->font();
        font.setPointSize(11);
        mark.label->setFont(font);
        scale->addWidget(mark.label);
    }
    column->addLayout(scale);

    // One pixel is wide enough, because both labels scale their contents to their own size.
    QPixmap fill(1, 16);
    fill.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is used below.
        QLinearGradient gradient(0, 0, 0, 16);
        gradient.setColorAt(0, QColor(QStringLiteral("#53a32c")));
        gradient.setColorAt(0.2, QColor(QStringLiteral("#c4edae")));
        gradient.setColorAt(0.55, QColor(QStringLiteral("#5cc22a")));
        gradient.setColorAt(0.8, QColor(QStringLiteral("#8fe264")));
        gradient.setColorAt(1, QColor(QStringLiteral("#7dd151")));
        QPainter painter(&fill);
        painter.fillRect(fill.rect(), gradient);
    }
    m_fill->setPixmap(fill);
    // The bar is the fill turned grey at half opacity.
    QImage grey = fill.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb pixel = grey.pixel(x, y);
            // The weights add up to 32, so white stays 255. The gradient's first colour, 83, 163,
            // 44, gives (913 + 2608 + 220) / 32 = 116.
            const int level = (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) / 32;
            grey.setPixel(x, y, qRgba(level, level, level, 127));
        }
    }
    m_bar->setPixmap(QPixmap::fromImage(grey));
}

// Hides QWidget::update(), which is not virtual, so the repaint has to be asked from the base
// class by name at the end.
void MobileMeQuotaWidget::update()
{
    m_bar->resize(width(), m_bar->height());
    // A value of 25 of 100 on a bar 200 wide gives 25 * (200 / 100) = 50 pixels. The division is
    // done in double, since in integers it would be 0 for a maximum larger than the width. A
    // maximum of 0 leaves the fill empty.
    const int used = m_max > 0 ? int(double(m_value) * (double(m_bar->width()) / double(m_max))) : 0;
    m_fill->setGeometry(0, 0, used, m_bar->height());
    QWidget::update();
}

void MobileMeQuotaWidget::setMax(qint64 max)
{
    m_max = max;
    update();
    m_left->setText(FileSystemUtil::formatSize(0));
    m_center->setText(FileSystemUtil::formatSize(max / 2));
    m_right->setText(FileSystemUtil::formatSize(max));
}

void MobileMeQuotaWidget::setValue(qint64 value)
{
    m_value = value;
    update();
}

void MobileMeQuotaWidget::resizeEvent(QResizeEvent *event)
{
    // The fill's width is in pixels, so it has to be worked out again for each new size.
    QWidget::resizeEvent(event);
    update();
}
