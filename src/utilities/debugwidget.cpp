#include "debugwidget.h"

#include "debuglog.h"
#include "dialogseam.h"
#include "ui_debugwidget.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMutexLocker>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>
#include <QThread>

namespace
{
// Guarded by DebugLog::mutex(); cleared by the window's destructor before it goes, so
// a poster on another thread never reaches a window being deleted.
DebugWidget *theWindow = nullptr;
// GUI thread only: a message raised while the window is being built must not build another.
bool creating = false;
} // namespace

DebugWidget::DebugWidget(QWidget *parent) : QWidget(parent, Qt::Tool), m_ui(new Ui::DebugWidget)
{
    qRegisterMetaType<DebugWidget::AppendMode>("DebugWidget::AppendMode");
    m_ui->setupUi(this);
    m_toggleAction = new QAction(this);
    m_toggleAction->setCheckable(true);
    m_toggleAction->setText(tr("Debug view visible"));
    connect(m_toggleAction, &QAction::toggled, this, &DebugWidget::toggleAction_toggled);

    QMutexLocker lock(&DebugLog::mutex());
    if (!theWindow)
        theWindow = this;
}

DebugWidget::~DebugWidget()
{
    QMutexLocker lock(&DebugLog::mutex());
    if (theWindow == this)
        theWindow = nullptr;
}

DebugWidget *DebugWidget::instance(QWidget *parent)
{
    {
        QMutexLocker lock(&DebugLog::mutex());
        if (theWindow)
            return theWindow;
    }
    const bool onGuiThread =
        qobject_cast<QApplication *>(QCoreApplication::instance()) && QThread::currentThread() == qApp->thread();
    if (!onGuiThread || creating)
        return nullptr;
    creating = true;
    auto *created = new DebugWidget(parent);
    creating = false;
    return created;
}

template <typename Call> bool DebugWidget::deliver(Call call)
{
    QMutexLocker lock(&DebugLog::mutex());
    DebugWidget *target = theWindow;
    if (!target)
        return false;
    if (target->thread() == QThread::currentThread()) {
        // Unlocked: appending may itself raise a message that comes back here.
        lock.unlock();
        call(target);
        return true;
    }
    return QMetaObject::invokeMethod(
        target, [target, call] { call(target); }, Qt::QueuedConnection);
}

bool DebugWidget::post(const QString &message, const QString &category, AppendMode mode)
{
    return deliver([message, category, mode](DebugWidget *w) { w->appendLog(message, category, mode); });
}

bool DebugWidget::postClear()
{
    return deliver([](DebugWidget *w) { w->clear(); });
}

bool DebugWidget::postClose()
{
    return deliver([](DebugWidget *w) { w->close(); });
}

bool DebugWidget::postShow()
{
    return deliver([](DebugWidget *w) { w->show(); });
}

void DebugWidget::clear()
{
    m_ui->pteLog->clear();
}

void DebugWidget::saveLog()
{
    const QString proposed = QStringLiteral("debug_log_%1.html").arg(DebugLog::timestamp(1));
    const QString fileName = DialogSeam::getSaveFileName(this, tr("Choose a file name for saving the log"), proposed);
    if (fileName.isEmpty())
        return;
    const QString self = QStringLiteral("DebugWidget");
    QSaveFile file(fileName);
    // Unbuffered: a buffered QSaveFile can commit a short write and report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        appendLog(QStringLiteral("Can't open file for writing '%1'").arg(fileName), self);
        return;
    }
    const QByteArray html = m_ui->pteLog->document()->toHtml().toUtf8();
    if (file.write(html) != html.size() || !file.commit())
        appendLog(QStringLiteral("Can't write content in file '%1'").arg(fileName), self);
    else
        appendLog(QStringLiteral("Log successfully save to '%1'").arg(fileName), self);
}

void DebugWidget::appendLog(const QString &message, const QString &category, DebugWidget::AppendMode mode)
{
    QString lineBreak;
    if (mode == PlainText)
        lineBreak = QStringLiteral("\n");
    else if (mode == Html)
        lineBreak = QStringLiteral("<br />\n");
    const QString entry =
        QStringLiteral("*** %1: %2%3%4").arg(DebugLog::timestamp(0)).arg(category).arg(lineBreak).arg(message);
    if (mode == PlainText)
        m_ui->pteLog->appendPlainText(entry);
    else if (mode == Html)
        m_ui->pteLog->appendHtml(entry);
}

void DebugWidget::appendLog(const QString &message, const QString &category)
{
    appendLog(message, category, PlainText);
}

void DebugWidget::toggleAction_toggled(bool checked)
{
    if (checked != isVisible())
        setVisible(checked);
}

void DebugWidget::on_dbbButtons_clicked(QAbstractButton *button)
{
    switch (m_ui->dbbButtons->standardButton(button)) {
    case QDialogButtonBox::Save:
        saveLog();
        break;
    case QDialogButtonBox::Reset:
        clear();
        break;
    case QDialogButtonBox::Close:
        close();
        break;
    default:
        break;
    }
}

void DebugWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        m_toggleAction->setText(tr("Debug view visible"));
    }
}

void DebugWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_toggleAction->setChecked(true);
}

void DebugWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_toggleAction->setChecked(false);
}

void DebugWidget::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
}
