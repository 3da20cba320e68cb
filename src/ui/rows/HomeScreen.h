#pragma once

#include <QtGlobal>

namespace korvana {

// The phone screen the home rows are measured against: the key window's width (390 points until
// a window exists).
class HomeScreen {
public:
    static qreal width();
};

} // namespace korvana
