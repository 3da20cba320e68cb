#pragma once

#include <QFont>
#include <QString>

namespace korvana {

// The height the text needs when wrapped into the given width, plus 5 points of air. The alert
// sizes its box by it and the product screens their row heights.
qreal textHeight(const QString& text, const QFont& font, qreal width);

} // namespace korvana
