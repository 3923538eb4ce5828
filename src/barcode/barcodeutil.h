#ifndef BARCODEUTIL_H
#define BARCODEUTIL_H

#include <QString>

// What every source of barcodes agrees a code is: EAN-8 to EAN-13, that is 8 to 13 digits.
class BarcodeUtil
{
public:
    BarcodeUtil() = delete;

    static constexpr int MinimumLength = 8;
    static constexpr int MaximumLength = 13;

    // The digits of the text, spaces and dashes dropped; empty when that is no code.
    static QString normalizedCode(const QString &text);
};

#endif // BARCODEUTIL_H
