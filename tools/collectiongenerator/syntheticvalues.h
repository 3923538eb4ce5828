#ifndef SYNTHETICVALUES_H
#define SYNTHETICVALUES_H

#include <QDate>
#include <QImage>
#include <QRandomGenerator>
#include <QSize>
#include <QString>

// The one source of synthetic record values, for the collection generator and the
// benchmarks alike: every value is drawn from the caller's seeded stream, so a seed always
// gives the same values, in the same order, on every machine.
namespace SyntheticValues
{

// minimum to maximum words, the first capitalised; accented words among them.
QString phrase(QRandomGenerator &random, int minimum, int maximum);
// "First Last" with accented letters in some names.
QString person(QRandomGenerator &random);
// An amount in one of a few currencies ("12.50 EUR"), most of them euros.
QString price(QRandomGenerator &random);

// A title: mostly a phrase, sometimes in Greek, Cyrillic, Japanese or Arabic script, or with
// a number in it.
QString title(QRandomGenerator &random);
// A person as person(), sometimes written in another script.
QString worldPerson(QRandomGenerator &random);
// An amount in one of many currencies, each with its own range.
QString worldPrice(QRandomGenerator &random);
// A category out of a long tail: a few names hold most records, hundreds hold a few each.
// A null text for about one record in twenty.
QString category(QRandomGenerator &random, const QString &kind);
// A valid EAN-13 with its check digit.
QString ean(QRandomGenerator &random);
// A date from 1500 to 2300, mostly in the last century; dates before 1970 and after 2038 are
// common enough to be in any few hundred records.
QDate date(QRandomGenerator &random);

// A cover of that size: a seeded two-colour gradient with a title band.
QImage cover(QRandomGenerator &random, const QSize &size);
// A cover of a seeded size between 60x80 and 320x480, mostly of a book's proportions.
QImage variedCover(QRandomGenerator &random);

} // namespace SyntheticValues

#endif // SYNTHETICVALUES_H
