#include "wysiwygclipboarddatageneric.h"

#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygmodulegeneric.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <memory>

const QString WysiwygClipboardDataGeneric::clipboardMimeType =
    QStringLiteral("application/x-qt-windows-mime;version='2.5';value='vostrelin_components'");
int WysiwygClipboardDataGeneric::pasteOffsetX = 0;
int WysiwygClipboardDataGeneric::pasteOffsetY = 0;

namespace
{
// Told by the meta-object: a payload may name any registered record class.
bool wysiClipIsDesignRecord(XmlObjectMapping *object)
{
    return qobject_cast<WysiwygDataGeneric *>(object) != nullptr;
}
} // namespace

WysiwygClipboardDataGeneric::WysiwygClipboardDataGeneric() : XmlObjectMapping(nullptr) {}

void WysiwygClipboardDataGeneric::mapFields(XmlObjectMappingContext &ctx)
{
    const QString listKey = QStringLiteral("list_components");
    mapObject(ctx, QStringLiteral("context"), &context);
    if (!ctx.isReading()) {
        mapList(ctx, listKey, &components);
        return;
    }
    components.clear();
    components.setAutoDelete(true);
    const QDomElement list = ctx.findChildElement(listKey, QDomElement());
    if (list.isNull())
        return;
    // Counted before any record is built, so a flood of elements costs no allocation.
    int count = 0;
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (++count > maxRecords) {
            m_tooManyRecords = true;
            return;
        }
    }
    const QDomElement kept = ctx.element();
    if (!ctx.enterElement(list))
        return;
    const QVector<XmlObjectMapping *> records = readObjectElements(ctx, list, false, &wysiClipIsDesignRecord);
    ctx.leaveElement(kept);
    for (XmlObjectMapping *record : records) {
        if (record)
            components.append(record);
    }
}

bool WysiwygClipboardDataGeneric::copyToClipboard(const QList<WysiwygComponent *> &components, const QString &key,
                                                  const QString &pathResources, const QString &keyPage)
{
    pasteOffsetX = 0;
    pasteOffsetY = 0;
    if (components.isEmpty())
        return false;
    WysiwygClipboardDataGeneric payload;
    payload.context.setValues(key, pathResources, keyPage);
    // Only written: the list points at the components' own records.
    payload.components.setAutoDelete(false);
    for (WysiwygComponent *component : components) {
        WysiwygDataGeneric *record = component ? component->data() : nullptr;
        if (record && record->isCopyable())
            payload.components.append(record);
    }
    const QByteArray bytes = payload.toXml(QStringLiteral("dump"), true, false).toUtf8();
    auto *mimeData = new QMimeData();
    mimeData->setData(clipboardMimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(mimeData, QClipboard::Clipboard);
    return true;
}

QList<WysiwygDataGeneric *> WysiwygClipboardDataGeneric::componentsFromClipboard(const QMimeData *mimeData,
                                                                                 const QString &key,
                                                                                 const QString &pathResources,
                                                                                 const QString &keyPage)
{
    QList<WysiwygDataGeneric *> result;
    if (!mimeData)
        return result;
    QByteArray bytes = mimeData->data(clipboardMimeType);
    if (bytes.size() > maxPayloadBytes) {
        qWarning() << "clipboard payload of" << bytes.size() << "bytes not pasted, the limit is" << maxPayloadBytes;
        return result;
    }
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    WysiwygClipboardDataGeneric payload;
    if (!bytes.isEmpty())
        payload.fromXml(QString::fromUtf8(bytes), QStringLiteral("dump"), nullptr);
    if (payload.m_tooManyRecords) {
        qWarning() << "clipboard payload of more than" << maxRecords << "records not pasted";
        return result;
    }
    WysiwygClipboardDataGenericContext target;
    target.setValues(key, pathResources, keyPage);

    bool shift = false;
    if (payload.context.key == key) {
        shift = payload.context.key_page == keyPage;
    } else {
        pasteOffsetX = 0;
        pasteOffsetY = 0;
    }

    // The payload hands its records over instead of having them cloned once more.
    QList<WysiwygDataGeneric *> records;
    for (XmlObjectMapping *item : qAsConst(payload.components.items))
        records.append(qobject_cast<WysiwygDataGeneric *>(item));
    payload.components.setAutoDelete(false);
    payload.components.items.clear();
    std::stable_sort(records.begin(), records.end(), &WysiwygClipboardDataGeneric::lessByZ);

    if (shift) {
        pasteOffsetX += 10;
        pasteOffsetY += 10;
    }
    for (WysiwygDataGeneric *record : qAsConst(records)) {
        // A record the scene could not build a component from is left out here, so that a
        // paste of nothing usable opens no undo step.
        const std::unique_ptr<WysiwygModuleGeneric> controller(record ? record->createModule() : nullptr);
        if (!controller || !record->isCopyable()) {
            delete record;
            continue;
        }
        record->adaptToClipboardContext(&payload.context, &target);
        if (shift)
            record->geometry.pos += QPoint(pasteOffsetX, pasteOffsetY);
        record->pasted();
        result.append(record);
    }
    return result;
}

bool WysiwygClipboardDataGeneric::canPaste(const QMimeData *mimeData)
{
    return mimeData && mimeData->hasFormat(clipboardMimeType);
}

bool WysiwygClipboardDataGeneric::lessByZ(const WysiwygDataGeneric *a, const WysiwygDataGeneric *b)
{
    if (!a || !b)
        return false;
    return a->geometry.z < b->geometry.z;
}

QString WysiwygClipboardDataGeneric::key() const
{
    return context.key;
}

QString WysiwygClipboardDataGeneric::keyPage() const
{
    return context.key_page;
}
