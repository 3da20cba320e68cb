/*
 * Gives tables a common look, makes a plain opaque header in the app's background colour, and
 * passes a failed request's retry action on to ListFlow's error box in the app's grey.
 */
#include "profile/ui/UserListScreen.h"

#include "toolkit/Layout.h"
#include "toolkit/TableView.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/ListFlow.h"

#include <QPointer>

namespace korvana {

void UserListScreen::setupTable(toolkit::TableView* table) {
    QMarginsF inset = table->contentInset();
    inset.setBottom(8);
    table->setContentInset(inset);
    table->setAllowsSelection(true);
    table->setBackgroundColor(Qt::transparent);
    table->setSeparatorsVisible(false);
    table->setAlwaysBounceVertical(true);
    // The indicator runs along the left edge: its right inset is the width less 8.
    QPointer<toolkit::TableView> guard(table);
    toolkit::Layout::onLayout(table, [guard] {
        if (!guard)
            return;
        QMarginsF indicator = guard->scrollIndicatorInsets();
        // At a width of 360 the right inset is 352, which leaves 8 for the indicator; the maximum
        // with 0 keeps a table narrower than that from getting a negative inset.
        indicator.setRight(std::max(0, guard->width() - 8));
        guard->setScrollIndicatorInsets(indicator);
    });
}

QWidget* UserListScreen::gapHeader() {
    auto* gap = new QWidget();
    gap->setAutoFillBackground(true);
    QPalette p = gap->palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    gap->setPalette(p);
    return gap;
}

void UserListScreen::showFailure(QWidget* view, std::function<void()> retry) {
    ListFlow::showFailureBox(view, {appGrayColor()}, std::move(retry));
}

} // namespace korvana
