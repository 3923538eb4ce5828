#include "imagewidgetpickerinterface.h"

namespace
{
ImageWidgetPickerInterface::Maker &installedMaker()
{
    static ImageWidgetPickerInterface::Maker maker;
    return maker;
}
} // namespace

void ImageWidgetPickerInterface::setMaker(const Maker &maker)
{
    installedMaker() = maker;
}

ImageWidgetPickerInterface *ImageWidgetPickerInterface::create(QWidget *parent)
{
    const Maker &maker = installedMaker();
    return maker ? maker(parent) : nullptr;
}
