#pragma once

#include "records/checkout/ConfirmShippingItem.h"
#include "toolkit/CollectionViewCell.h"
#include "toolkit/TableView.h"

#include <optional>

namespace korvana {

namespace toolkit {
class Button;
}

// A saved address card: a header bar with the selection ring and the edit button over the first
// five of the address's values.
class ConfirmShippingCVAddressCell : public toolkit::CollectionViewCell,
                                     public toolkit::TableViewDataSource,
                                     public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit ConfirmShippingCVAddressCell(QWidget* parent = nullptr);

    std::optional<QList<ConfirmShippingItemAddress>> items;
    void setAddressSelected(bool selected);
    std::optional<bool> isAddressSelected;

    QWidget* topView = nullptr;
    QWidget* selectionView = nullptr;
    toolkit::Button* editButton = nullptr;
    toolkit::TableView* tableView = nullptr;

    int numberOfRows(toolkit::TableView*, int section) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*,
                                       const toolkit::IndexPath& path) override;

private:
    void layoutCard();
    bool m_shadowed = false;
};

} // namespace korvana
