#include "fieldeditorhooks.h"

#include "dialogseam.h"

#include <QCoreApplication>

namespace
{

FieldEditorHooks::CotationHistory &historyHook()
{
    static FieldEditorHooks::CotationHistory hook;
    return hook;
}

FieldEditorHooks::ImageViewer &viewerHook()
{
    static FieldEditorHooks::ImageViewer hook;
    return hook;
}

FieldEditorHooks::MediaGallery &galleryHook()
{
    static FieldEditorHooks::MediaGallery hook;
    return hook;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("FieldEditorHooks", text);
}

} // namespace

void FieldEditorHooks::setCotationHistory(const CotationHistory &hook)
{
    historyHook() = hook;
}

void FieldEditorHooks::setImageViewer(const ImageViewer &hook)
{
    viewerHook() = hook;
}

void FieldEditorHooks::setMediaGallery(const MediaGallery &hook)
{
    galleryHook() = hook;
}

void FieldEditorHooks::showCotationHistory(QWidget *parent, MaskLayoutFieldCotationData *item,
                                           const QList<CotationHistoricEntry> &history)
{
    if (historyHook())
        historyHook()(parent, item, history);
    else
        tellNotAvailable(parent, tr("The value history"));
}

QWidget *FieldEditorHooks::showImageViewer(QWidget *parent, OpenCollectionInterface *proxy, const QStringList &files,
                                           int start)
{
    if (viewerHook())
        return viewerHook()(parent, proxy, files, start);
    tellNotAvailable(parent, tr("The full-screen viewer"));
    return nullptr;
}

MediaGalleryInterface *FieldEditorHooks::createMediaGallery(QWidget *parent, CommonFieldWidget *field)
{
    return galleryHook() ? galleryHook()(parent, field) : nullptr;
}

bool FieldEditorHooks::hasMediaGallery()
{
    return bool(galleryHook());
}

void FieldEditorHooks::tellNotAvailable(QWidget *parent, const QString &what)
{
    DialogSeam::information(parent, QString(), tr("%1 is not available yet.").arg(what));
}
