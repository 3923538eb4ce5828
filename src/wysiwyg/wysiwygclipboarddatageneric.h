#ifndef WYSIWYGCLIPBOARDDATAGENERIC_H
#define WYSIWYGCLIPBOARDDATAGENERIC_H

#include "wysiwygclipboarddatagenericcontext.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappinglist.h"

#include <QList>
#include <QString>

class QMimeData;
class WysiwygComponent;
class WysiwygDataGeneric;

// The design components' data records on the system clipboard, with the place they were
// copied from. Any client of the display may own the clipboard, so reading keeps only design
// records that can be copied and give a controller, and refuses oversized payloads.
class WysiwygClipboardDataGeneric : public XmlObjectMapping
{
    Q_OBJECT
public:
    WysiwygClipboardDataGeneric();

    void mapFields(XmlObjectMappingContext &context) override;

    // False, with the clipboard unchanged, for an empty list; resets the paste offsets.
    static bool copyToClipboard(const QList<WysiwygComponent *> &components, const QString &key,
                                const QString &pathResources, const QString &keyPage);
    // New records owned by the caller, by ascending "z", moved by the paste offset when the
    // payload was copied under the same key and page.
    static QList<WysiwygDataGeneric *> componentsFromClipboard(const QMimeData *mimeData, const QString &key,
                                                               const QString &pathResources, const QString &keyPage);
    static bool canPaste(const QMimeData *mimeData);
    static bool lessByZ(const WysiwygDataGeneric *a, const WysiwygDataGeneric *b);

    QString key() const;
    QString keyPage() const;

    static const QString clipboardMimeType;
    static int pasteOffsetX;
    static int pasteOffsetY;
    // Beyond either bound nothing is pasted.
    static constexpr int maxRecords = 10000;
    static constexpr int maxPayloadBytes = 16 * 1024 * 1024;

    WysiwygClipboardDataGenericContext context;
    XmlObjectMappingList components;

private:
    bool m_tooManyRecords = false;
};

#endif // WYSIWYGCLIPBOARDDATAGENERIC_H
