/*
 * Turns the text typed in a line edit into numbered look-ups on a worker thread and paints the
 * answer as a small list below the edit. Typed text goes through onTextEdited and updateCompletion
 * to the thread; the answer comes back to completionResultFinished, which takes it only if its
 * number is still m_lastQuery. The arrow keys, caught by the event filter, and the mouse both
 * choose m_current, and acceptCurrent copies that entry into the edit. A timer started with the
 * pop-up closes it once the edit is hidden, disabled, moved or without focus.
 */
#include "completerwidget.h"

#include "completerthread.h"
#include "dbfactory.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "opencollectioninterface.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>

CompleterWidget::CompleterWidget(OpenCollectionInterface *proxy, QLineEdit *edit, const QStringList &sources,
                                 bool multiValued)
    : QWidget(nullptr, Qt::ToolTip | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint)
    , m_proxy(proxy)
    , m_edit(edit)
    , m_watched(edit)
    , m_sources(sources)
    , m_thread(new CompleterThread(this))
{
    // A top-level pop-up that dies with its edit.
    QObject::setParent(edit);
    setWindowModality(Qt::NonModal);
    if (edit) {
        // textEdited isn't emitted by setText, so the entry that acceptCurrent writes into the
        // edit doesn't start another look-up.
        connect(edit, &QLineEdit::textEdited, this, &CompleterWidget::onTextEdited);
        edit->installEventFilter(this);
    }
    setGeometry(QRect());
    connect(&m_timer, &QTimer::timeout, this, &CompleterWidget::onTimeOut);
    m_timer.setInterval(300);
    // Without tracking, move events would come only while a button is held, and hovering would not
    // move the highlight.
    setMouseTracking(true);
    m_font = QFont(QStringLiteral("Verdana"));
    m_font.setPixelSize(12);
    setFont(m_font);
    hide();
    DBFactory *factory = proxy ? proxy->dbFactory() : nullptr;
    m_thread->setParameters(factory ? factory->databasePath() : QString(), m_limit, m_prefixThreshold, multiValued);
    connect(m_thread, &CompleterThread::completionsFinished, this, &CompleterWidget::completionResultFinished);
}

CompleterWidget::~CompleterWidget()
{
    // The QPointer is null if the thread is already gone, and deleting null does nothing.
    delete m_thread.data();
}

QList<QPair<QString, QString>> CompleterWidget::validSources() const
{
    QList<QPair<QString, QString>> valid;
    DBTableFactory *tables = m_proxy ? m_proxy->tableFactory() : nullptr;
    if (!tables)
        return valid;
    for (const QString &source : m_sources) {
        const QStringList parts = source.split(QLatin1Char('/'));
        // A source needs exactly one slash: "Books/Title" has two parts and goes on, "Books" or
        // "Books/Title/x" is skipped.
        if (parts.size() != 2)
            continue;
        const DBTableData *table = tables->table(parts.at(0));
        if (!table)
            continue;
        for (const QString &name : table->fieldNames()) {
            // Letter case is ignored here, but the definition's own spelling is returned: a source
            // ending in "TITLE" yields the column "Title".
            if (name.compare(parts.at(1), Qt::CaseInsensitive) == 0) {
                valid.append(qMakePair(table->name(), name));
                break;
            }
        }
    }
    return valid;
}

void CompleterWidget::onTextEdited(const QString &text)
{
    // Blanks alone count as no text, which closes the pop-up in updateCompletion.
    m_typedText = text.trimmed();
    updateCompletion();
}

void CompleterWidget::updateCompletion()
{
    if (!m_proxy || m_sources.isEmpty())
        return;
    // Until the new answer arrives the list is empty, so Return and Tab go on to the edit instead
    // of accepting an entry found for the older text.
    m_results.clear();
    const QList<QPair<QString, QString>> sources = validSources();
    // The look-up's first query opens its connection: never at the path the collection's folder
    // left, where it would find nothing, or another file.
    DBFactory *factory = m_proxy->dbFactory();
    const bool reachable = m_thread->isRunning() || (factory && factory->isInPlace());
    if (m_typedText.isEmpty() || sources.isEmpty() || !reachable) {
        // Nothing to look up: a running look-up is stopped and the pop-up goes.
        m_thread->cancel();
        // No answer is awaited now: one still on its way with an earlier, nonzero number fails the
        // comparison in completionResultFinished.
        m_lastQuery = 0;
        setPopupVisible(false);
        return;
    }
    m_lastQuery = m_thread->startQuery(m_typedText, sources);
}

// The number is checked against the last query asked and against the one the thread's results
// belong to, since those results may have changed before the signal is handled.
void CompleterWidget::completionResultFinished(quint64 number)
{
    // An answer to an older text is of no use any more.
    if (number != m_lastQuery || !m_thread || m_thread->resultsNumber() != number)
        return;
    m_results = m_thread->results();
    // The highlighted entry outlives a new answer that still holds it, letter case aside;
    // otherwise nothing is highlighted.
    if (!m_results.contains(m_current, Qt::CaseInsensitive))
        m_current.clear();
    if (!m_results.isEmpty()) {
        // Measured in bold because entries matching the typed text are painted bold and need more
        // room.
        QFont bold = m_font;
        bold.setWeight(QFont::Bold);
        const QFontMetrics metrics(bold);
        int width = 0;
        for (const QString &entry : qAsConst(m_results))
            width = qMax(width, metrics.horizontalAdvance(entry)) + 20;
        // A computed width of 60 becomes 120, one of 400 becomes 250.
        width = qBound(120, width, 250);
        resize(width, m_results.size() * m_rowHeight);
        // Kept so that onTimeOut can notice that the edit has moved since.
        m_lastPosition = popupPosition();
        move(m_lastPosition);
    }
    setPopupVisible(!m_results.isEmpty());
}

// The pop-up is a window of its own and doesn't follow the edit, so its place is checked every 300
// milliseconds while it is shown.
void CompleterWidget::onTimeOut()
{
    if (!m_edit || !m_edit->isEnabled() || !m_edit->isVisible() || !m_edit->hasFocus() ||
        popupPosition() != m_lastPosition)
        setPopupVisible(false);
}

void CompleterWidget::setPopupVisible(bool visible)
{
    if (visible) {
        m_timer.start();
        show();
        update();
    } else {
        m_timer.stop();
        // The size is given up on hiding; completionResultFinished therefore sets size and place
        // again before it shows the list.
        setGeometry(QRect());
        hide();
    }
}

void CompleterWidget::acceptCurrent()
{
    if (m_edit)
        m_edit->setText(m_current);
    setPopupVisible(false);
    // With nothing current, the next Down or Up starts at the first entry again.
    m_current.clear();
}

QPoint CompleterWidget::popupPosition() const
{
    return m_edit ? m_edit->mapToGlobal(QPoint(0, m_edit->height() + 3)) : QPoint();
}

void CompleterWidget::highlightRowAt(const QPoint &pos)
{
    // y = 60 gives row 2. Division rounds towards zero, so y = -10 would give row 0; the test of
    // pos.y() below keeps it out.
    const int row = pos.y() / m_rowHeight;
    if (pos.y() >= 0 && row < m_results.size())
        m_current = m_results.at(row);
    update();
}

bool CompleterWidget::hasWordStartingWithTypedText(const QString &entry) const
{
    // Inside the brackets | is a plain character, so words also end there. "Dupont, Jean" gives
    // two words, and typing "je" matches the second.
    static const QRegularExpression separators(QStringLiteral("[\\s|,|;]+"));
    for (const QString &word : entry.split(separators, Qt::SkipEmptyParts)) {
        if (word.startsWith(m_typedText, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool CompleterWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Compared by address: while the edit is being destroyed it is no line edit any more.
    if (watched != m_watched || event->type() != QEvent::KeyPress || !m_edit)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // With no current entry, either key picks the first one. After that the index stops at
        // both ends instead of wrapping: with three entries, Down on index 2 stays at 2.
        int index = m_results.indexOf(m_current);
        if (index < 0)
            index = 0;
        else
            index += key->key() == Qt::Key_Down ? 1 : -1;
        index = m_results.isEmpty() ? 0 : qBound(0, index, m_results.size() - 1);
        m_current = m_results.value(index);
        update();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Tab:
        // Without an entry to accept, both keys keep their usual effect in the edit.
        if (!m_results.isEmpty() && isVisible() && !m_current.isEmpty()) {
            acceptCurrent();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CompleterWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches a pixel past its rectangle on the right and at the bottom, hence
    // the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int i = 0; i < m_results.size(); ++i) {
        const QString &entry = m_results.at(i);
        const int y = i * m_rowHeight;
        const QRect cell(2, y + 2, width() - 4, 21);
        // With the threshold at 2, a single typed letter emphasises nothing.
        const bool emphasised = m_typedText.size() >= m_prefixThreshold && hasWordStartingWithTypedText(entry);
        const bool isCurrent = entry == m_current;
        QColor background = Qt::white;
        QColor text = emphasised ? QColor(Qt::darkRed) : QColor(Qt::black);
        if (isCurrent) {
            background = QColor(QStringLiteral("#a8b7cd"));
            text = Qt::white;
        }
        QFont font = m_font;
        font.setWeight(emphasised ? QFont::Bold : QFont::Normal);
        painter.setFont(font);
        painter.fillRect(cell, background);
        painter.setPen(text);
        painter.drawText(cell.adjusted(5, 0, 5, 0), Qt::AlignLeft | Qt::AlignVCenter, entry);
    }
}

void CompleterWidget::mousePressEvent(QMouseEvent *event)
{
    // The row under the pointer is chosen first, so a click needs no mouse move before it.
    highlightRowAt(event->pos());
    acceptCurrent();
}

void CompleterWidget::mouseMoveEvent(QMouseEvent *event)
{
    highlightRowAt(event->pos());
}
