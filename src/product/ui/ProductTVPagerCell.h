#pragma once

#include "records/product/ProductItem.h"
#include "toolkit/PagerView.h"
#include "toolkit/TableViewCell.h"

#include <QList>

#include <optional>

namespace korvana {

namespace toolkit {
class PageControl;
}

// The product's pictures in a pager with a page control. One picture does not loop; in the
// right-to-left layout the pager and its dots are mirrored and the pictures mirrored back.
class ProductTVPagerCell : public toolkit::TableViewCell,
                           public toolkit::PagerViewDataSource,
                           public toolkit::PagerViewDelegate {
    Q_OBJECT
public:
    explicit ProductTVPagerCell(QWidget* parent = nullptr);

    std::optional<QList<ProductItemDataImage>> items;
    toolkit::PagerView* pagerView = nullptr;
    toolkit::PageControl* pageControl = nullptr;

    void reload();

    int numberOfItems(toolkit::PagerView*) override;
    toolkit::PagerViewCell* cellForItem(toolkit::PagerView*, int index) override;
    bool shouldHighlightItem(toolkit::PagerView*, int) override { return false; }
    void pagerViewDidScroll(toolkit::PagerView* pager) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
