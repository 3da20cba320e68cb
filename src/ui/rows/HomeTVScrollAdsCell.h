#pragma once

#include "ui/rows/HomeTVAdsCell.h"

namespace korvana {

// The scrolling banner row: wide banners, twice as wide as tall, in a sideways-scrolling strip
// without an indicator.
class HomeTVScrollAdsCell : public HomeTVAdsCell {
    Q_OBJECT
public:
    explicit HomeTVScrollAdsCell(QWidget* parent = nullptr);
};

} // namespace korvana
