#ifndef SHAREDSETTING_H
#define SHAREDSETTING_H

#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

// A process-wide setting that the GUI thread changes while worker threads read it (the
// interface language, the program's date format): every read and write holds a read-write
// lock, as the currency tables do, so a reader always gets a whole value. Reads hand back
// a copy; it reads and assigns like the value itself.
template <typename T> class SharedSetting
{
public:
    SharedSetting() = default;
    explicit SharedSetting(const T &value) : m_value(value) {}
    SharedSetting(const SharedSetting &) = delete;
    SharedSetting &operator=(const SharedSetting &) = delete;

    T value() const
    {
        QReadLocker lock(&m_lock);
        return m_value;
    }
    operator T() const { return value(); }

    SharedSetting &operator=(const T &value)
    {
        QWriteLocker lock(&m_lock);
        m_value = value;
        return *this;
    }
    void clear() { *this = T(); }

private:
    mutable QReadWriteLock m_lock;
    T m_value{};
};

#endif // SHAREDSETTING_H
