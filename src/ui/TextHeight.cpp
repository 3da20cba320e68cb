#include "ui/TextHeight.h"

#include "toolkit/Label.h"

#include <QFontMetricsF>

#include <limits>

namespace korvana {

qreal textHeight(const QString& text, const QFont& font, qreal width) {
    const QFontMetricsF metrics(font);
    const QRectF box(0, 0, std::max<qreal>(width, 1), std::numeric_limits<int>::max() / 2.0);
    // Measured as the label that shows it lays it out: a field of megabytes wraps into no taller
    // a row than its drawn part needs.
    return metrics.boundingRect(box, Qt::TextWordWrap, toolkit::Label::layoutPrefix(text))
               .height() +
           5;
}

} // namespace korvana
