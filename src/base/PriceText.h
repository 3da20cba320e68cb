#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace korvana {

// A price as styled text, computed without any toolkit: the interface library turns it into a
// label's rich text (ui/PriceLabel.h).
struct PriceText {
    enum class ColorRole { Green, Red }; // appGreenColor, appRedColor
    enum class Alignment { Left, Center, Right };

    struct Run {
        QString text;
        ColorRole color = ColorRole::Green;
        bool bold = true;           // "IRANSansWebFaNum-bold" 12
        bool strikeThrough = false; // in appRedColor
        bool operator==(const Run&) const = default;
    };

    Alignment alignment = Alignment::Left;
    Run first;                 // always present
    std::optional<Run> second; // the sale price, only when a sale applies

    // The one-text form of lists and cart lines: first, a plain space, then second.
    QString plainText() const;
};

} // namespace korvana
