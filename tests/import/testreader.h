#ifndef TESTREADER_H
#define TESTREADER_H

#include "thirdpartyreaderinterface.h"

#include <QHash>
#include <QList>
#include <QSemaphore>
#include <QStringList>

#include <functional>

// A reader of its own type for the import thread's and dialog's tests: it gives the items a
// test set, counts the ones marked "skip" as without mask, and can hold its reading until the
// test lets it go, so that a test acts while an import runs. Registered when first built.
class TestReader : public ThirdPartyReaderInterface
{
    Q_OBJECT
public:
    static constexpr int type = 900;

    Q_INVOKABLE explicit TestReader(QObject *parent = nullptr);

    // What the next reading gives, and whether it waits for release() first (entered() is
    // released when it starts waiting).
    static QList<QHash<QString, QString>> items;
    static bool holding;
    static QString failure;
    static QSemaphore &entered();
    static void release();
    static void reset();

    ThirdPartyReaderInfo readerInfo() const override;
    QList<QHash<QString, QString>> readItems() override;
    QString fieldCodeFor(const QString &, const QString &, const QString &sourceField) override { return sourceField; }
    QString imagePath(const QString &value) const override { return value; }
    QString convertValue(const QString &, const QString &, const QString &, const QString &value) override
    {
        return value;
    }
    QString imageFolder() const override;

    static QString pictures;
    // Called when the import asks for the picture folder: on the import's thread, its
    // connection open, just before the records are inserted.
    static std::function<void()> beforeInsert;
};

#endif // TESTREADER_H
