/*
 * Defines the app's fixed palette, passes two system colours through from the toolkit and parses
 * colours sent as hex text.
 */
#include "ui/Colors.h"

#include "toolkit/SystemColors.h"

namespace korvana {

QColor appBackgroundColor() {
    return QColor::fromRgbF(0.95f, 0.95f, 0.95f);
}
QColor appGreenColor() {
    return QColor::fromRgbF(0.04f, 0.5f, 0.0f);
}
QColor appRedColor() {
    return QColor::fromRgbF(1.0f, 0.2f, 0.2f);
}
QColor appMidGrayColor() {
    return QColor::fromRgbF(0.7f, 0.7f, 0.7f);
}
QColor appLightGrayColor() {
    return QColor::fromRgbF(0.77f, 0.77f, 0.77f);
}
QColor appDarkColor() {
    return QColor::fromRgbF(0.13f, 0.23f, 0.26f);
}
QColor appGrayColor() {
    return QColor::fromRgbF(0.5f, 0.5f, 0.5f);
}
QColor appBlueColor() {
    return QColor::fromRgbF(0.29f, 0.21f, 1.0f);
}

QColor systemGrayColor() {
    return toolkit::systemGray();
}
QColor systemRedColor() {
    return toolkit::systemRed();
}

QColor colorFromHex(const QString& hex) {
    QString s = hex.trimmed().toUpper();
    if (s.startsWith(u'#'))
        s.remove(0, 1);
    // The length is checked after the "#" goes but with any 0X still in place, so "0x0A8000"
    // counts eight characters and gives gray.
    if (s.size() != 6)
        return QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    // Read like a scanner: an optional 0X, then hex digits up to the first other character.
    qsizetype i = s.startsWith(QLatin1String("0X")) ? 2 : 0;
    quint32 value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        // Six digits at most, so the value stays within 24 bits. "0A8000" gives red 10, green 128,
        // blue 0; "12G456" stops at the G with 0x12, which lands in the lowest byte as blue 18.
        value = value * 16 + quint32(digit);
    }
    return QColor::fromRgbF(float((value >> 16) & 0xFF) / 255.0f,
                            float((value >> 8) & 0xFF) / 255.0f, float(value & 0xFF) / 255.0f);
}

} // namespace korvana
