#pragma once

#include "catalogue/ProductPaging.h"
#include "toolkit/CollectionView.h"
#include "toolkit/ViewController.h"
#include "ui/ListFlow.h"

#include <functional>
#include <optional>

namespace korvana {

// What the category product list and the vendor page share: a one-column list of product cards
// that grows by pages of 8 whenever its footer is in view (after a failed page, at a tap on the
// footer), its loads shown through one ListFlow. A tap on a card opens the product. The screens
// send the request for a page and make the cards.
class CategoryHeaderView;

class ProductListVC : public toolkit::ViewController,
                      public toolkit::CollectionViewDataSource,
                      public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    toolkit::CollectionView* collectionView = nullptr;
    // The bar over the list; its sort button opens the sort sheet.
    CategoryHeaderView* headerView = nullptr;
    ProductPaging paging;
    int index = SortChoice::initialIndex;

    bool hasMore() const { return paging.hasMore(); }
    bool isLoading() const { return paging.isLoading(); }

    // Starts the list again from its first page.
    void refresh();
    // Asks for the next page.
    virtual void fetchPage() = 0;
    // Opens the sort sheet; a changed choice starts the list again.
    void showSortSheet();

    int numberOfSections(toolkit::CollectionView*) override;
    int numberOfItems(toolkit::CollectionView*, int section) override;
    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath&) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;
    QMarginsF insetForSection(toolkit::CollectionView*, int) override { return {}; }
    qreal minimumLineSpacing(toolkit::CollectionView*, int) override { return 0; }
    qreal minimumInteritemSpacing(toolkit::CollectionView*, int) override { return 0; }
    void willDisplayCell(toolkit::CollectionView*, toolkit::CollectionViewCell*,
                         const toolkit::IndexPath&) override;
    void didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;

protected:
    struct Cards {
        ListFlow::Look look;
        // A failed later page also says so in the alert.
        bool alertOnLaterFailure = false;
        qreal cardHeight = 0;
    };
    // `onlyAvailable` is the screen's only-available flag, which the sort sheet sets.
    ProductListVC(QWidget* parent, Cards cards, bool& onlyAvailable);

    // The cards of the list: class Card, with its `item` and `configure()`.
    template <class Card> void useCards(const QString& reuseIdentifier) {
        collectionView->registerCell<Card>(reuseIdentifier);
        m_cardIdentifier = reuseIdentifier;
        m_configureCard = [](toolkit::CollectionViewCell* cell, const SubCategoryData& item) {
            auto* card = static_cast<Card*>(cell);
            card->item = item;
            card->configure();
        };
    }
    // Loads the first page and sets the screen up: the header bar (its sort button opens the
    // sort sheet; the filter and list/grid buttons show but change nothing), the screen's own
    // views (setupViews), then the list's data source.
    void viewDidLoad() override;
    virtual void setupViews() = 0;

    // Marks a page as asked for and tells which; the footer in view shows its spinner.
    ProductPaging::Ticket beginPage();
    // Shows the answer to `ticket`: the page's products, or none when the request or its list
    // failed.
    void showPage(const ProductPaging::Ticket& ticket,
                  const std::optional<QList<SubCategoryData>>& products);

    ListFlow flow;

private:
    Cards m_cards;
    bool& m_onlyAvailable;
    QString m_cardIdentifier;
    std::function<void(toolkit::CollectionViewCell*, const SubCategoryData&)> m_configureCard;
};

} // namespace korvana
