#pragma once

#include "checkout/CartLogic.h"
#include "records/checkout/ConfirmShippingItem.h"
#include "toolkit/CollectionView.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <optional>

namespace korvana {

template <class T> class Result;
namespace toolkit {
class Button;
}

// The shipping step: the saved billing and shipping addresses as cards in a strip (an add tile
// where one is missing), the shipping methods below, and the continue button. Every appearance
// loads the addresses and methods afresh, so an address saved in the form shows at once.
class ConfirmShippingVC : public toolkit::ViewController,
                          public toolkit::TableViewDataSource,
                          public toolkit::TableViewDelegate,
                          public toolkit::CollectionViewDataSource,
                          public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    explicit ConfirmShippingVC(QWidget* parent = nullptr);

    toolkit::CollectionView* addressCv = nullptr;
    toolkit::Button* acceptButton = nullptr;
    toolkit::TableView* tableView = nullptr;
    QWidget* tableContainer = nullptr;
    std::optional<ConfirmShippingAddressParent> addresses;
    QList<ConfirmShippingItemShippingMethods> shippingMethods;
    int addressIndex = 0;
    int shippingIndex = 0;
    // The cart's "product_count" text, sent with every request of this screen.
    QString items;
    bool shouldGetData = false;

    void loadData();
    void editButtonTapped(QWidget* sender);
    void acceptButtonTapped();
    void selectAddressCard(const toolkit::IndexPath& path);

    // The method table's questions.
    int numberOfRows(toolkit::TableView*, int section) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*,
                                       const toolkit::IndexPath& path) override;
    void didSelectRow(toolkit::TableView*, const toolkit::IndexPath& path) override;

    // The strip's questions.
    int numberOfItems(toolkit::CollectionView*, int section) override;
    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath& path) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath& path) override;
    QMarginsF insetForSection(toolkit::CollectionView*, int section) override;
    qreal minimumLineSpacing(toolkit::CollectionView*, int section) override;
    qreal minimumInteritemSpacing(toolkit::CollectionView*, int section) override;
    void didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setupViews();
    void layoutViews();
    void handleDataAnswer(quint64 generation, const Result<ConfirmShippingItem>& answer);
    void handleConfirmAnswer(const Result<ConfirmShippingItem>& answer);
    void openForm(bool isEdit, bool isBilling, const QList<ConfirmShippingItemAddress>* saved);
    void signInAgain();

    cart::Generation m_loads;
};

} // namespace korvana
