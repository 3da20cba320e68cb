#pragma once

#include <QPixmap>
#include <QString>

namespace korvana {

// The application's own pictures, drawn in code once and kept:
// "no_pic_korvana" (the placeholder of every picture from the server), "amazing_pic_png" (the
// title picture of timed offers), the tab images "home", "category", "cart", "profile", "about",
// and "search". Icons are drawn in black on transparent so a bar can tint them.
class Images {
public:
    // A null pixmap for an unknown name.
    static QPixmap named(const QString& name);
};

} // namespace korvana
