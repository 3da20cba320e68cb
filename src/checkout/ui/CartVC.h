#pragma once

#include "checkout/CartLogic.h"
#include "records/checkout/CartItem.h"
#include "toolkit/TableView.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

#include <QMetaObject>

#include <optional>

namespace korvana {

struct ConfirmShippingItem;
template <class T> class Result;
namespace toolkit {
class Button;
class Label;
} // namespace toolkit

// The cart tab: one table section per cart line (the line, its price rows, its vendor and remove
// button), the totals bar above and the checkout button below. Every appearance loads the cart
// afresh, except the one right after the sign-in its checkout asked for. Quantities change in
// memory only and reach the server as the "product_count" text of the checkout.
class CartVC : public toolkit::ViewController,
               public toolkit::TableViewDataSource,
               public toolkit::TableViewDelegate,
               public toolkit::TextField::Delegate {
    Q_OBJECT
public:
    explicit CartVC(QWidget* parent = nullptr);
    ~CartVC() override;

    toolkit::TableView* tableView = nullptr;
    QWidget* topView = nullptr;
    toolkit::Button* acceptButton = nullptr;
    bool isNavigatedToLogin = false;
    // The last cart answer that held at least one line; the quantity controls change it.
    std::optional<CartItem> item;
    // Set by the payment step just before it pops back here; only its presence counts.
    std::optional<quint64> succeedOrderId;

    void loadCart();
    void removeButtonTapped(QWidget* sender);
    // sender: the line's remove button, inert until the answer has been handled.
    void removeItem(int section, quint64 id, QWidget* sender = nullptr);
    void plusButtonTapped(QWidget* sender);
    void minusButtonTapped(QWidget* sender);
    qint64 maxQuantity(int section) const;
    bool hasValidSalePrice(int section) const;
    void recalculateTotals(int section);
    // Whether a quantity field may show `proposed`; an accepted text sets the line's quantity.
    bool quantityTextChanged(int section, const QString& proposed);
    void acceptButtonTapped();
    void requestConfirmShipping();
    void applicationDidBecomActive();
    // Sets the badge from the device's own cart (after a sign-out).
    void readDeviceCartCount();

    // The label of the totals bar with tag 10 (total) or 11 (shipping).
    toolkit::Label* totalLabel() const;
    toolkit::Label* shippingLabel() const;

    // The table's questions.
    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*,
                                       const toolkit::IndexPath& path) override;

    // The quantity fields' questions.
    bool textFieldShouldReturn(toolkit::TextField* field) override;
    bool shouldChangeCharacters(toolkit::TextField* field, int position, int length,
                                const QString& replacement) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void setupViews();
    void handleCartAnswer(quint64 generation, const Result<CartItem>& answer);
    void handleRemoveAnswer(const Result<CartItem>& answer);
    void handleConfirmShippingAnswer(const Result<ConfirmShippingItem>& answer,
                                     const QString& productCount);
    QList<CartItemDataItem>* lines();
    const CartItemDataItem* line(int section) const;
    // The texts of the price rows of a line, by row.
    QString priceRowText(int section, int row) const;
    void configurePriceRow(toolkit::TableViewCell* cell, int section, int row) const;
    int kindOfRow(int section, int row) const;
    void layoutViews();

    cart::Totals m_totals;
    cart::Generation m_loads;
    QMetaObject::Connection m_activeObserver;
    std::function<void()> m_layoutBar;
};

} // namespace korvana
