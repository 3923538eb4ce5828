#include "failingdevice.h"

FailingDevice::FailingDevice(qint64 failAfter, QObject *parent) : QIODevice(parent), m_failAfter(failAfter) {}

qint64 FailingDevice::readData(char *, qint64)
{
    return -1;
}

qint64 FailingDevice::writeData(const char *data, qint64 size)
{
    const qint64 room = m_failAfter - m_data.size();
    if (room <= 0) {
        m_failed = true;
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
    const qint64 n = qMin(room, size);
    m_data.append(data, int(n));
    return n;
}
