/*
 * Shows the sort card over another screen and passes its report on to a callback.
 * presentSortSelection() creates the sheet, fills in the current choice and the action, and
 * presents it; setupViews() hands these to the card, so they have to be set before the view loads.
 */
#include "catalogue/ui/SortSelectionVC.h"

#include "platform/Clock.h"
#include "ui/Colors.h"
#include "ui/DropShadow.h"

#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>

namespace korvana {

SortSelectionVC::SortSelectionVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    sortView = new CategorySortView(this);
}

void SortSelectionVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void SortSelectionVC::setupViews() {
    QColor veil = appGrayColor();
    veil.setAlphaF(0.35f);
    setBackgroundColor(veil);
    sortView->configure(selectionIndex, isExist, action);
}

bool SortSelectionVC::escape() {
    // While the card has no closure to call, Escape is left to the base class.
    if (!sortView->tapClosure)
        return toolkit::ViewController::escape();
    sortView->closeButtonAction();
    return true;
}

void SortSelectionVC::resizeEvent(QResizeEvent* event) {
    toolkit::ViewController::resizeEvent(event);
    // At 375 by 667 the card is 345 wide and starts at (15, 183); on a sheet narrower than 30
    // points the width stops at zero instead of going negative.
    const int w = std::max(0, event->size().width() - 30);
    sortView->setGeometry((event->size().width() - w) / 2, (event->size().height() - 300) / 2, w,
                          300);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, w, 300), 5, 5);
    dropShadow(sortView, path, systemGrayColor(), 5, QSizeF(0, 0), 1.0f);
}

void presentSortSelection(toolkit::ViewController* from, bool isExist, int index,
                          SortReport callback) {
    if (!from)
        return;
    auto* sheet = new SortSelectionVC();
    sheet->setModalPresentationStyle(
        toolkit::ViewController::PresentationStyle::OverCurrentContext);
    sheet->isExist = isExist;
    sheet->selectionIndex = index;
    // The sheet is referred to, not owned: once dismissed it is deleted.
    QPointer<SortSelectionVC> weak(sheet);
    sheet->action = [weak, callback = std::move(callback)](std::optional<bool> exist, int row) {
        if (weak) {
            // The sheet may be gone by the time the queued call runs, hence the second check
            // inside it.
            platform::Clock::shared().schedule(0, weak, [weak] {
                if (weak)
                    weak->dismiss(true);
            });
        }
        if (callback)
            callback(exist, row);
    };
    from->present(sheet, true);
}

} // namespace korvana
