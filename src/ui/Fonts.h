#pragma once

#include <QFont>
#include <QString>

namespace korvana {

// The application's two faces. The names the screens ask for are kept as they are everywhere in
// the program; they map to Vazirmatn FD, which draws ASCII digits as Persian digits.
class Fonts {
public:
    static constexpr const char* regularName = "IRANSansWeb(FaNum)";
    static constexpr const char* boldName = "IRANSansWebFaNum-bold";

    // Loads the embedded font files; call once after the QApplication exists.
    static bool install();

    // Sizes are in logical pixels (the phone's points).
    static QFont regular(qreal size);
    static QFont bold(qreal size);
    // By one of the two names above; an unknown name gives the regular face.
    static QFont named(const QString& name, qreal size);
};

} // namespace korvana
