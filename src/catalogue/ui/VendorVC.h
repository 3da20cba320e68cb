#pragma once

#include "catalogue/ProductPaging.h"
#include "platform/Result.h"
#include "records/product/VendorItem.h"
#include "toolkit/CollectionView.h"
#include "toolkit/ViewController.h"

#include <optional>

namespace korvana {

class CategoryHeaderView;
class VendorView;
struct VendorStoreItem;

// A vendor's store: the vendor header, the header bar with the sort sheet, and the vendor's
// products in pages of 8, only available ones at first. Scrolling the footer into view loads the
// next page; a tap on a card opens the product.
class VendorVC : public toolkit::ViewController,
                 public toolkit::CollectionViewDataSource,
                 public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    explicit VendorVC(QWidget* parent = nullptr);

    toolkit::CollectionView* collectionView = nullptr;
    VendorView* vendorView = nullptr;
    CategoryHeaderView* headerView = nullptr;
    // Set by the opener before the page shows.
    std::optional<VendorItem> vendor;
    bool shouldExist = true;
    int index = SortChoice::initialIndex;
    ProductPaging paging;

    const QList<SubCategoryData>& products() const { return paging.items(); }
    bool hasMore() const { return paging.hasMore(); }
    bool isLoading() const { return paging.isLoading(); }

    void refresh();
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
    void didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;
    void scrollViewDidScroll(toolkit::ScrollView*) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void setupViews();

private:
    void handleResult(const ProductPaging::Ticket& ticket, const Result<VendorStoreItem>& answer);
};

} // namespace korvana
