#pragma once

#include "records/Quantum.h"

#include <QString>

#include <optional>

namespace korvana {

// Amounts the screens write themselves (totals, wallet credit, top-up presets): the decimal style
// of the current locale, with its grouping separators.
QString decimalText(qint64 amount);
// decimalText, a space and the currency label.
QString moneyText(qint64 amount, const QString& currency);
// The integer of a two-shape amount: the number, or a text that reads wholly as a base-10
// integer (platform::readDecimalInteger).
std::optional<qint64> integerAmount(const ISQuantum& amount);

} // namespace korvana
