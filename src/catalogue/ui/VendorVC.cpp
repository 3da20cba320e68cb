#include "catalogue/ui/VendorVC.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "catalogue/ui/CatalogueViews.h"
#include "catalogue/ui/CategoryHeaderView.h"
#include "catalogue/ui/SortSelectionVC.h"
#include "catalogue/ui/VendorCVProductCell.h"
#include "catalogue/ui/VendorView.h"
#include "client/Service.h"
#include "records/catalogue/VendorStoreItem.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/LoadingCVCell.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"
#include "ui/rows/HomeScreen.h"

#include <QPointer>
#include <QResizeEvent>

namespace korvana {

VendorVC::VendorVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    collectionView = catalogueviews::makeProductList(this);
    collectionView->registerCell<VendorCVProductCell>(QStringLiteral("VendorCVProductCell"));
    vendorView = new VendorView(this);
    headerView = new CategoryHeaderView(this);
}

void VendorVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    refresh();
    setupViews();
}

void VendorVC::setupViews() {
    setTitle(localizedText(QStringLiteral("shop")) + u' ' +
             (vendor ? vendor->storeName : QString()));
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    QPointer<VendorVC> self(this);
    headerView->sortButtonAction = [self] {
        if (self)
            self->showSortSheet();
    };
    headerView->filterButtonAction = [] {};
    headerView->typeButtonAction = [] {};
    // The header, the bar and the clear list lie over the first page's spinner.
    vendorView->raise();
    headerView->raise();
    collectionView->raise();
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
}

void VendorVC::resizeEvent(QResizeEvent* event) {
    toolkit::ViewController::resizeEvent(event);
    const QSize s = event->size();
    vendorView->setGeometry(0, 0, s.width(), 100);
    headerView->setGeometry(0, 100, s.width(), 50);
    collectionView->setGeometry(0, 150, s.width(), std::max(0, s.height() - 150));
}

void VendorVC::refresh() {
    toolkit::removeViewWithTag(this, loadingViewTag);
    toolkit::removeViewWithTag(this, messageViewTag);
    paging.restart();
    collectionView->reloadData();
    showSpinner(this, systemGrayColor(), 0, 0, 20, 2);
    fetchPage();
}

void VendorVC::fetchPage() {
    if (!vendor) {
        toolkit::removeViewWithTag(this, loadingViewTag);
        return;
    }
    const ProductPaging::Ticket ticket = paging.begin();
    QPointer<VendorVC> self(this);
    Service::shared().vendorStore(vendor->vendorId, SortChoice::key(index), ticket.page,
                                  shouldExist, [self, ticket](Result<VendorStoreItem> answer) {
                                      if (self)
                                          self->handleResult(ticket, answer);
                                  });
}

void VendorVC::handleResult(const ProductPaging::Ticket& ticket,
                            const Result<VendorStoreItem>& answer) {
    std::optional<QList<SubCategoryData>> list;
    if (answer.ok())
        list = answer->data.products;
    const ProductPaging::Outcome outcome = paging.finish(ticket, list);
    if (outcome == ProductPaging::Outcome::Stale)
        return;
    toolkit::removeViewWithTag(this, loadingViewTag);
    collectionView->reloadData();
    if (outcome == ProductPaging::Outcome::FailedFirstPage) {
        // An empty store with no word would hide that the page failed.
        QPointer<VendorVC> self(this);
        showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 75, [self] {
            if (self)
                self->refresh();
        });
    } else if (outcome == ProductPaging::Outcome::EmptyFirstPage) {
        showMessageView(this, localizedText(QStringLiteral("emptycategorymessage")), 0, 75);
    }
    // A failed later page keeps the products and the footer: the next scroll asks again.
}

void VendorVC::showSortSheet() {
    QPointer<VendorVC> self(this);
    presentSortSelection(this, shouldExist, index, [self](std::optional<bool> available, int row) {
        if (self && SortChoice::apply(available, row, self->shouldExist, self->index))
            self->refresh();
    });
}

int VendorVC::numberOfSections(toolkit::CollectionView*) {
    if (products().isEmpty())
        return 0;
    return hasMore() ? 2 : 1;
}

int VendorVC::numberOfItems(toolkit::CollectionView*, int section) {
    if (section == 0)
        return int(products().size());
    return section == 1 && hasMore() ? 1 : 0;
}

toolkit::CollectionViewCell* VendorVC::cellForItem(toolkit::CollectionView* view,
                                                   const toolkit::IndexPath& path) {
    if (path.section == 1) {
        auto* footer = static_cast<LoadingCVCell*>(
            view->dequeueReusableCell(QStringLiteral("LoadingCVCell"), path));
        catalogueviews::configureFooter(footer, isLoading());
        return footer;
    }
    auto* card = static_cast<VendorCVProductCell*>(
        view->dequeueReusableCell(QStringLiteral("VendorCVProductCell"), path));
    card->item = products().value(path.row);
    card->configure();
    return card;
}

QSizeF VendorVC::sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    return QSizeF(HomeScreen::width(), path.section == 1 ? 45 : 155);
}

void VendorVC::scrollViewDidScroll(toolkit::ScrollView*) {
    LoadingCVCell* footer = catalogueviews::visibleFooter(collectionView);
    if (!footer || !paging.canFetch())
        return;
    fetchPage();
    catalogueviews::configureFooter(footer, isLoading());
}

void VendorVC::didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    // Only scrolling asks for pages; a tap on the footer does nothing.
    if (path.section == 0 && path.row >= 0 && path.row < products().size())
        navigation::openProduct(this, products().at(path.row).id);
}

} // namespace korvana
