#pragma once

#include <QString>

namespace korvana::json {
class Value;
}

namespace korvana {

// One block of a product's introduction: its kind ("text", "img", "mp3" or "mp4") and the text or
// the address of the picture, audio or video.
struct ProductItemDataDescription {
    QString type;
    QString value;
};

bool decode(json::Value v, ProductItemDataDescription& out);

} // namespace korvana
