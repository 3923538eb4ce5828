#ifndef UNICODELIKEMATCH_H
#define UNICODELIKEMATCH_H

#include <QString>

// In-memory twin of the SQL "like" of the program's connections: the same case- and
// accent-insensitive rules, so a filter evaluated here and by SQLite agree.
// The escape is the null character for none.
bool unicodeLikeMatch(const QString &pattern, const QString &value, QChar escape = QChar());

#endif // UNICODELIKEMATCH_H
