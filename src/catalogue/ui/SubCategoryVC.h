#pragma once

#include "catalogue/ProductPaging.h"
#include "platform/Result.h"
#include "toolkit/CollectionView.h"
#include "toolkit/ViewController.h"

#include <QString>

#include <optional>

namespace korvana {

class CategoryHeaderView;

// A category's products as a one-column list of cards that grows by pages of 8 as the person
// scrolls, under the header bar whose sort button opens the sort sheet. A tap on a card opens
// the product page.
class SubCategoryVC : public toolkit::ViewController,
                      public toolkit::CollectionViewDataSource,
                      public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    explicit SubCategoryVC(QWidget* parent = nullptr);

    toolkit::CollectionView* collectionView = nullptr;
    CategoryHeaderView* headerView = nullptr;
    // Set by the caller before the screen is pushed.
    std::optional<quint64> id;
    // The category title when the caller knows it; empty shows the default title.
    QString name;
    int index = SortChoice::initialIndex;
    bool exist = false;
    ProductPaging paging;

    const QList<SubCategoryData>& items() const { return paging.items(); }
    bool hasMore() const { return paging.hasMore(); }
    bool isLoading() const { return paging.isLoading(); }

    // Starts the list again from its first page.
    void refresh();
    // Asks for the next page.
    void fetchPage();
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
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void setupViews();

private:
    void handleResult(const ProductPaging::Ticket& ticket, const Result<SubCategoryParent>& answer);
    void showError(bool firstPage);
};

} // namespace korvana
