/*
 * Supplies the paged product list with one category's products. fetchPage() marks the page as
 * asked for, requests it with the present filter and sort choice, and gives the decoded list, or
 * none on failure, to showPage().
 */
#include "catalogue/ui/SubCategoryVC.h"

#include "base/TextTable.h"
#include "catalogue/ui/CatalogueViews.h"
#include "catalogue/ui/CategoryHeaderView.h"
#include "catalogue/ui/SubCategoryCVCell.h"
#include "client/Service.h"
#include "records/catalogue/SubCategoryItem.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/NavigationItem.h"
#include "ui/Colors.h"

#include <QPointer>
#include <QResizeEvent>

namespace korvana {

SubCategoryVC::SubCategoryVC(QWidget* parent)
    : ProductListVC(parent, {{systemGrayColor()}, true, 130}, exist) {
    // Needs the collectionView that the base constructor has made by now.
    useCards<SubCategoryCVCell>(QStringLiteral("SubCategoryCVCell"));
}

void SubCategoryVC::setupViews() {
    setTitle(name.isEmpty() ? localizedText(QStringLiteral("category")) : name);
    headerView->raise();
}

void SubCategoryVC::resizeEvent(QResizeEvent* event) {
    toolkit::ViewController::resizeEvent(event);
    const QSize s = event->size();
    headerView->setGeometry(0, 0, s.width(), 50);
    // The list gets the height left under the 50-point bar, 550 of 600, and zero when the screen
    // is lower than the bar.
    collectionView->setGeometry(0, 50, s.width(), std::max(0, s.height() - 50));
}

void SubCategoryVC::fetchPage() {
    // This return comes before beginPage(), so no page is marked as asked for without a request.
    if (!id) {
        // Every opener names a category; without one there is nothing to ask for.
        flow.showEmpty(QStringLiteral("emptycategorymessage"));
        return;
    }
    // The ticket travels in the closure, so showPage() can tell which request an answer belongs
    // to.
    const ProductPaging::Ticket ticket = beginPage();
    Service::shared().subCategoryArchive(
        *id, ticket.page, exist, SortChoice::key(index),
        flow.completion<SubCategoryParent>([this, ticket](const Result<SubCategoryParent>& answer) {
            std::optional<QList<SubCategoryData>> products;
            // A list that failed to decode is a failure, never an empty category.
            if (answer.ok() && !answer->newestFailed && answer->newest.data)
                products = *answer->newest.data;
            showPage(ticket, products);
        }));
}

} // namespace korvana
