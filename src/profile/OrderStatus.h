#pragma once

#include <QString>

namespace korvana {

// The text key of an order state as the store names it ("on-hold" reads "onhold"); an empty key
// for a state the shop does not translate (compared exactly, letter case included).
QString orderStatusKey(const QString& status);

} // namespace korvana
