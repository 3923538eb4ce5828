#include "colorctrlframe.h"

#include "bwlocalization.h"
#include "colorcontrolpicker.h"
#include "colorsampler.h"
#include "debuglog.h"
#include "dialogseam.h"
#include "generalutil.h"
#include "ui_colorctrlframe.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QtDebug>

namespace
{

// The form's texts are keys of the translation catalogues; without a catalogue entry the key
// itself would show, so the English text stands in.
QString keyText(const char *key, const char *english)
{
    const QString translated = QCoreApplication::translate("color_frameClass", key);
    return translated == QLatin1String(key) ? QString::fromLatin1(english) : translated;
}

} // namespace

ColorCtrlFrame::ColorCtrlFrame(ColorControlPicker *picker, const QColor &color, bool transparentChoice,
                               bool opacitySlider)
    : QFrame(picker ? picker->window() : nullptr, Qt::Popup), m_form(std::make_unique<Ui::color_frameClass>())
{
    m_form->setupUi(this);
    m_form->butTransparent->setText(keyText("make_transparency", "Transparent"));
    m_form->butTransparent->setToolTip(keyText("tooltip_make_transparency", "Remove the colour: fully transparent"));
    m_form->butGrabColor->setToolTip(keyText("tooltip_grab_color", "Pick a colour on the screen"));
    setMouseTracking(true);
    setFixedSize(size());
    setLineWidth(1);
    setFrameShape(QFrame::Box);

    m_transparentChoice = transparentChoice;
    m_opacitySlider = opacitySlider;
    m_picker = picker;

    m_pickCursor = QCursor(QPixmap(QStringLiteral(":/color_picker/img_color_cursor.png")), 8, 23);
    m_matrix.load(QStringLiteral(":/color_picker/img_matrice_colors.png"));
    m_columns = m_matrix.width() / m_cellSize;
    m_rows = m_matrix.height() / m_cellSize;

    QFont codeFont = m_form->edit_rgb->font();
    codeFont.setPixelSize(11);
    m_form->edit_rgb->setFont(codeFont);
    m_form->butCustom->setToolTip(BwLocalization::translate("QColorDialog", "&Custom colors").remove(QLatin1Char('&')));
    connect(m_form->butCustom, &QToolButton::clicked, this, &ColorCtrlFrame::getCustomColor);
    connect(m_form->butGrabColor, &QToolButton::clicked, this, &ColorCtrlFrame::beginGrabbingColorWithMouse);
    m_form->butGrabColor->hide();
    connect(m_form->buttonBox->button(QDialogButtonBox::Close), &QPushButton::clicked, this,
            &ColorCtrlFrame::closeColorFrame);

    if (!m_opacitySlider || !m_picker) {
        m_form->slider_opacity->hide();
    } else {
        m_form->slider_opacity->setAttribute(Qt::WA_MacSmallSize);
        m_form->slider_opacity->bindValue(m_picker->opacityPercentageVariable());
        connect(m_form->slider_opacity, &PickerTransparencySliderWidget::changed, this, &ColorCtrlFrame::alphaChanged,
                Qt::UniqueConnection);
    }
    if (!m_transparentChoice)
        m_form->butTransparent->hide();
    else
        connect(m_form->butTransparent, &QPushButton::clicked, this, &ColorCtrlFrame::makeTransparent);

    m_color = color;
    m_selectedIndex = m_hoverIndex = indexOfColor(color);
    // The matrix label covers the frame, so the mark of the selected cell is drawn on the
    // label's picture rather than under it.
    QPoint origin;
    if (cellOrigin(m_selectedIndex, &origin)) {
        QImage marked = m_matrix.convertToFormat(QImage::Format_ARGB32);
        QPainter painter(&marked);
        painter.setPen(QColor(255, 0, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(origin, QSize(m_cellSize, m_cellSize)));
        painter.end();
        m_form->label->setPixmap(QPixmap::fromImage(marked));
    }
    connect(&m_grabTimer, &QTimer::timeout, this, &ColorCtrlFrame::onTimerMouseGrabbing);
    updateCode();
}

ColorCtrlFrame::~ColorCtrlFrame() = default;

int ColorCtrlFrame::indexAt(const QPoint &point) const
{
    if (point.x() < 0 || point.x() >= m_columns * m_cellSize || point.y() < 0 || point.y() >= m_rows * m_cellSize)
        return -1;
    return m_columns * (point.y() / m_cellSize) + point.x() / m_cellSize;
}

bool ColorCtrlFrame::cellOrigin(int index, QPoint *origin) const
{
    if (m_columns <= 0 || index < 0)
        return false;
    const int column = index % m_columns;
    const int row = index / m_columns;
    if (column >= m_columns || row >= m_rows)
        return false;
    if (origin)
        *origin = QPoint(m_cellSize * column, m_cellSize * row);
    return true;
}

QColor ColorCtrlFrame::colorAt(int index) const
{
    QPoint origin;
    if (!cellOrigin(index, &origin))
        return QColor();
    return QColor::fromRgba(m_matrix.pixel(origin + QPoint(2, 2)));
}

int ColorCtrlFrame::indexOfColor(const QColor &color) const
{
    if (!color.isValid())
        return -1;
    const QRgb wanted = qRgba(color.red(), color.green(), color.blue(), 255);
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column) {
            const QPoint sample(column * m_cellSize + 2, row * m_cellSize + 2);
            if (m_matrix.pixel(sample) == wanted)
                return row * m_columns + column;
        }
    return -1;
}

void ColorCtrlFrame::updateCode()
{
    const QColor shown = m_hoverIndex != -1 ? colorAt(m_hoverIndex) : m_color;
    QColor opaque = shown;
    if (opaque.isValid())
        opaque.setAlpha(255);
    QPalette palette = m_form->color_preview->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, QBrush(opaque, Qt::SolidPattern));
    m_form->color_preview->setPalette(palette);
    if (!shown.isValid()) {
        m_form->edit_rgb->hide();
        return;
    }
    m_form->edit_rgb->setText(QLatin1Char('#') + GeneralUtil::colorToString(shown, false));
    m_form->edit_rgb->show();
}

void ColorCtrlFrame::alphaChanged()
{
    emit colorChanged(m_color);
}

void ColorCtrlFrame::makeTransparent()
{
    if (m_picker) {
        m_picker->setOpacityPercentage(0);
        m_picker->setColorAlpha(0);
    }
    m_color.setAlpha(0);
    emit colorChanged(m_color);
    closeColorFrame();
}

void ColorCtrlFrame::getCustomColor()
{
    closeColorFrame();
    const QColor start = (m_picker && m_picker->hasNoColor()) ? QColor(Qt::white) : m_color;
    if (m_transparentChoice) {
        const QColor chosen = DialogSeam::getColor(this, start, QString(), true);
        if (!chosen.isValid())
            return;
        if (m_picker)
            m_picker->setOpacityPercentage(chosen.alpha() * 100 / 255);
        emit colorChanged(chosen);
    } else {
        const QColor chosen = DialogSeam::getColor(this, start);
        if (!chosen.isValid())
            return;
        if (m_picker)
            m_picker->setOpacityPercentage(100);
        emit colorChanged(chosen);
    }
}

void ColorCtrlFrame::closeColorFrame()
{
    if (m_closed)
        return;
    if (m_grabbing) {
        setCursor(Qt::ArrowCursor);
        m_grabbing = false;
        m_grabTimer.stop();
    }
    close();
    m_closed = true;
}

void ColorCtrlFrame::grabCurrentColor()
{
    if (m_color.isValid())
        emit colorChanged(m_color);
    closeColorFrame();
}

void ColorCtrlFrame::beginGrabbingColorWithMouse()
{
    if (m_grabbing)
        return;
    setCursor(m_pickCursor);
    // The code box follows the samples, not the cell last hovered.
    m_hoverIndex = -1;
    m_lastCursorPosition = QCursor::pos();
    m_grabTimer.start(20);
    m_grabbing = true;
}

void ColorCtrlFrame::onTimerMouseGrabbing()
{
    const QPoint position = QCursor::pos();
    if (position == m_lastCursorPosition)
        return;
    m_lastCursorPosition = position;
    const QColor sampled = ColorSampler::colorAt(position);
    if (!sampled.isValid())
        return;
    m_color = sampled;
    if (m_picker)
        m_picker->setOpacityPercentage(100);
    ColorSampler::showSampleTip(position, sampled, tr("Press a key to select a Color"), this);
    updateCode();
}

void ColorCtrlFrame::mouseMoveEvent(QMouseEvent *event)
{
    QFrame::mouseMoveEvent(event);
    if (m_grabbing) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    const int index = indexAt(event->pos());
    if (index != m_hoverIndex) {
        m_hoverIndex = index;
        updateCode();
    }
    const bool overMatrix = event->pos().x() <= m_columns * m_cellSize && event->pos().y() <= m_rows * m_cellSize;
    setCursor(overMatrix ? m_pickCursor : QCursor(Qt::ArrowCursor));
}

void ColorCtrlFrame::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (m_grabbing) {
        if (event->button() == Qt::LeftButton)
            grabCurrentColor();
        return;
    }
    const int index = indexAt(event->pos());
    const QColor cell = colorAt(index);
    if (index != -1 && m_picker) {
        QColor a = cell, b = m_color;
        a.setAlpha(255);
        b.setAlpha(255);
        if (a != b)
            m_picker->setOpacityPercentage(100);
    }
    if (cell.isValid()) {
        m_color = cell;
        emit colorChanged(m_color);
    }
    closeColorFrame();
}

void ColorCtrlFrame::mousePressEvent(QMouseEvent *event)
{
    QFrame::mousePressEvent(event);
    if (m_grabbing)
        grabCurrentColor();
}

void ColorCtrlFrame::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    if (m_grabbing)
        grabCurrentColor();
}

void ColorCtrlFrame::keyPressEvent(QKeyEvent *event)
{
    QFrame::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape)
        return;
    qCDebug(tarviskDiagnostics) << "keyPressEvent";
    if (m_grabbing)
        grabCurrentColor();
}

void ColorCtrlFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
}
