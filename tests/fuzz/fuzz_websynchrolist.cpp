// A site's bookkeeping list from outside ("synchronization.xml", "$publish_log.xml"): its keys
// name the files the publisher uploads and removes. Whatever the file holds, every key read
// must stay inside the site folder, a list the program writes must read back the same, and
// the publisher's hold of the file as bytes must give the list's entries and write its bytes.
#include "fuzzsupport.h"
#include "websynchrolist.h"
#include "websynchrolistfile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace
{
QString listFolder;
QString savedFolder;

void fail(const char *what, const QString &detail)
{
    fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    listFolder = FuzzSupport::scratchFolder() + QStringLiteral("/site/");
    savedFolder = FuzzSupport::scratchFolder() + QStringLiteral("/saved/");
    QDir().mkpath(listFolder);
    QDir().mkpath(savedFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::writeFile(listFolder + WebSynchroList::publishLogFileName(), FuzzSupport::bytes(data, size));
    WebSynchroList list;
    list.loadFrom(listFolder, WebSynchroList::publishLogFileName());
    for (const WebSynchroListItem &item : list.items()) {
        if (!WebSynchroList::isSafeKey(item.key))
            fail("unsafe key kept", item.key);
        const QString joined = QDir::cleanPath(listFolder + item.key);
        if (!joined.startsWith(listFolder))
            fail("key leaves the folder", item.key);
    }
    list.saveTo(savedFolder, WebSynchroList::publishLogFileName());
    WebSynchroList again;
    again.loadFrom(savedFolder, WebSynchroList::publishLogFileName());
    if (again.toMap() != list.toMap())
        fail("written list reads back otherwise", QString::number(list.count()));

    WebSynchroListFile file;
    file.loadFrom(listFolder, WebSynchroList::publishLogFileName());
    const QVector<WebSynchroListItem> &items = list.items();
    const WebSynchroList heldList = file.list();
    const QVector<WebSynchroListItem> &held = heldList.items();
    const bool same = std::equal(
        items.cbegin(), items.cend(), held.cbegin(), held.cend(),
        [](const WebSynchroListItem &a, const WebSynchroListItem &b) { return a.key == b.key && a.id == b.id; });
    if (!same)
        fail("the file held as bytes reads otherwise", QString::number(list.count()));
    file.saveTo(savedFolder, QStringLiteral("held.xml"));
    QFile listBytes(savedFolder + WebSynchroList::publishLogFileName());
    QFile heldBytes(savedFolder + QStringLiteral("held.xml"));
    if (!listBytes.open(QIODevice::ReadOnly) || !heldBytes.open(QIODevice::ReadOnly) ||
        listBytes.readAll() != heldBytes.readAll())
        fail("the file held as bytes writes otherwise", QString::number(list.count()));
    return 0;
}
