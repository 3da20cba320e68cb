/*
 * Draws a key and a value at opposite edges of a row, with wording and colour picked by a kind
 * number. The layout depends on the texts as well as on the row's size, so it is run from two
 * places: the layout callback and the end of `configure`.
 */
#include "checkout/ui/CartTVKeyValueCell.h"

#include "base/TextTable.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

namespace korvana {

namespace {

QWidget* lineView(QWidget* parent, qreal alpha) {
    auto* line = new QWidget(parent);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    QColor c = appGrayColor();
    c.setAlphaF(float(alpha));
    p.setColor(QPalette::Window, c);
    line->setPalette(p);
    return line;
}

// Both labels get the same font and a neutral colour; the colour lasts only until `configure`
// replaces it.
toolkit::Label* rowLabel(QWidget* parent, toolkit::TextAlignment alignment) {
    auto* label = new toolkit::Label(parent);
    label->setTextColor(systemGrayColor());
    label->setFont(Fonts::bold(12));
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

CartTVKeyValueCell::CartTVKeyValueCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("CartTVKeyValueCell"), parent) {
    QWidget* content = contentView();
    keyLabel = rowLabel(content, toolkit::TextAlignment::Right);
    valueLabel = rowLabel(content, toolkit::TextAlignment::Left);
    botSeparator = lineView(content, 0.3);
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(QColor::fromRgbF(0.97f, 0.97f, 0.97f));
    toolkit::Layout::onLayout(content, [this] { layoutLabels(); });
}

// Takes the value's width first and gives the key what is left. At a width of 320 with a value of
// 100, the key may use 320 - 30 - 100 - 8 = 182 points: it ends at 197 and the value starts at
// 205. A value wider than 290 is cut to 290 and leaves the key with 0.
void CartTVKeyValueCell::layoutLabels() {
    QWidget* content = contentView();
    {
        const int w = content->width();
        const int h = content->height();
        // Each label hugs its text at its own edge: the key at the leading edge, the value at
        // the trailing edge; the key gives way first.
        const int valueWidth = std::min(valueLabel->sizeHint().width(), std::max(0, w - 30));
        const int keyWidth =
            std::min(keyLabel->sizeHint().width(), std::max(0, w - 30 - valueWidth - 8));
        keyLabel->setGeometry(toolkit::Layout::directional(content, QRect(15, 0, keyWidth, h)));
        valueLabel->setGeometry(
            toolkit::Layout::directional(content, QRect(w - 15 - valueWidth, 0, valueWidth, h)));
        botSeparator->setGeometry(15, h - 1, std::max(0, w - 30), 1);
    }
}

// Sets everything that differs between kinds, the separator's visibility included, because a
// reused cell may have shown another kind before. Texts have to be set before the final layout,
// which measures them.
void CartTVKeyValueCell::configure(const QString& text, int kind) {
    valueLabel->setText(text);
    QColor color;
    if (kind == 1) {
        keyLabel->setText(QStringLiteral("(-) ") + localizedText(QStringLiteral("discount")));
        color = appRedColor();
        botSeparator->show();
    } else if (kind == 0) {
        keyLabel->setText(localizedText(QStringLiteral("finalprice")));
        color = appGreenColor();
        botSeparator->hide();
    } else {
        keyLabel->setText(localizedText(QStringLiteral("totalprice")));
        color = appGrayColor();
        botSeparator->hide();
    }
    keyLabel->setTextColor(color);
    valueLabel->setTextColor(color);
    // The key's width follows its text.
    layoutLabels();
}

} // namespace korvana
