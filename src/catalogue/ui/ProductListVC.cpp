/*
 * Drives a card list that loads page by page from one paging object. refresh() restarts that
 * object and calls the subclass's fetchPage(), which takes a ticket from beginPage() and later
 * hands the answer back with it through showPage(). showPage() files the answer, reloads the view
 * and lets the list flow show the outcome. The section and item counts are read from the paging
 * object on demand, so a change there has to be followed by a reload.
 */
#include "catalogue/ui/ProductListVC.h"

#include "catalogue/ui/CatalogueViews.h"
#include "catalogue/ui/CategoryHeaderView.h"
#include "catalogue/ui/SortSelectionVC.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/NavigationItem.h"
#include "ui/Colors.h"
#include "ui/LoadingCVCell.h"
#include "ui/Navigation.h"
#include "ui/rows/HomeScreen.h"

#include <QPointer>

namespace korvana {

// `flow` is built from the parameter because m_cards is declared after it and does not exist yet.
// The flag may be a member of the subclass, as in SubCategoryVC, and is then not initialised yet:
// the reference may be bound here but not read.
ProductListVC::ProductListVC(QWidget* parent, Cards cards, bool& onlyAvailable)
    : toolkit::ViewController(parent)
    , flow(this, cards.look)
    , m_cards(cards)
    , m_onlyAvailable(onlyAvailable) {
    flow.retry = [this] { refresh(); };
    collectionView = catalogueviews::makeProductList(this);
    headerView = new CategoryHeaderView(this);
}

void ProductListVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    // The first request leaves before setupViews() runs, so fetchPage() can rely on values set by
    // the caller but not on anything setupViews() prepares.
    refresh();
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    QPointer<ProductListVC> self(this);
    headerView->sortButtonAction = [self] {
        if (self)
            self->showSortSheet();
    };
    headerView->filterButtonAction = [] {};
    headerView->typeButtonAction = [] {};
    setupViews();
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
}

void ProductListVC::showSortSheet() {
    QPointer<ProductListVC> self(this);
    presentSortSelection(
        this, m_onlyAvailable, index, [self](std::optional<bool> available, int row) {
            if (self && SortChoice::apply(available, row, self->m_onlyAvailable, self->index))
                self->refresh();
        });
}

void ProductListVC::refresh() {
    // The paging restarts before the reload, because the reload takes its counts from it.
    paging.restart();
    collectionView->reloadData();
    flow.start();
    fetchPage();
}

ProductPaging::Ticket ProductListVC::beginPage() {
    const ProductPaging::Ticket ticket = paging.begin();
    // A footer already on screen is switched to its spinner directly; one that appears later gets
    // its state from isLoading() in cellForItem().
    if (LoadingCVCell* footer = ListFlow::visibleFooter(collectionView))
        ListFlow::configureFooter(footer, true);
    return ticket;
}

void ProductListVC::showPage(const ProductPaging::Ticket& ticket,
                             const std::optional<QList<SubCategoryData>>& products) {
    const ListFlow::Page page = catalogueviews::pageOf(paging.finish(ticket, products));
    // A stale answer skips the reload but is still passed on to the flow.
    if (page != ListFlow::Page::Stale)
        collectionView->reloadData();
    // A later page that failed keeps the products; the footer's "see more" asks again at a tap.
    flow.showPage(page, QStringLiteral("emptycategorymessage"), m_cards.alertOnLaterFailure);
}

int ProductListVC::numberOfSections(toolkit::CollectionView*) {
    return ListFlow::pagedSections(paging.items().size(), hasMore());
}

int ProductListVC::numberOfItems(toolkit::CollectionView*, int section) {
    return ListFlow::pagedItems(section, paging.items().size(), hasMore());
}

toolkit::CollectionViewCell* ProductListVC::cellForItem(toolkit::CollectionView* view,
                                                        const toolkit::IndexPath& path) {
    if (path.section == 1) {
        auto* footer = static_cast<LoadingCVCell*>(
            view->dequeueReusableCell(QStringLiteral("LoadingCVCell"), path));
        ListFlow::configureFooter(footer, isLoading());
        return footer;
    }
    toolkit::CollectionViewCell* card = view->dequeueReusableCell(m_cardIdentifier, path);
    // value() gives a default-made product for a row out of range. useCards() must have run before
    // the first card is asked for, as calling an empty std::function throws.
    m_configureCard(card, paging.items().value(path.row));
    return card;
}

QSizeF ProductListVC::sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    return QSizeF(HomeScreen::width(), path.section == 1 ? 45 : m_cards.cardHeight);
}

void ProductListVC::willDisplayCell(toolkit::CollectionView* view,
                                    toolkit::CollectionViewCell* cell,
                                    const toolkit::IndexPath& path) {
    ListFlow::fetchWhileFooterShows(
        view, cell, path.section, paging.canFetchAutomatically(), [this] { fetchPage(); },
        [this] { return isLoading(); });
}

void ProductListVC::didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    if (path.section == 1) {
        // The person's tap asks again, also after a failed page.
        if (!isLoading() && hasMore())
            fetchPage();
        return;
    }
    if (path.row >= 0 && path.row < paging.items().size())
        navigation::openProduct(this, paging.items().at(path.row).id);
}

} // namespace korvana
