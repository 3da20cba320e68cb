#pragma once

#include "platform/Result.h"
#include "records/checkout/PaymentMethodItemMethod.h"
#include "records/profile/WalletChargeItem.h"
#include "toolkit/TableView.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

#include <QList>

#include <optional>

namespace korvana {

namespace toolkit {
class Button;
class Label;
} // namespace toolkit

// Adds money to the wallet credit: the current credit, three preset amounts, a field for any
// other amount, the gateways of the profile answer and the charge button. The server answers with
// the gateway's payment page, which opens in the browser.
class CreditVC : public toolkit::ViewController,
                 public toolkit::TableViewDataSource,
                 public toolkit::TableViewDelegate,
                 public toolkit::TextField::Delegate {
    Q_OBJECT
public:
    static constexpr qint64 presets[3] = {10000, 20000, 50000};

    explicit CreditVC(QWidget* parent = nullptr);

    // Set by the profile before the screen shows.
    std::optional<QList<PaymentMethodItemMethod>> gateWays;
    int gatewaySelectionIndex = 0;

    toolkit::Label* titleLabel = nullptr;
    toolkit::Label* creditLabel = nullptr;
    QList<toolkit::Button*> presetButtons; // tags 0, 1, 2
    toolkit::TextField* addCreditText = nullptr;
    toolkit::Button* acceptButton = nullptr;
    toolkit::TableView* tableView = nullptr;

    void updateCredit();
    void valueButtonTapped(toolkit::Button* sender);
    void acceptButtonTapped();
    void handleWalletChargeAnswer(const Result<WalletChargeItem>& answer);

    int numberOfRows(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;
    void didSelectRow(toolkit::TableView*, const toolkit::IndexPath&) override;

    bool shouldChangeCharacters(toolkit::TextField* field, int position, int length,
                                const QString& replacement) override;

protected:
    void viewDidLoad() override;
    virtual void setupViews();

private:
    void layoutViews();
    int gatewayCount() const { return gateWays ? int(gateWays->size()) : 0; }
};

} // namespace korvana
