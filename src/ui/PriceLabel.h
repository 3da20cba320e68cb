#pragma once

#include "base/PriceText.h"

#include <QLabel>

namespace korvana {

// A label that shows a price text: bold 12, each run in its colour, the struck regular price
// crossed out. The one-text form (lists, cart lines) shows both runs joined by a plain space; the
// home cards put one run into each of two labels with setRun.
class PriceLabel : public QLabel {
    Q_OBJECT
public:
    explicit PriceLabel(QWidget* parent = nullptr);

    void setPrice(const PriceText& price);
    // One run alone; none clears the label.
    void setRun(const std::optional<PriceText::Run>& run, PriceText::Alignment alignment);

    // The rich text of a price in its one-text form, and of a single run.
    static QString html(const PriceText& price);
    static QString runHtml(const PriceText::Run& run);
    static Qt::Alignment qtAlignment(PriceText::Alignment alignment);

private:
    QString directionMark() const;
};

} // namespace korvana
