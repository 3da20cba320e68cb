#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Label;
}

// The profile's first row: the user's name over a separator.
class ProfileTVNameCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProfileTVNameCell(QWidget* parent = nullptr);

    toolkit::Label* nameLabel = nullptr;
    QWidget* separator = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
