/*
 * Runs the checkout step that picks an address and a shipping method. Each appearance with a
 * signed-in user calls loadData, which clears the state, asks Service and fills the strip and the
 * table from the answer. Taps change addressIndex and shippingIndex, and reloads redraw the rings
 * from them. The accept button asks Service again with the chosen address and then pushes the
 * payment screen with the chosen method's id. Throughout the address code, item 0 means billing
 * and item 1 means shipping or the tile that adds it.
 */
#include "checkout/ui/ConfirmShippingVC.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "checkout/AddressForm.h"
#include "checkout/ui/AddAddressVC.h"
#include "checkout/ui/ConfirmShippingCVAddCell.h"
#include "checkout/ui/ConfirmShippingCVAddressCell.h"
#include "checkout/ui/ConfirmShippingTVCell.h"
#include "checkout/ui/PaymentVC.h"
#include "client/Service.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/FlowLayout.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/AlertController.h"
#include "ui/Colors.h"
#include "ui/DropShadow.h"
#include "ui/Fonts.h"
#include "ui/GlobalLoading.h"
#include "ui/InsetLabel.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"
#include "ui/rows/HomeScreen.h"

#include <QPainterPath>
#include <QPointer>

namespace korvana {

namespace {

const QString kCardCell = QStringLiteral("ConfirmShippingCVAddressCell");
const QString kAddCell = QStringLiteral("ConfirmShippingCVAddCell");
const QString kMethodCell = QStringLiteral("ConfirmShippingTVCell");
constexpr int kStripHeight = 250;

void alert(const QString& message) {
    AlertController::shared().show(message, localizedText(QStringLiteral("confirm")));
}

std::unique_ptr<toolkit::FlowLayout> horizontalFlow() {
    auto flow = std::make_unique<toolkit::FlowLayout>();
    flow->setScrollDirection(toolkit::FlowLayout::ScrollDirection::Horizontal);
    return flow;
}

} // namespace

ConfirmShippingVC::ConfirmShippingVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    addressCv = new toolkit::CollectionView(horizontalFlow(), this);
    addressCv->setBackgroundColor(Qt::transparent);
    addressCv->setShowsHorizontalScrollIndicator(false);
    // A card's edit button is wired once, when the card is made; its tag says which address.
    QPointer<ConfirmShippingVC> self(this);
    addressCv->registerCell(kCardCell, [self] {
        auto* card = new ConfirmShippingCVAddressCell();
        // The handler is stored in the button it refers to, and the screen may go away before the
        // card does, so both are held as weak pointers and checked at the tap.
        QPointer<toolkit::Button> edit(card->editButton);
        card->editButton->onTap([self, edit] {
            if (self && edit)
                self->editButtonTapped(edit);
        });
        return card;
    });
    addressCv->registerCell<ConfirmShippingCVAddCell>(kAddCell);

    acceptButton = new toolkit::Button(this);
    acceptButton->setBackgroundColor(appGreenColor());
    acceptButton->setTitleColor(Qt::white);
    acceptButton->setFont(Fonts::bold(14));
    acceptButton->setTitle(localizedText(QStringLiteral("confirmandcontinue")));

    tableContainer = new QWidget(this);
    tableView = new toolkit::TableView(tableContainer);
    tableView->setContentInset(QMarginsF(0, 0, 0, 8));
    tableView->setBackgroundColor(Qt::white);
    tableView->setSeparatorsVisible(false);
    tableView->setBounces(false);
    tableView->registerCell<ConfirmShippingTVCell>(kMethodCell);
}

void ConfirmShippingVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void ConfirmShippingVC::setupViews() {
    setTitle(localizedText(QStringLiteral("addressselection")));
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    setBackgroundColor(appBackgroundColor());
    addressCv->setDataSource(this);
    addressCv->setDelegate(this);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    toolkit::Layout::pinToEdges(tableView);
    QPointer<ConfirmShippingVC> self(this);
    acceptButton->onTap([self] {
        if (self)
            self->acceptButtonTapped();
    });
    toolkit::Layout::onLayout(this, [this] { layoutViews(); });
}

// At a height of 700 the strip takes 0 to 250, the table 250 to 647 (700 - 45 - 8 - 250 = 397
// high) and the button 655 to 700, which leaves 8 between table and button. A window too small for
// this gives the table a height of zero.
void ConfirmShippingVC::layoutViews() {
    const int w = width();
    const int h = height();
    addressCv->setGeometry(0, 0, w, kStripHeight);
    acceptButton->setGeometry(0, h - 45, w, 45);
    tableContainer->setGeometry(8, kStripHeight, std::max(0, w - 16),
                                std::max(0, h - 45 - 8 - kStripHeight));
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), tableContainer->size()));
    dropShadow(tableContainer, path, QColor::fromRgbF(0.8f, 0.8f, 0.8f), 3, QSizeF(0, 0), 1);
    // The cards' sizes depend on the strip's height and the screen width, so the strip has to ask
    // sizeForItem again after a resize.
    addressCv->reloadData();
}

void ConfirmShippingVC::viewWillAppear(bool animated) {
    toolkit::ViewController::viewWillAppear(animated);
    // Back from a sign-in container closed without signing in: this step cannot load without a
    // user, and asking again would only open the container again. The cart asks at checkout.
    if (!Setting::shared().isLoggedIn()) {
        if (toolkit::NavigationController* stack = navigationController())
            stack->popToRootViewController(animated);
        return;
    }
    // Coming back from the address form or the payment screen loads again as well, so a saved
    // address shows up, but both choices return to the first entry.
    loadData();
}

// The old data goes before the request starts, so nothing from an earlier load can be tapped or
// shown while waiting. Removing both tagged views first keeps a retry from stacking a second
// spinner or leaving the old error on screen.
void ConfirmShippingVC::loadData() {
    addresses.reset();
    shippingMethods.clear();
    addressCv->reloadData();
    toolkit::removeViewWithTag(this, loadingViewTag);
    toolkit::removeViewWithTag(this, messageViewTag);
    addressIndex = 0;
    shippingIndex = 0;
    addressCv->hide();
    tableContainer->hide();
    showSpinner(this, systemGrayColor(), 0, 0, 20, 2);
    // A later call to loadData makes this number outdated, and handleDataAnswer then drops the
    // earlier answer.
    const quint64 generation = m_loads.start();
    QPointer<ConfirmShippingVC> self(this);
    // The 1 is the value acceptButtonTapped sends for item 0, which matches the addressIndex reset
    // above.
    Service::shared().confirmShipping(items, 1,
                                      [self, generation](Result<ConfirmShippingItem> answer) {
                                          if (self)
                                              self->handleDataAnswer(generation, answer);
                                      });
}

// The logout comes first so that viewWillAppear finds no signed-in user if the container is closed
// again, and leaves this step instead of loading.
void ConfirmShippingVC::signInAgain() {
    Setting::shared().logout();
    navigation::presentSignIn(this);
}

void ConfirmShippingVC::handleDataAnswer(quint64 generation,
                                         const Result<ConfirmShippingItem>& answer) {
    // This check has to precede the removal of the spinner: an outdated answer must not take away
    // the spinner of the load that replaced it.
    if (!m_loads.isCurrent(generation))
        return;
    toolkit::removeViewWithTag(this, loadingViewTag);
    QPointer<ConfirmShippingVC> self(this);
    // The outer lambda runs while this method is still active and may use `this`. The retry
    // handler runs at some later tap, so it goes through the weak pointer.
    auto showFailure = [this, self] {
        showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0, [self] {
            if (self)
                self->loadData();
        });
    };
    if (!answer.ok()) {
        showFailure();
        return;
    }
    const ConfirmShippingItem& shipping = answer.value();
    // The expired token is looked for before the missing data. Otherwise such an answer without
    // data would offer a retry with the same sign-in.
    if (hasErrorCode(shipping.error, ErrorItem::tokenExpired)) {
        signInAgain();
        return;
    }
    if (!shipping.data) {
        showFailure();
        return;
    }
    // When the answer holds no address value, `addresses` stays empty and the strip falls back to
    // its single add tile.
    if (shipping.data->addresses.isValue())
        addresses = shipping.data->addresses.parentValue();
    shippingMethods = shipping.data->shippingMethods;
    // Without methods the table stays hidden, and acceptButtonTapped refuses to go on.
    if (!shippingMethods.isEmpty()) {
        tableContainer->show();
        tableView->reloadData();
    }
    addressCv->show();
    addressCv->reloadData();
}

// With addresses there are two places: billing, then shipping or the tile that adds it. Without
// them one tile remains, and it adds the billing address.
int ConfirmShippingVC::numberOfItems(toolkit::CollectionView*, int) {
    return addresses ? 2 : 1;
}

toolkit::CollectionViewCell* ConfirmShippingVC::cellForItem(toolkit::CollectionView* view,
                                                            const toolkit::IndexPath& path) {
    // A null pointer after these two tests means the place has no saved address and gets the add
    // tile. sizeForItem repeats the same decision for the size, so the two must agree.
    const QList<ConfirmShippingItemAddress>* fields = nullptr;
    if (addresses && path.item() == 0)
        fields = &addresses->billing;
    else if (addresses && path.item() == 1 && addresses->shipping)
        fields = &*addresses->shipping;
    if (!fields)
        return view->dequeueReusableCell(kAddCell, path);
    auto* card =
        static_cast<ConfirmShippingCVAddressCell*>(view->dequeueReusableCell(kCardCell, path));
    card->items = *fields;
    // The card's constructor does not connect its table, so without these two calls no rows would
    // appear. The items are set beforehand because the reload reads them.
    card->tableView->setDataSource(card);
    card->tableView->setDelegate(card);
    card->tableView->reloadData();
    card->setAddressSelected(addressIndex == path.item());
    // A reused card may have stood in the other place, so the tag is written on every use;
    // editButtonTapped reads it to tell billing from shipping.
    toolkit::setTag(card->editButton, path.item());
    return card;
}

QSizeF ConfirmShippingVC::sizeForItem(toolkit::CollectionView* view,
                                      const toolkit::IndexPath& path) {
    const qreal h =
        std::max<qreal>(0, view->height() > 0 ? view->height() - 16 : kStripHeight - 16);
    // A strip 250 high leaves 234 after the insets of 8 above and below. The tile is then 234 by
    // 234, and on a screen 400 wide a card is 320 by 234, so the edge of the next item can show
    // beside it.
    const bool tile = !addresses || (path.item() == 1 && !addresses->shipping);
    return tile ? QSizeF(h, h) : QSizeF(0.8 * HomeScreen::width(), h);
}

QMarginsF ConfirmShippingVC::insetForSection(toolkit::CollectionView*, int) {
    return QMarginsF(8, 8, 8, 8);
}

qreal ConfirmShippingVC::minimumLineSpacing(toolkit::CollectionView*, int) {
    return 15;
}

qreal ConfirmShippingVC::minimumInteritemSpacing(toolkit::CollectionView*, int) {
    return 15;
}

void ConfirmShippingVC::didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    selectAddressCard(path);
}

void ConfirmShippingVC::selectAddressCard(const toolkit::IndexPath& path) {
    // The conditional yields a temporary optional, not a reference into the settings; binding it
    // to a const reference keeps it alive until the method returns.
    const std::optional<IndexItemAddressFields>& fields =
        appSetting() ? appSetting()->addressFields : std::nullopt;
    // With no addresses the lone tile is item 0, so this case must be settled before the item
    // number is read as billing or shipping. The new address is a billing one.
    if (!addresses) {
        if (fields && !fields->billing.isEmpty())
            openForm(false, true, nullptr);
        else
            alert(localizedText(QStringLiteral("error")));
        return;
    }
    if (path.item() == 0 || (path.item() == 1 && addresses->shipping)) {
        addressIndex = path.item();
        // cellForItem compares each item with addressIndex, so the reload moves the ring to the
        // tapped card.
        addressCv->reloadData();
        return;
    }
    // Reached just when the shipping address is missing. The form opens for a new one, and the
    // current choice stays where it was.
    if (path.item() == 1) {
        if (fields && !fields->shipping.isEmpty())
            openForm(false, false, nullptr);
        else
            alert(localizedText(QStringLiteral("error")));
    }
}

void ConfirmShippingVC::editButtonTapped(QWidget* sender) {
    if (!appSetting() || !appSetting()->addressFields || !addresses) {
        alert(localizedText(QStringLiteral("error")));
        return;
    }
    const bool billing = toolkit::tag(sender) == 0;
    const QList<ConfirmShippingItemAddress>* saved =
        billing ? &addresses->billing : (addresses->shipping ? &*addresses->shipping : nullptr);
    // A tag other than 0 means shipping; if no such address is saved, the tap does nothing.
    if (!saved)
        return;
    openForm(true, billing, saved);
}

void ConfirmShippingVC::openForm(bool isEdit, bool isBilling,
                                 const QList<ConfirmShippingItemAddress>* saved) {
    std::optional<QList<address::SavedValue>> selected;
    // A new address leaves `selected` empty, while an edit passes a list even if it has no
    // entries. A value given as options is handed over as an empty text under its id.
    if (saved) {
        selected.emplace();
        for (const ConfirmShippingItemAddress& field : *saved)
            selected->append(
                {field.id, field.value.isString() ? field.value.stringValue() : QString()});
    }
    shouldGetData = true;
    auto* form = new AddAddressVC(isEdit, isBilling, selected);
    // The form is created without a parent, so pushing it hands it to the stack. With no stack it
    // has to be deleted here or nothing would own it.
    if (toolkit::NavigationController* stack = navigationController())
        stack->pushViewController(form, true);
    else
        form->deleteLater();
}

void ConfirmShippingVC::acceptButtonTapped() {
    if (!addresses) {
        alert(localizedText(QStringLiteral("touchtoaddaddress")));
        return;
    }
    // The payment step needs a method to ask for; an empty one is never sent.
    if (shippingMethods.isEmpty()) {
        alert(localizedText(QStringLiteral("sendtype")) + QStringLiteral(": ") +
              localizedText(QStringLiteral("notfound")));
        return;
    }
    // The overlay is shared by the whole program and must come down on every outcome:
    // handleConfirmAnswer hides it first thing, and the callback hides it itself if this screen is
    // gone by then.
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<ConfirmShippingVC> self(this);
    // Billing is sent as 1 and shipping as 0, the reverse of addressIndex.
    Service::shared().confirmShipping(items, addressIndex == 0 ? 1 : 0,
                                      [self](Result<ConfirmShippingItem> answer) {
                                          if (self)
                                              self->handleConfirmAnswer(answer);
                                          else
                                              GlobalLoading::shared().hide();
                                      });
}

void ConfirmShippingVC::handleConfirmAnswer(const Result<ConfirmShippingItem>& answer) {
    GlobalLoading::shared().hide();
    if (!answer.ok()) {
        alert(apiErrorText());
        return;
    }
    const ConfirmShippingItem& shipping = answer.value();
    // An expired sign-in here is the same as on the first answer.
    if (hasErrorCode(shipping.error, ErrorItem::tokenExpired)) {
        signInAgain();
        return;
    }
    if (!shipping.status) {
        alert(localizedText(QStringLiteral("error")));
        return;
    }
    // The payment screen gets the id of the method whose row is marked. The range check leaves
    // shippingId untouched if the index does not fit the list.
    auto* payment = new PaymentVC();
    if (shippingIndex >= 0 && shippingIndex < shippingMethods.size())
        payment->shippingId = shippingMethods[shippingIndex].id;
    if (toolkit::NavigationController* stack = navigationController())
        stack->pushViewController(payment, true);
    else
        payment->deleteLater();
}

int ConfirmShippingVC::numberOfRows(toolkit::TableView*, int) {
    return int(shippingMethods.size());
}

qreal ConfirmShippingVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath&) {
    return 40;
}

qreal ConfirmShippingVC::heightForHeader(toolkit::TableView*, int) {
    return 35;
}

QWidget* ConfirmShippingVC::viewForHeader(toolkit::TableView*, int) {
    auto* header = new InsetLabel();
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    header->setPalette(p);
    // Qt swaps left and right by itself in a right-to-left layout. AlignAbsolute turns that off,
    // so the side chosen here is not mirrored a second time.
    header->setAlignment((isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                         Qt::AlignVCenter);
    header->setFont(Fonts::bold(12));
    header->setLeftInset(8);
    header->setRightInset(8);
    header->setText(localizedText(QStringLiteral("sendtype")));
    // The rule is a child of the header, so it goes away with it. It sits at 34 with a height of
    // 1, the last row of the 35 that heightForHeader gives.
    auto* line = new QWidget(header);
    line->setAutoFillBackground(true);
    QPalette lp = line->palette();
    QColor c = appGrayColor();
    c.setAlphaF(0.5f);
    lp.setColor(QPalette::Window, c);
    line->setPalette(lp);
    // The line keeps 8 points off both ends of the header, whatever width the window gives it.
    toolkit::Layout::onLayout(
        header, [header, line] { line->setGeometry(8, 34, std::max(0, header->width() - 16), 1); });
    return header;
}

toolkit::TableViewCell* ConfirmShippingVC::cellForRow(toolkit::TableView* table,
                                                      const toolkit::IndexPath& path) {
    auto* cell = static_cast<ConfirmShippingTVCell*>(table->dequeueReusableCell(kMethodCell, path));
    // A row outside the list is returned without being configured, since the table still needs a
    // cell back.
    if (path.row >= 0 && path.row < shippingMethods.size())
        cell->configure(shippingMethods[path.row], path.row == shippingIndex);
    return cell;
}

void ConfirmShippingVC::didSelectRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    // Tapping the method already chosen changes nothing, so the reload is skipped.
    if (path.row == shippingIndex || path.row < 0 || path.row >= shippingMethods.size())
        return;
    // The index has to change before the reload, because cellForRow reads it to decide which ring
    // is filled.
    shippingIndex = path.row;
    tableView->reloadData();
}

} // namespace korvana
