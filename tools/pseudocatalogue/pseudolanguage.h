#ifndef PSEUDOLANGUAGE_H
#define PSEUDOLANGUAGE_H

#include <QString>

// The pseudo language of the retranslation checks: every text of the program, translated into
// itself behind a marker that no real text holds, so a window shows at a glance which of its
// texts followed a language switch.
namespace PseudoLanguage
{
inline QString code()
{
    return QStringLiteral("xx");
}
inline QString marker()
{
    return QStringLiteral("\u27ea");
}
} // namespace PseudoLanguage

#endif // PSEUDOLANGUAGE_H
