#pragma once

#include "checkout/ui/PaymentTVHourCell.h"
#include "platform/Result.h"
#include "records/checkout/ApplyWalletItem.h"
#include "records/checkout/GoPaymentItem.h"
#include "records/checkout/PaymentMethodItem.h"
#include "toolkit/TableView.h"
#include "toolkit/TextView.h"
#include "toolkit/ViewController.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace korvana {

namespace toolkit {
class Button;
class DropDown;
class Switch;
} // namespace toolkit

// The last step of checkout: the payment page of the chosen shipping method as five sections
// (coupon, delivery day and hour, prices with the wallet switch, order note, gateways) and the pay
// button. The order's gateway page opens in the browser; the order id then waits in the cart,
// which shows the order history once the shopper is back.
class PaymentVC : public toolkit::ViewController,
                  public toolkit::TableViewDataSource,
                  public toolkit::TableViewDelegate,
                  public toolkit::TextView::Delegate,
                  public PaymentHourDelegate {
    Q_OBJECT
public:
    enum Section { Coupon = 0, Delivery, Prices, Note, Gateways };

    explicit PaymentVC(QWidget* parent = nullptr);

    toolkit::Button* acceptButton = nullptr;
    toolkit::TableView* tableView = nullptr;
    int hourIndex = 0;
    int dayIndex = 0;
    bool useWallet = false;
    qint64 totalAfterWalletUse = 0;
    qint64 usedWalletAmount = 0;
    bool isDiscountAccepted = false;
    QString discountString;
    QString orderNote;
    int methodIndex = -1;
    // Set by the shipping step before the screen shows.
    QString shippingId;
    std::optional<PaymentMethodItemData> item;

    void loadPaymentMethods();
    void handlePaymentMethods(const Result<PaymentMethodItem>& answer);
    void acceptButtonTapped();
    void handleGoPaymentAnswer(const Result<GoPaymentItem>& answer);
    void finishOrder(const GoPaymentItemData& order);
    void selectPaymentMethod(int row);
    // sender: the wallet switch, inert until the answer has been handled.
    void walletToggleChanged(bool on, QWidget* sender = nullptr);
    void handleApplyWalletAnswer(const Result<ApplyWalletItem>& answer);
    void handleSpyWalletAnswer(const Result<ApplyWalletItem>& answer);
    void showDayPicker();
    void showHourPicker();
    void discountButtonTapped();
    void applyCoupon();

    // The delivery row.
    void hourTapped() override { showHourPicker(); }
    void dayTapped() override { showDayPicker(); }

    // The order note.
    bool shouldChangeText(toolkit::TextView* view, int position, int length,
                          const QString& replacement) override;
    void textViewDidChange(toolkit::TextView* view) override;

    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;
    void didSelectRow(toolkit::TableView*, const toolkit::IndexPath&) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual void setupViews();

private:
    void signInAgain();
    // field: 0 the day, 1 the hour.
    void showPicker(const QStringList& texts, int field, std::function<void(int)> picked);
    void showAlert(const QString& message);
    quint64 m_generation = 0;
    QPointer<toolkit::DropDown> m_picker;
};

} // namespace korvana
