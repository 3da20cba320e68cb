/*
 * Shows the announcement handed to setItem and keeps its own copy; the overrides clear the picture
 * for reuse and place the views at each new size.
 */
#pragma once

#include "records/profile/AnnouncementItemParent.h"
#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// One announcement of the store: title, picture, text and date.
class AnnouncementTVCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit AnnouncementTVCell(QWidget* parent = nullptr);

    // Empty until the first setItem; reuse does not clear it, so it may still hold the previous
    // announcement.
    const std::optional<AnnouncementItem>& item() const { return m_item; }
    void setItem(const AnnouncementItem& announcement);

    toolkit::Label* titleLabel = nullptr;
    toolkit::ImageView* productImage = nullptr;
    toolkit::Label* descriptionLabel = nullptr;
    toolkit::Label* dateLabel = nullptr;
    QWidget* separator = nullptr;

protected:
    void prepareForReuse() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<AnnouncementItem> m_item;
};

} // namespace korvana
