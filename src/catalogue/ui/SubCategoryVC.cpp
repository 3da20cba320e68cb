#include "catalogue/ui/SubCategoryVC.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "catalogue/ui/CatalogueViews.h"
#include "catalogue/ui/CategoryHeaderView.h"
#include "catalogue/ui/SortSelectionVC.h"
#include "catalogue/ui/SubCategoryCVCell.h"
#include "client/Service.h"
#include "records/catalogue/SubCategoryItem.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/AlertController.h"
#include "ui/Colors.h"
#include "ui/LoadingCVCell.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"
#include "ui/rows/HomeScreen.h"

#include <QPointer>
#include <QResizeEvent>

namespace korvana {

SubCategoryVC::SubCategoryVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    collectionView = catalogueviews::makeProductList(this);
    collectionView->registerCell<SubCategoryCVCell>(QStringLiteral("SubCategoryCVCell"));
    headerView = new CategoryHeaderView(this);
}

void SubCategoryVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setTitle(name.isEmpty() ? localizedText(QStringLiteral("category")) : name);
    setupViews();
    refresh();
}

void SubCategoryVC::setupViews() {
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    QPointer<SubCategoryVC> self(this);
    headerView->sortButtonAction = [self] {
        if (self)
            self->showSortSheet();
    };
    // The filter and list/grid buttons show but change nothing on this screen.
    headerView->filterButtonAction = [] {};
    headerView->typeButtonAction = [] {};
    headerView->raise();
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
}

void SubCategoryVC::resizeEvent(QResizeEvent* event) {
    toolkit::ViewController::resizeEvent(event);
    const QSize s = event->size();
    headerView->setGeometry(0, 0, s.width(), 50);
    collectionView->setGeometry(0, 50, s.width(), std::max(0, s.height() - 50));
}

void SubCategoryVC::refresh() {
    paging.restart();
    collectionView->reloadData();
    toolkit::removeViewWithTag(this, loadingViewTag);
    toolkit::removeViewWithTag(this, messageViewTag);
    showSpinner(this, systemGrayColor(), 0, 0, 20, 2);
    fetchPage();
}

void SubCategoryVC::fetchPage() {
    if (!id) {
        // Every opener names a category; without one there is nothing to ask for.
        toolkit::removeViewWithTag(this, loadingViewTag);
        showMessageView(this, localizedText(QStringLiteral("emptycategorymessage")), 0, 0);
        return;
    }
    const ProductPaging::Ticket ticket = paging.begin();
    if (LoadingCVCell* footer = catalogueviews::visibleFooter(collectionView))
        catalogueviews::configureFooter(footer, true);
    QPointer<SubCategoryVC> self(this);
    Service::shared().subCategoryArchive(*id, ticket.page, exist, SortChoice::key(index),
                                         [self, ticket](Result<SubCategoryParent> answer) {
                                             if (self)
                                                 self->handleResult(ticket, answer);
                                         });
}

void SubCategoryVC::handleResult(const ProductPaging::Ticket& ticket,
                                 const Result<SubCategoryParent>& answer) {
    std::optional<QList<SubCategoryData>> products;
    // A list that failed to decode is a failure, never an empty category.
    if (answer.ok() && !answer->newestFailed && answer->newest.data)
        products = *answer->newest.data;
    const ProductPaging::Outcome outcome = paging.finish(ticket, products);
    if (outcome == ProductPaging::Outcome::Stale)
        return;
    toolkit::removeViewWithTag(this, loadingViewTag);
    switch (outcome) {
    case ProductPaging::Outcome::FailedFirstPage:
    case ProductPaging::Outcome::FailedLaterPage:
        showError(outcome == ProductPaging::Outcome::FailedFirstPage);
        return;
    case ProductPaging::Outcome::EmptyFirstPage:
        collectionView->reloadData();
        showMessageView(this, localizedText(QStringLiteral("emptycategorymessage")), 0, 0);
        return;
    default:
        collectionView->reloadData();
        return;
    }
}

void SubCategoryVC::showError(bool firstPage) {
    if (!firstPage) {
        // The products stay; the footer shows "see more" and a tap on it asks again.
        AlertController::shared().show(apiErrorText(), localizedText(QStringLiteral("confirm")));
        collectionView->reloadData();
        return;
    }
    QPointer<SubCategoryVC> self(this);
    showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0, [self] {
        if (self)
            self->refresh();
    });
}

void SubCategoryVC::showSortSheet() {
    QPointer<SubCategoryVC> self(this);
    presentSortSelection(this, exist, index, [self](std::optional<bool> available, int row) {
        if (self && SortChoice::apply(available, row, self->exist, self->index))
            self->refresh();
    });
}

int SubCategoryVC::numberOfSections(toolkit::CollectionView*) {
    if (items().isEmpty())
        return 0;
    return hasMore() ? 2 : 1;
}

int SubCategoryVC::numberOfItems(toolkit::CollectionView*, int section) {
    if (section == 0)
        return int(items().size());
    return section == 1 && hasMore() ? 1 : 0;
}

toolkit::CollectionViewCell* SubCategoryVC::cellForItem(toolkit::CollectionView* view,
                                                        const toolkit::IndexPath& path) {
    if (path.section == 1) {
        auto* footer = static_cast<LoadingCVCell*>(
            view->dequeueReusableCell(QStringLiteral("LoadingCVCell"), path));
        catalogueviews::configureFooter(footer, isLoading());
        return footer;
    }
    auto* card = static_cast<SubCategoryCVCell*>(
        view->dequeueReusableCell(QStringLiteral("SubCategoryCVCell"), path));
    card->item = items().value(path.row);
    card->configure();
    return card;
}

QSizeF SubCategoryVC::sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    return QSizeF(HomeScreen::width(), path.section == 1 ? 45 : 130);
}

void SubCategoryVC::willDisplayCell(toolkit::CollectionView* view,
                                    toolkit::CollectionViewCell* cell,
                                    const toolkit::IndexPath& path) {
    LoadingCVCell* footer = path.section == 1 ? qobject_cast<LoadingCVCell*>(cell)
                                              : catalogueviews::visibleFooter(view);
    if (footer && paging.canFetchAutomatically()) {
        fetchPage();
        catalogueviews::configureFooter(footer, isLoading());
    }
}

void SubCategoryVC::didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    if (path.section == 1) {
        // The person's tap asks again, also after a failed page.
        if (!isLoading() && hasMore())
            fetchPage();
        return;
    }
    if (path.row >= 0 && path.row < items().size())
        navigation::openProduct(this, items().at(path.row).id);
}

} // namespace korvana
