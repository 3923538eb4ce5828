/*
 * Orders two texts as the user's sort locale does, through an ICU collator. compare settles empty
 * texts itself, then uses the collator cached for its thread, which open makes anew when the sort
 * locale has changed. Where ICU gives none, it falls back to QString's own comparison.
 */
#include "textcollator.h"

#include <unicode/ucol.h>

namespace
{

// One collator per thread, opened for the locale it last served: a collator is not to be
// shared between threads, and opening one costs more than many comparisons.
struct ThreadCollator {
    QLocale locale;
    UCollator *collator = nullptr;
    bool opened = false;

    ~ThreadCollator()
    {
        if (collator)
            ucol_close(collator);
    }
};

// The cast passes the text without a copy, as QChar and UChar are both 16 bits wide.
const UChar *units(const QString &text)
{
    return reinterpret_cast<const UChar *>(text.constData());
}

} // namespace

QLocale TextCollator::sortLocale()
{
    return QLocale::system().collation();
}

UCollator *TextCollator::open(const QLocale &locale)
{
    // ICU gets underscores for hyphens: "de-CH" becomes "de_CH".
    const QByteArray name = locale.language() == QLocale::C
                                ? QByteArrayLiteral("root")
                                : locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    UCollator *collator = ucol_open(name.constData(), &status);
    if (U_FAILURE(status)) {
        if (collator)
            ucol_close(collator);
        return nullptr;
    }
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_DEFAULT_STRENGTH, &status);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    return collator;
}

int TextCollator::compare(const QString &a, const QString &b)
{
    // An empty text first, as localeAwareCompare has it.
    if (a.isEmpty() || b.isEmpty())
        return int(!a.isEmpty()) - int(!b.isEmpty());
    thread_local ThreadCollator mine;
    const QLocale locale = sortLocale();
    // A failed open counts as opened too: the null collator stays cached, so ICU is not asked
    // again until the locale changes.
    if (!mine.opened || mine.locale != locale) {
        // The old collator is closed first, as its only pointer is about to be overwritten.
        if (mine.collator)
            ucol_close(mine.collator);
        mine.collator = open(locale);
        mine.locale = locale;
        mine.opened = true;
    }
    if (!mine.collator)
        return a.compare(b);
    const UCollationResult r = ucol_strcoll(mine.collator, units(a), a.size(), units(b), b.size());
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}
