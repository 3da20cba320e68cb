/*
 * Loads the two embedded faces once and builds fonts from them; until both have loaded, every font
 * falls back to sans-serif.
 */
#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace korvana {

namespace {
QString g_regularFamily;
QString g_boldFamily;

QFont make(const QString& family, qreal size, bool bold) {
    QFont f(family.isEmpty() ? QStringLiteral("sans-serif") : family);
    // Qt needs a pixel size above zero, so 0.4, which rounds to 0, becomes 1.
    f.setPixelSize(std::max(1, qRound(size)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}
} // namespace

bool Fonts::install() {
    if (!g_regularFamily.isEmpty())
        return true;
    const int r =
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Vazirmatn-FD-Regular.ttf"));
    const int b =
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Vazirmatn-FD-Bold.ttf"));
    // The names are set after both loads succeed, because a non-empty regular family marks the
    // install as done; after a failure a later call tries again.
    if (r < 0 || b < 0)
        return false;
    g_regularFamily = QFontDatabase::applicationFontFamilies(r).value(0);
    g_boldFamily = QFontDatabase::applicationFontFamilies(b).value(0);
    return true;
}

QFont Fonts::regular(qreal size) {
    return make(g_regularFamily, size, false);
}

QFont Fonts::bold(qreal size) {
    return make(g_boldFamily, size, true);
}

QFont Fonts::named(const QString& name, qreal size) {
    return name == QLatin1String(boldName) ? bold(size) : regular(size);
}

} // namespace korvana
