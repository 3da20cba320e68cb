#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace korvana {

namespace toolkit {
class Label;
}

// What the payment step's cells draw alike: bold 12 one-line labels, thin gray separators, and a
// key at the leading edge with its value at the trailing edge.
class PaymentLines {
public:
    static toolkit::Label* label(QWidget* parent, const QColor& color, const QString& text = {});
    static QWidget* separator(QWidget* parent, qreal alpha);
    static void placePair(toolkit::Label* key, toolkit::Label* value, int top, int height,
                          int width, Qt::LayoutDirection dir);
};

} // namespace korvana
