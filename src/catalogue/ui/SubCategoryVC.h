#pragma once

#include "catalogue/ui/ProductListVC.h"

#include <QString>

#include <optional>

namespace korvana {

// A category's products as a one-column list of cards that grows by pages of 8, under the header
// bar whose sort button opens the sort sheet. A tap on a card opens the product page.
class SubCategoryVC : public ProductListVC {
    Q_OBJECT
public:
    explicit SubCategoryVC(QWidget* parent = nullptr);

    // Set by the caller before the screen is pushed.
    std::optional<quint64> id;
    // The category title when the caller knows it; empty shows the default title.
    QString name;
    bool exist = false;

    const QList<SubCategoryData>& items() const { return paging.items(); }

    void fetchPage() override;

protected:
    void setupViews() override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
