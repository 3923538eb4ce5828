/*
 * Plans schema changes in the GUI thread, asks before data would be lost, and hands the steps to a
 * worker thread. Control runs from start through waitOrRun and firstPass to runPass, whose timer
 * leads to delayedStartThread; the worker's finished signal then reaches onSqlTaskFinished, which
 * goes on to secondPass or ends the check. A pass with nothing to run falls through to the next
 * one or to finishTraitment, the common end of success, failure and abandonment. The failure and
 * abandonment flags stay set once raised, and a static pointer shared by all dialogs lets one
 * check work at a time.
 */
#include "databasesynchronizerdialog.h"

#include "dbfactory.h"
#include "dbsqlutil.h"
#include "dbsynchronizerthread.h"
#include "dialogseam.h"
#include "opencollectioninterface.h"
#include "tarviskutils.h"

#include <QCloseEvent>
#include <QMap>
#include <QMetaMethod>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

DatabaseSynchronizerDialog::DatabaseSynchronizerDialog(QWidget *parent, OpenCollectionInterface *proxy)
    : QDialog(parent), m_proxy(proxy)
{
    m_ui.setupUi(this);
    m_ui.ttbTop->setType(TarviskDraggableBar::PictureTitleBar);
    m_ui.ttbTop->setWindow(this);
    m_ui.ttbTop->setButtons(TarviskTitleBar::CloseButton);
    // Lets eventFilter paint the frame around the log.
    m_ui.wFrame->installEventFilter(this);
    m_ui.wLoading->start();
    setModal(true);
    if (proxy) {
        setAttribute(Qt::WA_DeleteOnClose);
        m_thread = new DBSynchronizerThread(this);
        // The worker emits from its own thread while this dialog lives in the GUI thread, so both
        // slots are queued and may touch widgets.
        connect(m_thread.data(), &QThread::finished, this, &DatabaseSynchronizerDialog::onSqlTaskFinished);
        connect(m_thread.data(), &DBSynchronizerThread::log, this, &DatabaseSynchronizerDialog::onMessage);
    }
}

// Deleting the worker here ends it while the members of this dialog still exist; without a proxy
// the pointer is null and nothing happens.
DatabaseSynchronizerDialog::~DatabaseSynchronizerDialog()
{
    // The thread is a child: its destructor waits for a pass still running.
    delete m_thread.data();
}

// The QPointer turns null when its dialog is destroyed, so a check that vanished does not block
// the next one.
QPointer<DatabaseSynchronizerDialog> &DatabaseSynchronizerDialog::activeCheck()
{
    static QPointer<DatabaseSynchronizerDialog> check;
    return check;
}

// When there is nothing to run, done is called before start returns.
void DatabaseSynchronizerDialog::start(QObject *context, const std::function<void()> &done)
{
    m_context = context;
    m_done = done;
    if (!m_proxy) {
        // With no factory both passes report nothing to do, and the check ends at once.
        firstPass();
        return;
    }
    // The file is the one open when the check was asked for, even if it has to wait.
    if (DBFactory *factory = m_proxy->dbFactory())
        collectionChanged(factory);
    waitOrRun();
}

// Takes the single slot or waits for its holder. When several checks wait, the first one woken
// takes the slot and the others find it taken and wait again.
void DatabaseSynchronizerDialog::waitOrRun()
{
    // Disconnecting stops later wake-ups, but a call already queued still arrives; m_started
    // catches it.
    for (const QMetaObject::Connection &connection : qAsConst(m_waiting))
        disconnect(connection);
    m_waiting.clear();
    DatabaseSynchronizerDialog *previous = activeCheck();
    if (previous && previous != this) {
        // Planned now, this check would repeat the steps the other has planned but not yet run.
        m_waiting << connect(previous, &DatabaseSynchronizerDialog::checkEnded, this,
                             &DatabaseSynchronizerDialog::waitOrRun, Qt::QueuedConnection)
                  << connect(previous, &QObject::destroyed, this, &DatabaseSynchronizerDialog::waitOrRun,
                             Qt::QueuedConnection);
        return;
    }
    if (m_started)
        return;
    m_started = true;
    // Claimed before planning, so a check started while this one asks its questions finds the slot
    // taken.
    activeCheck() = this;
    firstPass();
}

void DatabaseSynchronizerDialog::firstPass()
{
    if (!runPass(1))
        secondPass();
}

void DatabaseSynchronizerDialog::secondPass()
{
    if (!runPass(2))
        finishTraitment();
}

// True means that steps are scheduled and the check goes on from the event loop. False means that
// nothing was scheduled, whether the plan is empty, the database is closed or refuses, or the
// check has failed or been abandoned; the caller then moves on.
bool DatabaseSynchronizerDialog::runPass(int passes)
{
    m_steps.clear();
    m_passPlan = DBSchemaPlan();
    DBFactory *factory = m_proxy ? m_proxy->dbFactory() : nullptr;
    // After a failure no further pass runs: the database keeps what the last commit left.
    if (!factory || !factory->isOpen() || m_failed)
        return false;
    if (collectionChanged(factory))
        return false;

    DBSchemaPlan plan;
    // Consents given earlier go into each new plan, the index pass included.
    plan.confirmedDrops = m_confirmedDrops;
    plan.confirmedColumnDrops = m_confirmedColumnDrops;
    if (!factory->synchronizeSchema(factory->database(), plan)) {
        m_failed = true;
        m_errorText = tr("The stored structure of the database could not be read.");
        return false;
    }
    // Both questions are asked, whatever the first answer; none where no drop could be made
    // (the folder left, the database is damaged).
    const bool asking = (passes & 1) && factory->isInPlace() && !factory->isDamaged();
    const bool tablesConfirmed = asking && confirmDrops(plan.keptTables);
    const bool columnsConfirmed = asking && confirmColumnDrops(plan.keptColumns);
    // The answers have lengthened the confirmed lists, so the plan is made again from an empty one
    // instead of being added to the first.
    if (tablesConfirmed || columnsConfirmed) {
        plan = DBSchemaPlan();
        plan.confirmedDrops = m_confirmedDrops;
        plan.confirmedColumnDrops = m_confirmedColumnDrops;
        if (!factory->synchronizeSchema(factory->database(), plan)) {
            m_failed = true;
            m_errorText = tr("The stored structure of the database could not be read.");
            return false;
        }
    }

    // A value of 1 takes the table steps, 2 the index steps and 3 both, tables first.
    QList<DBSyncStep> steps;
    if (passes & 1)
        steps += plan.tableQueries;
    if (passes & 2)
        steps += plan.indexQueries;
    if (steps.isEmpty())
        return false;
    // Asked once there are steps: a database that already matches is not reported as failed just
    // because it takes no save.
    if (refused(factory))
        return false;

    // Kept until onSqlTaskFinished knows that the pass has committed.
    if (passes & 1)
        m_passPlan.leavingPictures = plan.leavingPictures;
    if (!isVisible())
        show();
    m_steps = steps;
    // The collection may change during these 300 ms, so delayedStartThread checks it and the right
    // to save again.
    QTimer::singleShot(300, this, &DatabaseSynchronizerDialog::delayedStartThread);
    return true;
}

// A table counts as asked before the answer is known, so a No also holds for later plans of this
// check. True means at least one Yes in this call.
bool DatabaseSynchronizerDialog::confirmDrops(const QStringList &keptTables)
{
    DBFactory *factory = m_proxy->dbFactory();
    bool confirmed = false;
    for (const QString &table : keptTables) {
        if (m_askedTables.contains(table))
            continue;
        m_askedTables.insert(table);
        // A table name cannot be a bound value, so it is quoted into the statement. A negative
        // count is shown as "some".
        const qint64 rows = factory->executeQueryReturningInteger(QStringLiteral("SELECT COUNT(*) FROM ") +
                                                                  DBSqlUtil::quoteIdentifier(table));
        const QString text =
            tr("The table \"%1\" holds %2 records, but no mask of the collection uses it any more.\n"
               "Remove the table and its records for good?")
                .arg(table)
                .arg(rows < 0 ? tr("some") : QString::number(rows));
        if (DialogSeam::question(parentWidget(), tr("Database synchronization"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
            m_confirmedDrops.append(table);
            confirmed = true;
        }
    }
    return confirmed;
}

bool DatabaseSynchronizerDialog::confirmColumnDrops(const QStringList &keptColumns)
{
    // Grouped so that each table gets one question. The key is split at its first dot: "T1.size.x"
    // is column "size.x" of table "T1".
    QMap<QString, QStringList> columnsByTable;
    for (const QString &key : keptColumns)
        columnsByTable[key.section(QLatin1Char('.'), 0, 0)].append(key.section(QLatin1Char('.'), 1));
    bool confirmed = false;
    for (auto it = columnsByTable.cbegin(); it != columnsByTable.cend(); ++it) {
        if (m_askedColumnTables.contains(it.key()))
            continue;
        m_askedColumnTables.insert(it.key());
        // A long list is cut: thousands of names would make a box taller than the screen.
        constexpr int shownColumns = 10;
        QStringList shown;
        for (const QString &column : it.value().mid(0, shownColumns))
            shown.append(QLatin1Char('"') + column + QLatin1Char('"'));
        QString names = shown.join(QStringLiteral(", "));
        // Of 13 columns, ten are named and "and 3 more" follows.
        if (it.value().size() > shownColumns)
            names += tr(" and %n more", nullptr, it.value().size() - shownColumns);
        const QString text = tr("In the table \"%1\", %n column(s) that no field of the masks uses any more hold "
                                "values: %2.\nThey are kept. Remove them and their values for good?",
                                nullptr, it.value().size())
                                 .arg(it.key(), names);
        if (DialogSeam::question(parentWidget(), tr("Database synchronization"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
            // A Yes covers every column of the table, also those the message left out, each stored
            // again as "table.column".
            for (const QString &column : it.value())
                m_confirmedColumnDrops.append(it.key() + QLatin1Char('.') + column);
            confirmed = true;
        }
    }
    return confirmed;
}

void DatabaseSynchronizerDialog::delayedStartThread()
{
    DBFactory *factory = m_proxy ? m_proxy->dbFactory() : nullptr;
    // The order counts: the factory is tested before it is used, and an abandoned check ends
    // before refused could mark it as failed.
    if (!m_thread || !factory || collectionChanged(factory) || refused(factory)) {
        finishTraitment();
        return;
    }
    m_thread->start(m_databasePath, m_steps);
}

// Besides answering, it records the failure and its reason, which finishTraitment shows.
bool DatabaseSynchronizerDialog::refused(DBFactory *factory)
{
    // A moved folder or a damaged database takes no change of structure either.
    QString refusal;
    if (factory->maySave(&refusal))
        return false;
    m_failed = true;
    m_errorText = refusal;
    return true;
}

void DatabaseSynchronizerDialog::onMessage(const QString &text)
{
    m_ui.log->appendPlainText(text);
    // Keeps the newest line in view.
    m_ui.log->verticalScrollBar()->setValue(m_ui.log->verticalScrollBar()->maximum());
    m_ui.log->update();
}

void DatabaseSynchronizerDialog::onSqlTaskFinished()
{
    // finished() is delivered while the thread may still be winding down.
    if (m_thread)
        m_thread->wait();
    // A failed pass leaves the pictures alone, since the columns they belong to are still there.
    if (m_thread && m_thread->error()) {
        m_failed = true;
        m_errorText = m_thread->errorText();
        finishTraitment();
        return;
    }
    // The pass committed: the pictures of the columns it removed can go.
    DBFactory *factory = m_proxy ? m_proxy->dbFactory() : nullptr;
    DBFactory::removeLeavingPictures(factory && factory->isOpen() ? factory->database() : QSqlDatabase(), m_passPlan);
    // Emptied so that the next pass does not remove the same pictures again.
    m_passPlan = DBSchemaPlan();
    // Zero until a pass has committed. After the table pass it becomes 1 and the index pass
    // starts; the end of that pass finds 1 and finishes. If the table pass had no steps, the index
    // pass finds 0 and secondPass plans once more, ending the check when nothing is left.
    if (m_passCount != 0) {
        finishTraitment();
        return;
    }
    m_passCount = 1;
    secondPass();
}

// The first call records the path and later calls compare with it. Once abandoned, a check stays
// so even if the same file is opened again.
bool DatabaseSynchronizerDialog::collectionChanged(DBFactory *factory)
{
    // The steps were planned on one file: once its collection is closed (another may have
    // opened since) they must reach no other, and the check ends without calling back.
    if (m_databasePath.isEmpty() && !m_abandoned)
        m_databasePath = factory->databasePath();
    if (factory->databasePath() != m_databasePath)
        m_abandoned = true;
    return m_abandoned;
}

bool DatabaseSynchronizerDialog::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

// Frees the slot before the warning, so a waiting check need not depend on it being dismissed. The
// callback comes last, after the dialog has closed.
void DatabaseSynchronizerDialog::finishTraitment()
{
    m_passCount = 0;
    if (activeCheck() == this) {
        activeCheck().clear();
        emit checkEnded();
    }
    m_ui.wLoading->stop();
    if (m_failed)
        DialogSeam::warning(parentWidget(), tr("Database synchronization"),
                            tr("The structure of the collection could not be brought up to date; the database "
                               "keeps its former structure.\n%1")
                                .arg(m_errorText));
    close();
    if (m_abandoned)
        return;

    // The context pointer is null once its object is destroyed, and the callback is then dropped.
    if (!m_context || !m_done)
        return;
    m_done();
}

// Escape arrives here without a close event, so this guard is needed beside the one in closeEvent.
void DatabaseSynchronizerDialog::reject()
{
    if (isRunning())
        return;
    QDialog::reject();
}

void DatabaseSynchronizerDialog::closeEvent(QCloseEvent *event)
{
    if (isRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Returning true for the frame's paint event keeps the frame from painting itself over this
// drawing.
bool DatabaseSynchronizerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_ui.wFrame || event->type() != QEvent::Paint)
        return QDialog::eventFilter(watched, event);
    QPainter painter(m_ui.wFrame);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen framePen(Qt::gray, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    TarviskUtils::drawRoundedFrameAround(&painter, m_ui.log, framePen, QBrush(Qt::white, Qt::SolidPattern), 15);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(142, 142, 142));
    painter.setBrush(Qt::NoBrush);
    const QRect box = m_ui.log->geometry();
    // The lines lie just outside the log: with top 20 and height 100, bottom() is 119 and they are
    // drawn at 19 and 120.
    painter.drawLine(box.left(), box.top() - 1, box.right(), box.top() - 1);
    painter.drawLine(box.left(), box.bottom() + 1, box.right(), box.bottom() + 1);
    return true;
}
