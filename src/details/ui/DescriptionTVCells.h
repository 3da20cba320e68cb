#pragma once

#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class Button;
class ImageView;
class Label;
} // namespace toolkit

// The four block cells of the product introduction. They are used by that screen only, so they
// share one file.

// A paragraph, inset 15 on every side.
class DescriptionTVTextCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit DescriptionTVTextCell(QWidget* parent = nullptr);
    std::optional<QString> descriptionString;
    void setDescriptionString(const std::optional<QString>& text);
    toolkit::Label* descLabel = nullptr;
};

// A picture filling the square row, whole and centred.
class DescriptionTVImgCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit DescriptionTVImgCell(QWidget* parent = nullptr);
    std::optional<QString> imageString;
    // Loads the picture; an address that does not encode, forms no web address or fails to
    // load leaves the placeholder.
    void setImageString(const std::optional<QString>& text);
    void prepareForReuse() override;
    toolkit::ImageView* descImage = nullptr;
};

// A media row: its title on the leading side, a play button on the trailing side.
class DescriptionTVMediaCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    DescriptionTVMediaCell(const QString& titleKey, QWidget* parent);
    toolkit::Label* titleLabel = nullptr;
    toolkit::Button* playButton = nullptr;
};

class DescriptionTVMp3Cell : public DescriptionTVMediaCell {
    Q_OBJECT
public:
    explicit DescriptionTVMp3Cell(QWidget* parent = nullptr);
};

class DescriptionTVMp4Cell : public DescriptionTVMediaCell {
    Q_OBJECT
public:
    explicit DescriptionTVMp4Cell(QWidget* parent = nullptr);
};

} // namespace korvana
