/*
 * Keeps the installed loader in a guarded pointer, so instance() returns null before installation
 * and again once the loader is destroyed.
 */
#include "flyerimageloader.h"

#include <QPointer>

static QPointer<FlyerImageLoader> s_loader;

FlyerImageLoader *FlyerImageLoader::instance()
{
    return s_loader.data();
}

void FlyerImageLoader::setInstance(FlyerImageLoader *loader)
{
    s_loader = loader;
}
