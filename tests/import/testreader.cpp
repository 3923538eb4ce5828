#include "testreader.h"

#include "thirdpartyreadersregistry.h"

QList<QHash<QString, QString>> TestReader::items;
bool TestReader::holding = false;
QString TestReader::failure;
QString TestReader::pictures;
std::function<void()> TestReader::beforeInsert;

namespace
{
QSemaphore &gate()
{
    static QSemaphore semaphore;
    return semaphore;
}
} // namespace

TestReader::TestReader(QObject *parent) : ThirdPartyReaderInterface(parent)
{
    ThirdPartyReadersRegistry::registerReaderClass(this);
}

QSemaphore &TestReader::entered()
{
    static QSemaphore semaphore;
    return semaphore;
}

void TestReader::release()
{
    gate().release();
}

void TestReader::reset()
{
    items.clear();
    holding = false;
    failure.clear();
    pictures.clear();
    beforeInsert = nullptr;
    entered().tryAcquire(entered().available());
    gate().tryAcquire(gate().available());
}

ThirdPartyReaderInfo TestReader::readerInfo() const
{
    static const ThirdPartyReaderInfo info{type,
                                           QStringLiteral("Test reader"),
                                           QIcon(),
                                           QStringLiteral("<b>Lecteur</b> de test"),
                                           QStringLiteral("<b>Reader</b> for the tests"),
                                           {QStringLiteral("testing")}};
    return info;
}

QList<QHash<QString, QString>> TestReader::readItems()
{
    if (holding) {
        entered().release();
        gate().acquire();
    }
    if (!failure.isEmpty()) {
        setErrorString(failure);
        emit message(failure);
        return {};
    }
    QList<QHash<QString, QString>> read;
    for (const QHash<QString, QString> &item : qAsConst(items)) {
        // An item without mask, as a reader counts it.
        if (item.contains(QStringLiteral("skip")))
            targetMask(QStringLiteral("no such thematic"), false, nullptr);
        else
            read.append(item);
    }
    return read;
}

QString TestReader::imageFolder() const
{
    if (beforeInsert)
        beforeInsert();
    return pictures;
}
