/*
 * Passes its own identifier and a `true` flag to HomeTVAdsCell's constructor.
 */
#include "ui/rows/HomeTVScrollAdsCell.h"

namespace korvana {

HomeTVScrollAdsCell::HomeTVScrollAdsCell(QWidget* parent)
    : HomeTVAdsCell(QStringLiteral("HomeTVScrollAdsCell"), true, parent) {}

} // namespace korvana
