#pragma once

#include "catalogue/ui/ProductListVC.h"
#include "records/product/VendorItem.h"

#include <optional>

namespace korvana {

class VendorView;
struct VendorStoreItem;

// A vendor's store: the vendor header, the header bar with the sort sheet, and the vendor's
// products in pages of 8, only available ones at first. A tap on a card opens the product.
class VendorVC : public ProductListVC {
    Q_OBJECT
public:
    explicit VendorVC(QWidget* parent = nullptr);

    VendorView* vendorView = nullptr;
    // Set by the opener before the page shows.
    std::optional<VendorItem> vendor;
    bool shouldExist = true;

    const QList<SubCategoryData>& products() const { return paging.items(); }

    void fetchPage() override;

protected:
    void setupViews() override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
