#pragma once

#include <QPixmap>
#include <QString>

namespace korvana {

// The product page's own icons, drawn in code once and kept, black on transparent so a button's
// tint colours them: "share", "heart_fill", "heart_empty", "view", "comment", "info",
// "media_icon".
class ProductIcons {
public:
    // A null pixmap for an unknown name.
    static QPixmap named(const QString& name);
};

// The white box of the page's boxed rows with its soft shadow along a rectangle of `size`.
void productBoxShadow(QWidget* box, const QSizeF& size);

} // namespace korvana
