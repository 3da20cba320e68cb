#pragma once

#include "records/product/ProductItemDataDescription.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace korvana {

// What the product introduction makes of each block, apart from how it is drawn.
class DescriptionBlocks {
public:
    enum class Kind { Text, Image, Audio, Video, Other };

    // By the exact type word: "text", "img", "mp3", "mp4"; anything else (also "TEXT") is Other.
    static Kind kind(const QString& type);
    // A block shows one row when its value is not empty, whatever its type.
    static int rowCount(const ProductItemDataDescription& block);

    // The address a media block plays: its value as written (not encoded), and only when it is a
    // valid http or https address. Anything else is never handed to the player.
    static std::optional<QUrl> mediaAddress(const QString& value);
    // The address a picture block loads: percent-encoded as every picture address is, and only
    // when it is http or https; nothing means the placeholder stays.
    static std::optional<QUrl> pictureAddress(const QString& value);
};

} // namespace korvana
