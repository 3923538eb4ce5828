#ifndef SEARCHDRIVERLINKS_H
#define SEARCHDRIVERLINKS_H

#include <QString>

class QLabel;

// The information links of the driver editors: the address comes from settings a shared folder
// may hold, so it is escaped and only an http or https address becomes a link or is opened.
namespace SearchDriverLinks
{
// Wraps the text into a link to the address; false (plain text shown) for any other address.
bool makeLink(QLabel *label, const QString &address, const QString &text);
} // namespace SearchDriverLinks

#endif // SEARCHDRIVERLINKS_H
