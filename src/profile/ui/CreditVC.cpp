/*
 * Lets the user top up the wallet: an amount comes from a preset button or the text field, a
 * gateway from the table, and the accept button sends both to the service. The answer's redirect
 * address then opens outside the app. TopUpAmount judges the text at each edit and again on
 * accept. The table and the request share gatewaySelectionIndex, and both read the list behind
 * gatewayCount and gateWays.
 */
#include "profile/ui/CreditVC.h"

#include "base/AppValues.h"
#include "base/GatewayAddress.h"
#include "base/MoneyText.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "profile/TopUpAmount.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/Outside.h"
#include "toolkit/View.h"
#include "ui/AlertController.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/GlobalLoading.h"
#include "ui/InsetLabel.h"
#include "ui/Overlays.h"
#include "ui/cells/PaymentTVMethodCell.h"

#include <QPointer>

namespace korvana {

CreditVC::CreditVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    titleLabel = new toolkit::Label(localizedText(QStringLiteral("yourcredit")), this);
    titleLabel->setTextAlignment(toolkit::TextAlignment::Center);
    titleLabel->setTextColor(appGrayColor());
    titleLabel->setFont(Fonts::bold(13));

    creditLabel = new toolkit::Label(this);
    creditLabel->setTextAlignment(toolkit::TextAlignment::Center);
    creditLabel->setTextColor(appGreenColor());
    creditLabel->setFont(Fonts::bold(15));

    // The tag is the index into `presets`, which valueButtonTapped reads back; its upper bound of
    // 2 must change together with this count.
    for (int i = 0; i < 3; ++i) {
        auto* button = new toolkit::Button(decimalText(presets[i]), this);
        button->setFont(Fonts::regular(14));
        button->setTitleColor(appRedColor());
        button->setBorder(2, appRedColor());
        button->setCornerRadius(5);
        toolkit::setTag(button, i);
        presetButtons.append(button);
    }

    addCreditText = new toolkit::TextField(this);
    addCreditText->setTextAlignment(toolkit::TextAlignment::Center);
    addCreditText->setFont(Fonts::bold(13));
    addCreditText->setTextColor(appGrayColor());
    addCreditText->setPlaceholder(localizedText(QStringLiteral("wantedprice")));
    QColor fieldBackground = appGrayColor();
    fieldBackground.setAlphaF(0.2);
    addCreditText->setBackgroundColor(fieldBackground);
    addCreditText->setKeyboardType(toolkit::TextField::KeyboardType::AsciiCapableNumberPad);
    auto* currency = new toolkit::Label(storedCurrency(), addCreditText);
    currency->setTextColor(appGrayColor());
    currency->setFont(Fonts::regular(13));
    // The currency stands inside the field at its trailing edge, as wide as its text. It is a
    // child of the field, so both pointers live as long as this callback can run.
    toolkit::Layout::onLayout(addCreditText, [field = addCreditText, currency] {
        const int w = currency->sizeHint().width();
        currency->setGeometry(
            toolkit::Layout::directional(QRect(field->width() - 8 - w, 0, w, field->height()),
                                         field->width(), field->layoutDirection()));
    });

    acceptButton = new toolkit::Button(localizedText(QStringLiteral("creditcharge")), this);
    acceptButton->setBackgroundColor(appGreenColor());
    acceptButton->setTitleColor(Qt::white);
    acceptButton->setFont(Fonts::bold(14));

    tableView = new toolkit::TableView(this);
    tableView->setBackgroundColor(Qt::white);
    tableView->setSeparatorsVisible(false);
    tableView->setBounces(false);
    tableView->registerCell<PaymentTVMethodCell>(QStringLiteral("PaymentTVMethodCell"));
}

void CreditVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

// Connects what the constructor made. The data source and delegate are set before reloadData,
// which needs them to ask for rows.
void CreditVC::setupViews() {
    setBackgroundColor(Qt::white);
    updateCredit();
    QPointer<CreditVC> self(this);
    for (toolkit::Button* button : presetButtons)
        button->onTap([self, button] {
            if (self)
                self->valueButtonTapped(button);
        });
    addCreditText->setDelegate(this);
    acceptButton->onTap([self] {
        if (self)
            self->acceptButtonTapped();
    });
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    toolkit::Layout::onLayout(this, [self] {
        if (self)
            self->layoutViews();
    });
    tableView->reloadData();
    // The profile offers no gateways for some stores: say so instead of an empty list.
    if (gatewayCount() == 0)
        showMessageView(tableView, localizedText(QStringLiteral("error")), 0, 0);
}

void CreditVC::layoutViews() {
    const int w = width();
    const int full = std::max(0, w - 30);
    titleLabel->setGeometry(15, 15, full, 35);
    creditLabel->setGeometry(15, 50, full, 35);
    const int gap = 8;
    // Three buttons and two gaps fill the width: at 375, `full` is 345 and each button (345 - 16)
    // / 3 = 109 wide, starting at 15, 132 and 249. The integer division leaves the last one 2
    // points short of the margin.
    const int presetWidth = std::max(0, (full - 2 * gap) / 3);
    for (int i = 0; i < presetButtons.size(); ++i)
        // The first preset sits at the leading edge.
        presetButtons[i]->setGeometry(toolkit::Layout::directional(
            QRect(15 + i * (presetWidth + gap), 100, presetWidth, 40), w, layoutDirection()));
    addCreditText->setGeometry(15, 160, full, 40);
    acceptButton->setGeometry(0, height() - 45, w, 45);
    // Takes the room between the field and the accept button: at a height of 667 it is 407 high,
    // from 215 to 622.
    tableView->setGeometry(15, 215, full, std::max(0, height() - 45 - 215));
}

// Reads as a balance of 0 while there is no app info.
void CreditVC::updateCredit() {
    creditLabel->setText(moneyText(appInfo() ? appInfo()->creditBalance : 0, storedCurrency()));
}

void CreditVC::valueButtonTapped(toolkit::Button* sender) {
    // A missing sender becomes -1 and is turned away by the range check, which also guards the
    // array access.
    const int index = sender ? toolkit::tag(sender) : -1;
    if (index < 0 || index > 2)
        return;
    // Plain digits without any formatting, because TopUpAmount accepts nothing but 0 to 9; the
    // button's own caption may differ.
    addCreditText->setText(QString::number(presets[index]));
}

// Judges the text the edit would leave: typing "0" at the end of "15" gives "150", which is
// allowed, while "0" in an empty field is refused because amounts start at 1. The field's own
// proposal, when it has one, comes before the text pieced together here.
bool CreditVC::shouldChangeCharacters(toolkit::TextField* field, int position, int length,
                                      const QString& replacement) {
    QString candidate = field->text();
    candidate.replace(position, length, replacement);
    return TopUpAmount::allows(field->proposedText().value_or(candidate));
}

// Sends the charge only with a valid amount and at least one gateway; an empty field passes the
// edit check but holds no amount, so the tap does nothing.
void CreditVC::acceptButtonTapped() {
    const std::optional<qint64> amount = TopUpAmount::amount(addCreditText->text());
    if (!amount || gatewayCount() == 0)
        return;
    // The index may not fit the present list, so it is brought into range. This needs the check
    // for no gateways above: std::clamp is undefined when the upper bound, here -1, lies below the
    // lower.
    const int index = std::clamp(gatewaySelectionIndex, 0, gatewayCount() - 1);
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<CreditVC> self(this);
    // The callback carries a copy of the guard and releases it after the answer has been handled,
    // whether or not the screen still exists.
    const auto guard = toolkit::ActionGuard::hold(acceptButton);
    Service::shared().walletCharge(*amount, gateWays->at(index).id,
                                   [self, guard](Result<WalletChargeItem> answer) {
                                       // Outside the check of `self`, because the shared overlay
                                       // would otherwise stay up after the screen has gone.
                                       GlobalLoading::shared().hide();
                                       if (self)
                                           self->handleWalletChargeAnswer(answer);
                                       guard.release();
                                   });
}

// Goes from the outermost failure inward: no answer, then an error the service reports with its
// own message, then an answer without a redirect, which ends quietly.
void CreditVC::handleWalletChargeAnswer(const Result<WalletChargeItem>& answer) {
    const QString confirm = localizedText(QStringLiteral("confirm"));
    if (!answer) {
        AlertController::shared().show(apiErrorText(), confirm);
        return;
    }
    const WalletChargeItem& charge = answer.value();
    if (charge.error) {
        AlertController::shared().show(charge.error->message, confirm);
        return;
    }
    if (!charge.data || !charge.data->redirect)
        return;
    // Only a strict https address (or the loopback demo gateway) goes to the browser.
    const std::optional<QUrl> page = gatewayAddress(*charge.data->redirect);
    // One message covers both an address that was refused and a page that could not be opened.
    if (!page || !toolkit::Outside::open(*page))
        AlertController::shared().show(localizedText(QStringLiteral("error")), confirm);
}

int CreditVC::numberOfRows(toolkit::TableView*, int) {
    return gatewayCount();
}

toolkit::TableViewCell* CreditVC::cellForRow(toolkit::TableView* table,
                                             const toolkit::IndexPath& path) {
    auto* cell = static_cast<PaymentTVMethodCell*>(
        table->dequeueReusableCell(QStringLiteral("PaymentTVMethodCell"), path));
    const PaymentMethodItemMethod& gateway = gateWays->at(path.row);
    // The last two arguments mark the chosen gateway and the last row.
    cell->configure(gateway.title, gateway.icon, path.row == gatewaySelectionIndex,
                    path.row == gatewayCount() - 1);
    return cell;
}

qreal CreditVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath&) {
    return 45;
}

qreal CreditVC::heightForHeader(toolkit::TableView*, int) {
    return 45;
}

QWidget* CreditVC::viewForHeader(toolkit::TableView*, int) {
    auto* header = new InsetLabel(localizedText(QStringLiteral("paymenttype")));
    header->setFont(Fonts::bold(13));
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    header->setPalette(p);
    // AlignAbsolute stops Qt from mirroring the side again: without it, AlignRight in a
    // right-to-left layout would put the text at the left.
    header->setAlignment((isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                         Qt::AlignVCenter);
    return header;
}

void CreditVC::didSelectRow(toolkit::TableView* table, const toolkit::IndexPath& path) {
    gatewaySelectionIndex = path.row;
    // Reloads the whole table so the row chosen before loses its mark too.
    table->reloadData();
}

} // namespace korvana
