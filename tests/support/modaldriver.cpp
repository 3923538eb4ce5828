#include "modaldriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QWidget>
#include <QtTest>

ModalDriver::ModalDriver(int timeoutMs)
{
    m_poll.setInterval(20);
    connect(&m_poll, &QTimer::timeout, this, &ModalDriver::poll);
    m_poll.start();
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        m_actions.clear();
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    m_watchdog.start(timeoutMs);
}

void ModalDriver::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    auto *dialog = qobject_cast<QDialog *>(modal);
    if (!dialog || dialog == m_current || !dialog->isVisible() ||
        m_ignored.contains(QString::fromLatin1(dialog->metaObject()->className())))
        return;
    m_current = dialog;
    m_seen << QString::fromLatin1(dialog->metaObject()->className());
    if (m_actions.isEmpty()) {
        dialog->reject();
        return;
    }
    const auto action = m_actions.takeFirst();
    action(dialog);
}

void ModalDriver::clickOk(QWidget *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    QAbstractButton *ok = box ? box->button(QDialogButtonBox::Ok) : nullptr;
    if (!ok)
        ok = dialog->findChild<QAbstractButton *>(QStringLiteral("okButton"));
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}
