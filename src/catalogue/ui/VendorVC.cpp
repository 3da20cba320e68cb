/*
 * Runs a vendor's store page on top of the shared product list: a fixed header and bar above the
 * cards, and one request to the service per page of products. Each request carries the ticket that
 * beginPage hands out, and its answer goes back to showPage under that same ticket.
 */
#include "catalogue/ui/VendorVC.h"

#include "base/TextTable.h"
#include "catalogue/ui/CatalogueViews.h"
#include "catalogue/ui/CategoryHeaderView.h"
#include "catalogue/ui/VendorCVProductCell.h"
#include "catalogue/ui/VendorView.h"
#include "client/Service.h"
#include "records/catalogue/VendorStoreItem.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/NavigationItem.h"
#include "ui/Colors.h"

#include <QPointer>
#include <QResizeEvent>

namespace korvana {

VendorVC::VendorVC(QWidget* parent)
    : ProductListVC(parent, {{systemGrayColor(), 0, 75}, false, 155}, shouldExist) {
    useCards<VendorCVProductCell>(QStringLiteral("VendorCVProductCell"));
    vendorView = new VendorView(this);
}

void VendorVC::setupViews() {
    setTitle(localizedText(QStringLiteral("shop")) + u' ' +
             (vendor ? vendor->storeName : QString()));
    // The header, the bar and the clear list lie over the first page's spinner.
    vendorView->raise();
    headerView->raise();
    collectionView->raise();
}

void VendorVC::resizeEvent(QResizeEvent* event) {
    toolkit::ViewController::resizeEvent(event);
    const QSize s = event->size();
    // Three stacked bands: a page 600 high leaves 450 for the list, and one under 150 gives it no
    // height instead of a negative one.
    vendorView->setGeometry(0, 0, s.width(), 100);
    headerView->setGeometry(0, 100, s.width(), 50);
    collectionView->setGeometry(0, 150, s.width(), std::max(0, s.height() - 150));
}

void VendorVC::fetchPage() {
    if (!vendor) {
        flow.hideLoading();
        return;
    }
    const ProductPaging::Ticket ticket = beginPage();
    Service::shared().vendorStore(
        vendor->vendorId, SortChoice::key(index), ticket.page, shouldExist,
        flow.completion<VendorStoreItem>([this, ticket](const Result<VendorStoreItem>& answer) {
            // A failed answer is passed on as nullopt, which keeps it distinct from a page that
            // came back with no products.
            showPage(ticket, answer.ok() ? std::optional(answer->data.products) : std::nullopt);
        }));
}

} // namespace korvana
