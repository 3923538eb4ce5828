#include "maskitemeditorregistry.h"

#include <QMap>
#include <QPair>

namespace
{

using Creators = QPair<MaskItemEditorRegistry::WidgetCreator, MaskItemEditorRegistry::MultiEditCreator>;

// Filled before main() by the registrations of other libraries: built on first use.
QMap<QString, Creators> &creators()
{
    static QMap<QString, Creators> map;
    return map;
}

} // namespace

QString MaskItemEditorRegistry::registerEditors(const QString &className, WidgetCreator widget,
                                                MultiEditCreator multiEdit)
{
    creators().insert(className, Creators(widget, multiEdit));
    return className;
}

MaskItemEditorRegistry::WidgetCreator MaskItemEditorRegistry::widgetCreator(const QString &className)
{
    return creators().value(className).first;
}

MaskItemEditorRegistry::MultiEditCreator MaskItemEditorRegistry::multiEditCreator(const QString &className)
{
    return creators().value(className).second;
}

QStringList MaskItemEditorRegistry::classNames()
{
    return creators().keys();
}
