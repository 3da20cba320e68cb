#pragma once

#include <QString>

namespace korvana::json {
class Value;
}

namespace korvana {

// One block of a product introduction: a paragraph ("text"), a picture ("img"), an audio file
// ("mp3") or a video file ("mp4"). Any other type is kept as it came and shows as nothing. The
// "getContent" answer is a list of these, in display order; the product record carries the same
// blocks as its description.
struct ProductItemDataDescription {
    QString type;
    QString value;
};

bool decode(json::Value v, ProductItemDataDescription& out);

} // namespace korvana
