#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// The header row of one accordion category: its name and, when it has a child list, an arrow
// that turns over while the category is open.
class ParentCategoryTVAccHeaderCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ParentCategoryTVAccHeaderCell(QWidget* parent = nullptr);

    toolkit::Label* titleLabel = nullptr;
    toolkit::ImageView* dropdown = nullptr;
    // Whether the arrow shows turned over (the category open).
    bool arrowFlipped() const { return m_flipped; }

    void configure(bool hasChildren, const QString& title, bool isExpanded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_flipped = false;
};

// One child category row under an open accordion header.
class ParentCategoryTVAccCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ParentCategoryTVAccCell(QWidget* parent = nullptr);

    toolkit::Label* titleLabel = nullptr;
    QWidget* separator = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
