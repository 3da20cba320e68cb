#pragma once

#include "toolkit/TableViewCell.h"

#include <QString>

#include <optional>

namespace korvana {

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// The row of one payment gateway, shown by the payment step and the wallet charge screen: a
// selection ring with its dot, the gateway's icon and its title, over a thin separator.
class PaymentTVMethodCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    static constexpr int dotTag = 10;

    explicit PaymentTVMethodCell(QWidget* parent = nullptr);

    // The dot is red for the chosen row; the separator runs the full width under the last row
    // and starts 40 points in under the others. The caller sets the row's height.
    void configure(const QString& title, const std::optional<QString>& icon, bool chosen,
                   bool last);

    QWidget* selectionView = nullptr; // the ring; its dot has dotTag
    QWidget* dot = nullptr;
    toolkit::ImageView* iconView = nullptr;
    toolkit::Label* titleLabel = nullptr;
    QWidget* separator = nullptr;

    bool isChosen() const { return m_chosen; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();
    bool m_chosen = false;
    bool m_last = false;
};

} // namespace korvana
