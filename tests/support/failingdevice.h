#ifndef FAILINGDEVICE_H
#define FAILINGDEVICE_H

#include <QByteArray>
#include <QIODevice>

// A write device that accepts the first N bytes and then fails every write,
// for checking that a save that breaks midway is reported and loses nothing.
class FailingDevice : public QIODevice
{
    Q_OBJECT
public:
    explicit FailingDevice(qint64 failAfter, QObject *parent = nullptr);

    QByteArray written() const { return m_data; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    qint64 m_failAfter;
    QByteArray m_data;
    bool m_failed = false;
};

#endif // FAILINGDEVICE_H
