#include "ui/TextHeight.h"

#include <QFontMetricsF>

#include <limits>

namespace korvana {

qreal textHeight(const QString& text, const QFont& font, qreal width) {
    const QFontMetricsF metrics(font);
    const QRectF box(0, 0, std::max<qreal>(width, 1), std::numeric_limits<int>::max() / 2.0);
    return metrics.boundingRect(box, Qt::TextWordWrap, text).height() + 5;
}

} // namespace korvana
