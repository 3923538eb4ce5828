#include "bwcoverflowscrollbar.h"

#include "systemutil.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

BwCoverFlowScrollBar::BwCoverFlowScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent), m_repeatTimer(new QTimer(this))
{
    m_repeatTimer->setInterval(125);
    loadTheme(QStringLiteral(":/libcoverflow"));
    connect(m_repeatTimer, &QTimer::timeout, this, &BwCoverFlowScrollBar::repeatTimer_timeout);
}

BwCoverFlowScrollBar::~BwCoverFlowScrollBar()
{
    qDeleteAll(m_theme);
}

bool BwCoverFlowScrollBar::loadTheme(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    static const QMap<QString, int> keys{
        {QStringLiteral("button"), LeftButton},      {QStringLiteral("button-pressed"), LeftButtonPressed},
        {QStringLiteral("slider"), Track},           {QStringLiteral("cursor-middle"), CursorMiddle},
        {QStringLiteral("cursor-side"), CursorLeft}, {QStringLiteral("cursor-grip"), CursorGrip},
    };
    QMap<int, QPixmap *> theme;
    const QStringList files = dir.entryList(
        {QStringLiteral("*.png"), QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"), QStringLiteral("*.gif")},
        QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &file : files) {
        const auto key = keys.constFind(QFileInfo(file).completeBaseName());
        if (key == keys.constEnd())
            continue;
        delete theme.value(*key);
        theme.insert(*key, new QPixmap(QPixmap::fromImage(SystemUtil::readImage(dir.filePath(file)))));
    }
    for (int required : {LeftButton, Track, CursorMiddle, CursorLeft}) {
        if (!theme.contains(required)) {
            qDeleteAll(theme);
            return false;
        }
    }
    theme.insert(RightButton, new QPixmap(mirroredPixmap(*theme.value(LeftButton), true, false)));
    theme.insert(CursorRight, new QPixmap(mirroredPixmap(*theme.value(CursorLeft), true, false)));
    if (theme.contains(LeftButtonPressed))
        theme.insert(RightButtonPressed, new QPixmap(mirroredPixmap(*theme.value(LeftButtonPressed), true, false)));
    qDeleteAll(m_theme);
    m_theme = theme;
    update();
    return true;
}

void BwCoverFlowScrollBar::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

QPixmap BwCoverFlowScrollBar::mirroredPixmap(const QPixmap &pixmap, bool horizontal, bool vertical)
{
    return QPixmap::fromImage(pixmap.toImage().mirrored(horizontal, vertical));
}

const QPixmap *BwCoverFlowScrollBar::piece(int key) const
{
    return m_theme.value(key, nullptr);
}

int BwCoverFlowScrollBar::pieceWidth(int key) const
{
    const QPixmap *pixmap = piece(key);
    return pixmap ? pixmap->width() : 0;
}

int BwCoverFlowScrollBar::pieceHeight() const
{
    return sizeHint().height();
}

QSize BwCoverFlowScrollBar::sizeHint() const
{
    int width = 0;
    int height = 0;
    bool any = false;
    for (int key : {LeftButton, CursorLeft, CursorMiddle, CursorRight, RightButton}) {
        if (const QPixmap *pixmap = piece(key)) {
            any = true;
            width += pixmap->width();
            height = qMax(height, pixmap->height());
        }
    }
    return any ? QSize(width, height) : QSize(100, 18);
}

QRect BwCoverFlowScrollBar::leftButtonRect() const
{
    return piece(LeftButton) ? QRect(0, 0, pieceWidth(LeftButton), pieceHeight()) : QRect();
}

QRect BwCoverFlowScrollBar::rightButtonRect() const
{
    const int w = pieceWidth(RightButton);
    return piece(RightButton) ? QRect(width() - w, 0, w, pieceHeight()) : QRect();
}

QRect BwCoverFlowScrollBar::trackRect() const
{
    const int lw = leftButtonRect().width();
    const int rw = rightButtonRect().width();
    return QRect(lw, 0, width() - lw - rw, pieceHeight());
}

QRect BwCoverFlowScrollBar::cursorRect() const
{
    const int minW = pieceWidth(CursorLeft) + pieceWidth(CursorMiddle) + pieceWidth(CursorRight);
    if (pageStep() == 0)
        return QRect();
    const int range = maximum() - minimum();
    const QRect track = trackRect();
    const double tw = track.width();
    double ppu = tw / (range + pageStep());
    const int cw = qMax(minW, int(pageStep() * ppu));
    // A cursor held at its minimum width takes room from the units so that it still fits.
    if (cw == minW && range > 0) {
        const int stretched = int(cw / (tw / range) + range);
        ppu = tw / stretched;
    }
    const int rightLimit = rightButtonRect().left() - cw;
    int x = int(value() * ppu) + track.left();
    x = qMax(track.left(), qMin(rightLimit, x));
    if (value() == maximum())
        x = rightLimit;
    QRect cursor(x, 0, cw, pieceHeight());
    cursor.moveCenter(QPoint(cursor.center().x(), track.center().y()));
    return cursor;
}

int BwCoverFlowScrollBar::pixelToValue(int x) const
{
    const QRect track = trackRect();
    const double range = maximum() - minimum();
    const int value = range > 0 ? qRound((x - track.left()) / (track.width() / range)) : minimum();
    return qBound(minimum(), value, maximum());
}

int BwCoverFlowScrollBar::valueToPixel(int value) const
{
    const double tw = trackRect().width();
    return int(leftButtonRect().width() + value * tw / (maximum() - minimum() + pageStep()));
}

bool BwCoverFlowScrollBar::isButtonHeld(const QRect &button) const
{
    return maximum() != minimum() && QApplication::mouseButtons() == Qt::LeftButton &&
           button.contains(mapFromGlobal(QCursor::pos())) && !isSliderDown();
}

bool BwCoverFlowScrollBar::isLeftButtonHeld() const
{
    return isButtonHeld(leftButtonRect());
}

bool BwCoverFlowScrollBar::isRightButtonHeld() const
{
    return isButtonHeld(rightButtonRect());
}

QAbstractSlider::SliderAction BwCoverFlowScrollBar::actionAt(const QPoint &point) const
{
    if (leftButtonRect().contains(point))
        return SliderSingleStepSub;
    const QRect cursor = cursorRect();
    if (cursor.contains(point))
        return SliderNoAction;
    if (trackRect().contains(point))
        return point.x() >= cursor.left() ? SliderPageStepAdd : SliderPageStepSub;
    if (rightButtonRect().contains(point))
        return SliderSingleStepAdd;
    return SliderNoAction;
}

void BwCoverFlowScrollBar::mousePressEvent(QMouseEvent *event)
{
    if (maximum() == minimum() || event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint at = event->pos();
    if (!leftButtonRect().contains(at) && cursorRect().contains(at)) {
        m_dragHistory.append({at, value(), value(), value(), at});
        setSliderDown(true);
        update();
        return;
    }
    const SliderAction action = actionAt(at);
    if (action != SliderNoAction) {
        triggerAction(action);
        QTimer::singleShot(1000, m_repeatTimer, qOverload<>(&QTimer::start));
    }
    update();
}

void BwCoverFlowScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    if (!isSliderDown() || m_dragHistory.isEmpty()) {
        update();
        return;
    }
    const DragSample first = m_dragHistory.first();
    const DragSample last = m_dragHistory.last();
    const int x = event->pos().x();
    const int newValue = pixelToValue(x);
    const bool movingLeft = x < last.pointerPos.x();
    m_dragHistory.append({QPoint(-1, -1), -1, newValue, value(), event->pos()});
    // The value follows the pointer only in the pointer's own direction.
    if ((movingLeft && newValue > value()) || (!movingLeft && newValue < value()))
        return;
    if (x == last.pointerPos.x())
        return;
    if (!(newValue == first.anchorValue && newValue == value())) {
        setValue(newValue);
        m_dragHistory.clear();
        m_dragHistory.append({event->pos(), value(), value(), value(), QPoint(-1, -1)});
    }
    update();
}

void BwCoverFlowScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::NoButton) {
        event->ignore();
        return;
    }
    m_repeatTimer->stop();
    m_dragHistory.clear();
    event->accept();
    setSliderDown(false);
    update();
}

void BwCoverFlowScrollBar::repeatTimer_timeout()
{
    if (QApplication::mouseButtons() == Qt::NoButton) {
        m_repeatTimer->stop();
        return;
    }
    const SliderAction action = actionAt(mapFromGlobal(QCursor::pos()));
    if (action != SliderNoAction)
        triggerAction(action);
    update();
}

void BwCoverFlowScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), height()), m_backgroundColor);
    if (m_theme.isEmpty()) {
        painter.setPen(Qt::red);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("[No ScrollBar Theme]"));
        return;
    }
    auto drawCentred = [&painter](const QPixmap *pixmap, const QRect &box) {
        if (!pixmap || box.isNull())
            return;
        QRect placed(QPoint(0, 0), pixmap->size());
        placed.moveCenter(box.center());
        painter.drawPixmap(placed.topLeft(), *pixmap);
    };
    const QPixmap *left = isLeftButtonHeld() && piece(LeftButtonPressed) ? piece(LeftButtonPressed) : piece(LeftButton);
    drawCentred(left, leftButtonRect());
    const QPixmap *right =
        isRightButtonHeld() && piece(RightButtonPressed) ? piece(RightButtonPressed) : piece(RightButton);
    drawCentred(right, rightButtonRect());

    const QRect track = trackRect();
    if (const QPixmap *slider = piece(Track)) {
        QRect band(0, 0, track.width(), slider->height());
        band.moveCenter(track.center());
        painter.drawPixmap(band, *slider);
    }

    const QRect cursor = cursorRect();
    if (cursor.isEmpty())
        return;
    const bool dragged = isSliderDown();
    auto pick = [this, dragged](int normal, int whileDragged) {
        const QPixmap *p = dragged ? piece(whileDragged) : nullptr;
        return p ? p : piece(normal);
    };
    const QPixmap *leftEnd = pick(CursorLeft, CursorLeftDragged);
    const QPixmap *middle = pick(CursorMiddle, CursorMiddleDragged);
    const QPixmap *rightEnd = pick(CursorRight, CursorRightDragged);
    QPixmap picture(cursor.size());
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        const int L = leftEnd ? leftEnd->width() : 0;
        if (leftEnd)
            p.drawPixmap(0, 0, *leftEnd);
        if (middle)
            p.drawPixmap(QRect(L, 0, cursor.width() - 2 * L, middle->height()), *middle);
        if (rightEnd)
            p.drawPixmap(cursor.width() - rightEnd->width(), 0, *rightEnd);
        if (const QPixmap *grip = piece(CursorGrip)) {
            QRect placed(QPoint(0, 0), grip->size());
            placed.moveCenter(picture.rect().center());
            p.drawPixmap(placed.topLeft(), *grip);
        }
    }
    painter.drawPixmap(cursor, picture);
}
