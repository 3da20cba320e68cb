#pragma once

#include "records/home/IndexItem.h"
#include "toolkit/PagerView.h"
#include "toolkit/TableViewCell.h"
#include "ui/rows/HomeVCProtocol.h"

#include <QList>

#include <optional>

namespace korvana {

namespace toolkit {
class PageControl;
}

// The slider row: a full-width pager of pictures with page dots, wrapping around when it has more
// than one slide. In right-to-left layout the pager and the dots are mirrored, so the pages run
// from right to left and the first dot is the rightmost, while the pictures stay upright.
class HomeTVSliderCell : public toolkit::TableViewCell,
                         public toolkit::PagerViewDataSource,
                         public toolkit::PagerViewDelegate {
    Q_OBJECT
public:
    explicit HomeTVSliderCell(QWidget* parent = nullptr);

    std::optional<QList<IndexItemSlider>> item;
    HomeDelegateRef delegate;
    toolkit::PagerView* pagerView = nullptr;
    toolkit::PageControl* pageControl = nullptr;

    // Sets the slides and brings the pager, the dots and the mirroring up to date.
    void setItem(QList<IndexItemSlider> slides);
    void reload();

    int numberOfItems(toolkit::PagerView*) override;
    toolkit::PagerViewCell* cellForItem(toolkit::PagerView*, int index) override;
    void didSelectItemAt(toolkit::PagerView*, int index) override;
    void pagerViewDidScroll(toolkit::PagerView*) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
