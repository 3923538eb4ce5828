#ifndef MASKITEMDUMP_H
#define MASKITEMDUMP_H

#include <QString>

#include <memory>

class MaskLayoutItemData;

// The designer keeps a listed mask item as its dump: the XML text under the tag "dump", with
// the declaration and the class attribute. Dumps come back from the field list and the undo
// commands, and a dump that reached them from a file or the clipboard is outside input: an
// item is rebuilt from one only through the class registry.
namespace MaskItemDump
{
QString dump(const MaskLayoutItemData &item);
// Null when the dump names no registered class or one that is not a mask item.
std::unique_ptr<MaskLayoutItemData> rebuild(const QString &xml);
} // namespace MaskItemDump

#endif // MASKITEMDUMP_H
