#include "ui/PriceLabel.h"

#include "toolkit/Label.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

namespace korvana {

PriceLabel::PriceLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setFont(Fonts::bold(12));
}

Qt::Alignment PriceLabel::qtAlignment(PriceText::Alignment alignment) {
    // Left and right are the physical sides, as the screens ask for them.
    switch (alignment) {
    case PriceText::Alignment::Left:
        return Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;
    case PriceText::Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case PriceText::Alignment::Right:
        return Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    }
    return Qt::AlignCenter;
}

QString PriceLabel::runHtml(const PriceText::Run& run) {
    const QColor color = run.color == PriceText::ColorRole::Green ? appGreenColor() : appRedColor();
    QString style = QStringLiteral("color:%1;").arg(color.name(QColor::HexRgb));
    if (run.strikeThrough)
        style += QStringLiteral("text-decoration:line-through;");
    if (!run.bold)
        style += QStringLiteral("font-weight:normal;");
    return QStringLiteral("<span style=\"%1\">%2</span>")
        .arg(style, toolkit::Label::layoutPrefix(run.text).toHtmlEscaped());
}

QString PriceLabel::html(const PriceText& price) {
    QString out = runHtml(price.first);
    if (price.second)
        out += QLatin1Char(' ') + runHtml(*price.second);
    return out;
}

QString PriceLabel::directionMark() const {
    // Numbers are weak for the bidi algorithm, so a range like "1,500,000 تا 2,100,000  Toman"
    // would take its direction from the Persian word and read backwards in an English layout. A
    // leading mark gives the paragraph the layout's own direction.
    return QString(QChar(isRightToLeft() ? 0x200F : 0x200E));
}

void PriceLabel::setPrice(const PriceText& price) {
    setAlignment(qtAlignment(price.alignment));
    setText(directionMark() + html(price));
}

void PriceLabel::setRun(const std::optional<PriceText::Run>& run, PriceText::Alignment alignment) {
    setAlignment(qtAlignment(alignment));
    setText(run ? directionMark() + runHtml(*run) : QString());
}

} // namespace korvana
