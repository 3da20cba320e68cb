#pragma once

#include "platform/Result.h"
#include "records/product/ProductItemDataVariation.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <QList>

#include <optional>

namespace korvana {

struct CartItem;

namespace toolkit {
class Button;
}

// Puts one variation of a variable product into the cart: a section per in-stock variation (its
// price row with a selection marker, then its attributes), and the add button at the bottom. The
// screen stays after adding, so the shopper can add again.
class VariationAddVC : public toolkit::ViewController,
                       public toolkit::TableViewDataSource,
                       public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit VariationAddVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    toolkit::Button* acceptButton = nullptr;
    std::optional<qint64> id;
    QList<ProductItemDataVariation> items;
    int selectionIndex = -1;

    void setupViews();
    void acceptButtonTapped();
    void handleAddToCartAnswer(Result<CartItem> answer);

    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*,
                                       const toolkit::IndexPath& path) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;
    void didSelectRow(toolkit::TableView*, const toolkit::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};

} // namespace korvana
