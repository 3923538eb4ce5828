#ifndef HTMLENTITYENCODE_H
#define HTMLENTITYENCODE_H

#include <QString>

// The text as it goes into a generated page: "&", "<", ">", the double quote and every
// character above 0x7D become numeric references ("&#60;", "&#128512;": one per code point, a
// lone surrogate as U+FFFD); with the flags a space becomes "&nbsp;" and a line feed "&#10;".
// Other characters, control characters included, pass unchanged.
QString htmlEntityEncode(const QString &text, bool spacesAsNbsp = false, bool newlinesAsEntity = false);

#endif // HTMLENTITYENCODE_H
