#ifndef JSONESCAPE_H
#define JSONESCAPE_H

#include <QString>

// The text as the inside of a double-quoted string of a generated script (and of JSON): the
// backslash, the double quote, control characters, U+2028 and U+2029 are escaped, and so is
// "<", so that no text can end its string or open markup in a page that holds the script.
QString jsonEscaped(const QString &text);
// The same between double quotes.
QString jsonQuoted(const QString &text);

#endif // JSONESCAPE_H
