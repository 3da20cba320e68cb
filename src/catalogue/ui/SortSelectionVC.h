#pragma once

#include "catalogue/ui/CategorySortView.h"
#include "toolkit/ViewController.h"

namespace korvana {

// The sort sheet: a dimmed screen over the list with the sort card in its middle. It reports
// once, on accept or close, and sends nothing to the server.
class SortSelectionVC : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit SortSelectionVC(QWidget* parent = nullptr);

    CategorySortView* sortView = nullptr;
    SortReport action;
    bool isExist = false;
    int selectionIndex = 0;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void setupViews();
    // Escape closes the sheet as its close button does, so the list hears of it.
    bool escape() override;
};

// Opens the sort sheet over `from` with the list's current choice. On accept the callback gets
// (the check's state, the marked row); on close (none, the marked row). The sheet's fade-out is
// queued first and the callback then runs at once, so the list's reaction starts while the
// sheet is still on screen.
void presentSortSelection(toolkit::ViewController* from, bool isExist, int index,
                          SortReport callback);

} // namespace korvana
