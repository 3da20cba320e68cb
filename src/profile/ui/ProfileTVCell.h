#pragma once

#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// A menu row of the profile: an icon, the row's name and, for the wallet, the credit.
class ProfileTVCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProfileTVCell(QWidget* parent = nullptr);

    // Which menu row the cell shows (the profile table's section).
    std::optional<int> rowIndex;
    QWidget* separator = nullptr;
    toolkit::Label* nameLabel = nullptr;
    toolkit::Label* descLabel = nullptr;
    toolkit::ImageView* icon = nullptr;

    // Fills the row from rowIndex.
    void configure();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
