/*
 * Turns draws from the caller's random generator into record values: words, names, prices,
 * category names, book codes, dates and cover pictures. The helpers at the top hold fixed word and
 * name lists, and the functions below pick from them by index or compute a value from a drawn
 * number. The only state that moves is the caller's generator, so adding, dropping or reordering a
 * draw, or changing a list's length, alters what a seed yields from there on. Several functions
 * first draw a number that selects the kind of value, then make further draws that depend on it.
 */
#include "syntheticvalues.h"

#include "currencyutil.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace
{

// Built on the first call and shared by reference afterwards. The length matters beyond phrase():
// category() uses it as the divisor that splits a rank into word and suffix.
const QStringList &words()
{
    static const QStringList list{"river",   "silent", "night",  "garden", "empire", "shadow", "winter", "secret",
                                  "glass",   "ocean",  "house",  "broken", "light",  "stone",  "voyage", "queen",
                                  "little",  "iron",   "storm",  "dream",  "city",   "forest", "last",   "golden",
                                  "song",    "war",    "mirror", "north",  "fire",   "letter", "garçon", "été",
                                  "mädchen", "año",    "café",   "noël",   "öl",     "île",    "ça",     "über"};
    return list;
}

const QStringList &firstNames()
{
    static const QStringList list{"Anna",  "Jean",   "María", "Peter",  "Yuki",   "Olga", "Tomás", "Léa",
                                  "David", "Ingrid", "Chen",  "Fatima", "George", "Zoé",  "Ivan",  "Nora"};
    return list;
}

const QStringList &lastNames()
{
    static const QStringList list{"Martin",   "Dubois", "García",   "Müller", "Tanaka",  "Kowalski", "Smith",  "Rossi",
                                  "Nováková", "Larsen", "Ødegaard", "Haddad", "Lefèvre", "O'Brien",  "Petrov", "Silva"};
    return list;
}

// Titles and names in other scripts: Greek, Cyrillic, Japanese, Arabic, Hebrew, Chinese.
const QStringList &worldTitles()
{
    static const QStringList list{QStringLiteral("Η θάλασσα της νύχτας"),
                                  QStringLiteral("Οδύσσεια"),
                                  QStringLiteral("Война и мир"),
                                  QStringLiteral("Мастер и Маргарита"),
                                  QStringLiteral("Зимняя песня"),
                                  QStringLiteral("雪国"),
                                  QStringLiteral("風の谷の物語"),
                                  QStringLiteral("東京の夜"),
                                  QStringLiteral("ألف ليلة وليلة"),
                                  QStringLiteral("مدينة النحاس"),
                                  QStringLiteral("סיפורי הנהר"),
                                  QStringLiteral("红楼梦"),
                                  QStringLiteral("三体"),
                                  QStringLiteral("Ιστορίες του βορρά"),
                                  QStringLiteral("Тихий Дон")};
    return list;
}

const QStringList &worldNames()
{
    static const QStringList list{QStringLiteral("Νίκος Παπαδόπουλος"), QStringLiteral("Анна Ахматова"),
                                  QStringLiteral("Иван Тургенев"),      QStringLiteral("山田 太郎"),
                                  QStringLiteral("村上 春樹"),          QStringLiteral("نجيب محفوظ"),
                                  QStringLiteral("עמוס עוז"),           QStringLiteral("刘 慈欣")};
    return list;
}

// Repeated entries act as weights: six of the ten are EUR, so a uniform pick gives euros 60
// percent of the time.
const QStringList &currencies()
{
    static const QStringList list{"EUR", "EUR", "EUR", "EUR", "EUR", "EUR", "USD", "USD", "GBP", "JPY"};
    return list;
}

// Code, then the range of its amounts in hundredths; yen and won carry no decimals.
struct Currency {
    const char *code;
    int low;
    // Exclusive, since the amount is drawn with bounded(low, high).
    int high;
    // When set, worldPrice() rounds the amount after the division by 100.
    bool whole;
};
// Repeats are weights here too: three of eleven entries are EUR and two are USD.
const Currency worldCurrencies[] = {
    {"EUR", 100, 12000, false}, {"EUR", 100, 12000, false},  {"EUR", 100, 12000, false},    {"USD", 100, 15000, false},
    {"USD", 100, 15000, false}, {"GBP", 100, 9000, false},   {"JPY", 30000, 2000000, true}, {"CHF", 500, 15000, false},
    {"CAD", 200, 16000, false}, {"SEK", 2000, 90000, false}, {"KRW", 500000, 9000000, true}};

// The heads of the categories' long tails, by kind.
const QStringList &categoryHeads(const QString &kind)
{
    static const QStringList publishers{"Gallimard",     "Penguin",    "Éditions du Seuil", "Hachette",
                                        "Suhrkamp",      "Anagrama",   "Kōdansha",          "Фолио",
                                        "HarperCollins", "Feltrinelli"};
    static const QStringList formats{"DVD", "Blu-ray", "VHS", "4K UHD", "LaserDisc"};
    static const QStringList platforms{"PC", "PlayStation 2", "Nintendo DS", "Xbox 360", "Game Boy", "Switch"};
    static const QStringList labels{"Deutsche Grammophon", "Blue Note", "Motown", "EMI", "Sony Music", "Naïve"};
    if (kind == QLatin1String("format"))
        return formats;
    if (kind == QLatin1String("console"))
        return platforms;
    if (kind == QLatin1String("label"))
        return labels;
    // An unrecognised kind also gets the publishers, so callers never receive an empty list.
    return publishers;
}

const QStringList &categorySuffixes()
{
    static const QStringList list{"Press",  "Books",  "Éditions", "House", "Verlag", "Studio", "Records", "Media",
                                  "& Sons", "Libros", "Group",    "Works", "Kikaku", "Arts",   "Presse",  "Editori"};
    return list;
}

QString capitalised(QString text)
{
    // Indexing the first character of an empty string is not allowed, hence the test.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

} // namespace

namespace SyntheticValues
{

QString phrase(QRandomGenerator &random, int minimum, int maximum)
{
    QStringList chosen;
    // The upper bound of bounded() is exclusive, so the added 1 lets maximum itself be drawn.
    // Words are picked independently and may repeat within a phrase.
    const int count = random.bounded(minimum, maximum + 1);
    for (int i = 0; i < count; ++i)
        chosen << words().at(random.bounded(words().size()));
    return capitalised(chosen.join(QLatin1Char(' ')));
}

QString person(QRandomGenerator &random)
{
    return firstNames().at(random.bounded(firstNames().size())) + QLatin1Char(' ') +
           lastNames().at(random.bounded(lastNames().size()));
}

QString price(QRandomGenerator &random)
{
    const QString code = currencies().at(random.bounded(currencies().size()));
    double amount = random.bounded(100, 12000) / 100.0;
    // The draw gives 1.00 to 119.99; for yen it is scaled back to a whole amount, so 45.67 becomes
    // 4567.
    if (code == QLatin1String("JPY"))
        amount = std::round(amount * 100);
    return CurrencyUtil::formatAmount(amount, code);
}

QString title(QRandomGenerator &random)
{
    // The thresholds are cumulative: 0 to 7 gives a title in another script (8 percent), 8 to 11 a
    // phrase followed by a number from 1 to 39 (4 percent), and the rest a plain phrase.
    const int kind = random.bounded(100);
    if (kind < 8)
        return worldTitles().at(random.bounded(worldTitles().size()));
    if (kind < 12)
        return phrase(random, 1, 4) + QStringLiteral(" %1").arg(random.bounded(1, 40));
    return phrase(random, 1, 6);
}

QString worldPerson(QRandomGenerator &random)
{
    if (random.bounded(100) < 6)
        return worldNames().at(random.bounded(worldNames().size()));
    return person(random);
}

QString worldPrice(QRandomGenerator &random)
{
    const Currency &currency = worldCurrencies[random.bounded(int(std::size(worldCurrencies)))];
    // For JPY the bounds 30000 and 2000000 mean 300 to just under 20000 yen, before rounding.
    double amount = random.bounded(currency.low, currency.high) / 100.0;
    if (currency.whole)
        amount = std::round(amount);
    return CurrencyUtil::formatAmount(amount, QString::fromLatin1(currency.code));
}

QString category(QRandomGenerator &random, const QString &kind)
{
    if (random.bounded(20) == 0)
        return QString();
    // Rank r is drawn with a probability falling like 1/r: ten names hold a third of the
    // records, the last few hundred one or two in a thousand each.
    const int tail = 600;
    // The exponent is uniform between 0 and ln 600, so the result lies between 1 and 600 and is
    // spread evenly on a logarithmic scale. Truncating and subtracting 1 gives a rank from 0. Rank
    // 0 covers results from 1 to 2, a share of ln 2 / ln 600, or about 11 percent.
    const int rank = int(std::exp(random.generateDouble() * std::log(double(tail)))) - 1;
    const QStringList &heads = categoryHeads(kind);
    if (rank < heads.size())
        return heads.at(rank);
    // Ranks past the heads are numbered from 0 and split into a word (remainder) and a suffix
    // (quotient). With ten publishers, rank 57 gives number 47: word 7 and suffix 1, "Secret
    // Books". The 40 words and 16 suffixes make 640 pairs, more than the tail needs, so no two
    // ranks share a name; shortening either list could break that.
    const int number = rank - heads.size();
    return capitalised(words().at(number % words().size())) + QLatin1Char(' ') +
           categorySuffixes().at((number / words().size()) % categorySuffixes().size());
}

QString ean(QRandomGenerator &random)
{
    QString digits = QStringLiteral("978");
    for (int i = 0; i < 9; ++i)
        digits += QChar('0' + random.bounded(10));
    // Weights alternate 1 and 3 from the left. For 978000000000 the sum is 9 + 21 + 8 = 38, so the
    // check digit is 2. The outer remainder turns 10 into 0 when the sum is already a multiple of
    // ten.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits.at(i).unicode() - '0') * (i % 2 ? 3 : 1);
    return digits + QChar('0' + (10 - sum % 10) % 10);
}

QDate date(QRandomGenerator &random)
{
    // One fifth fall before 1970, a tenth from 2039 on, and the remaining 70 percent from 1970 to
    // 2025. Each closing date is itself excluded, and nothing falls between 2026 and 2038.
    const int kind = random.bounded(100);
    if (kind < 20)
        return QDate(1500, 1, 1).addDays(random.bounded(int(QDate(1500, 1, 1).daysTo(QDate(1969, 12, 31)))));
    if (kind < 30)
        return QDate(2039, 1, 1).addDays(random.bounded(int(QDate(2039, 1, 1).daysTo(QDate(2300, 12, 31)))));
    return QDate(1970, 1, 1).addDays(random.bounded(int(QDate(1970, 1, 1).daysTo(QDate(2025, 12, 31)))));
}

QImage cover(QRandomGenerator &random, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, QColor::fromHsv(random.bounded(360), 120 + random.bounded(100), 200));
    fill.setColorAt(1, QColor::fromHsv(random.bounded(360), 150, 60 + random.bounded(80)));
    // A new QImage has undefined pixels, so this fill must cover the whole rectangle before the
    // band is blended over it.
    painter.fillRect(image.rect(), fill);
    // The band of the title, at a seeded height, as on a book's jacket.
    const int band = qMax(4, size.height() * 2 / 15);
    const int margin = size.width() / 15;
    // The band starts between about 4/45 and 24/45 of the height, so it stays inside the picture:
    // at height 180 the top is 16 to 95 and the 24-pixel band ends by 119. The lower limit of 1
    // keeps the range valid for tiny heights.
    const int top = size.height() * 4 / 45 + random.bounded(qMax(1, size.height() * 4 / 9));
    painter.fillRect(QRect(margin, top, size.width() - 2 * margin, band), QColor(255, 255, 255, 180));
    return image;
}

QImage variedCover(QRandomGenerator &random)
{
    const int width = random.bounded(60, 321);
    // Most are of a book's or a case's proportions, some square (records), some wide.
    const int shape = random.bounded(10);
    // Height over width: 1.5 for seven in ten, 1.0 for two, 0.7 for one.
    const double ratio = shape < 7 ? 1.5 : shape < 9 ? 1.0 : 0.7;
    return cover(random, QSize(width, qBound(40, int(width * ratio), 480)));
}

} // namespace SyntheticValues
