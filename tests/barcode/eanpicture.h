/*
 * Draws EAN codes as images, for use as barcode test input. withCheckDigit() completes a number,
 * modules() turns it into a string of 1 for bar and 0 for space, and picture() paints that string
 * and turns it. Nothing checks the input: codes must be digits only, 13 or 8 of them.
 */
#ifndef EANPICTURE_H
#define EANPICTURE_H

#include <QImage>
#include <QPainter>
#include <QString>
#include <QTransform>

// Pictures of EAN-13 and EAN-8 codes as a printed label shows them, drawn from their digits
// (the check digit as given, right or wrong), then scaled and turned.
namespace EanPicture
{

// Weights alternate 3, 1 from the right, so 12 and 7 digits both work. For 978226623320 the sum is
// 90, and the outer % 10 turns 10 - 0 into the digit 0.
inline QString withCheckDigit(const QString &digits)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) {
        const int weight = (digits.size() - i) % 2 == 1 ? 3 : 1;
        sum += digits.at(i).digitValue() * weight;
    }
    return digits + QString::number((10 - sum % 10) % 10);
}

inline QString modules(const QString &code)
{
    static const char *const left[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                       "0110001", "0101111", "0111011", "0110111", "0001011"};
    // The first of 13 digits gets no bars of its own: it picks the row that says which of the next
    // six use L or G. A leading 9 gives LGGLGL.
    static const char *const parities[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                           "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    auto l = [](int digit) { return QString::fromLatin1(left[digit]); };
    auto r = [&l](int digit) {
        QString bits = l(digit);
        for (QChar &c : bits)
            c = c == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        return bits;
    };
    // For 0, l is 0001101, r its inverse 1110010, and g that reversed, 0100111.
    auto g = [&r](int digit) {
        QString bits = r(digit);
        std::reverse(bits.begin(), bits.end());
        return bits;
    };
    QString bits = QStringLiteral("101");
    if (code.size() == 13) {
        const QString parity = QString::fromLatin1(parities[code.at(0).digitValue()]);
        for (int i = 1; i <= 6; ++i)
            bits += parity.at(i - 1) == QLatin1Char('L') ? l(code.at(i).digitValue()) : g(code.at(i).digitValue());
        bits += QStringLiteral("01010");
        for (int i = 7; i <= 12; ++i)
            bits += r(code.at(i).digitValue());
    } else {
        for (int i = 0; i < 4; ++i)
            bits += l(code.at(i).digitValue());
        bits += QStringLiteral("01010");
        for (int i = 4; i < 8; ++i)
            bits += r(code.at(i).digitValue());
    }
    return bits + QStringLiteral("101");
}

// The code (13 or 8 digits) with modules of the given width in pixels, turned by the angle.
inline QImage picture(const QString &code, qreal moduleWidth, qreal degrees)
{
    const QString bits = modules(code);
    const int quiet = 12;
    // 13 digits make 95 modules and 8 make 67. At a width of 2, the former gives 238 by 140
    // pixels, margins included.
    const QSize size(int((bits.size() + 2 * quiet) * moduleWidth), int(70 * moduleWidth));
    QImage flat(size, QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        for (int i = 0; i < bits.size(); ++i) {
            if (bits.at(i) == QLatin1Char('1'))
                painter.fillRect(QRectF((quiet + i) * moduleWidth, 8 * moduleWidth, moduleWidth, 54 * moduleWidth),
                                 Qt::black);
        }
    }
    if (qFuzzyIsNull(degrees))
        return flat;
    QImage turned = flat.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    // The corners the turn opens are paper too.
    QImage page(turned.size() + QSize(40, 40), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The turned image has transparent corners, so it is painted over white, 20 pixels from each
    // edge.
    painter.drawImage(20, 20, turned.convertToFormat(QImage::Format_ARGB32));
    return page;
}

} // namespace EanPicture

#endif // EANPICTURE_H
