/*
 * Fetches a product and answers the table's questions from the stored item. The constructor builds
 * the table and registers how each kind of row is made; viewDidLoad attaches the table and starts
 * the load, and productLoaded stores the answer and reloads. While item is empty the table has no
 * sections. Taps in the rows come back to the page's methods, which open another screen or send a
 * wishlist or cart request. Answers reach the page through a guarded pointer, because it may be
 * gone by then.
 */
#include "product/ui/ProductVC.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "platform/Clock.h"
#include "product/ProductPage.h"
#include "product/ui/ProductTVAddCell.h"
#include "product/ui/ProductTVChartCell.h"
#include "product/ui/ProductTVCommentInfoCell.h"
#include "product/ui/ProductTVDescCell.h"
#include "product/ui/ProductTVListCell.h"
#include "product/ui/ProductTVNameCell.h"
#include "product/ui/ProductTVPagerCell.h"
#include "product/ui/ProductTVRateCell.h"
#include "product/ui/ProductTVSellerCell.h"
#include "records/checkout/CartItem.h"
#include "records/profile/AddToWishlistItem.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/Outside.h"
#include "toolkit/ShareSheet.h"
#include "toolkit/View.h"
#include "ui/AlertController.h"
#include "ui/CartBadge.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/GlobalLoading.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"
#include "ui/TextHeight.h"
#include "ui/rows/HomeScreen.h"
#include "ui/rows/HomeStripCell.h"

namespace korvana {

using Page = ProductPage;

ProductVC::ProductVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    // Built here rather than in viewDidLoad, so tableView is set as soon as the page exists. It
    // gets its data source and delegate later, in setupViews.
    makeTableView();
}

qreal ProductVC::screenWidth() {
    return HomeScreen::width();
}

void ProductVC::makeTableView() {
    tableView = new toolkit::TableView(this);
    tableView->setSeparatorsVisible(false);
    // The rows themselves are not selectable; the controls inside them carry the actions.
    tableView->setAllowsSelection(false);
    tableView->setBackgroundColor(Qt::transparent);
    QMarginsF inset = tableView->contentInset();
    inset.setBottom(15);
    tableView->setContentInset(inset);

    // Each row's controls are connected here, once per row made; configuring a reused row only
    // fills it.
    tableView->registerCell<ProductTVPagerCell>(QStringLiteral("ProductTVPagerCell"));
    tableView->registerCell(QStringLiteral("ProductTVNameCell"), [this] {
        auto* cell = new ProductTVNameCell();
        // The handler needs to know which heart was tapped, to repaint it once the answer arrives.
        // The guarded pointer becomes null if the button is destroyed, and the lambda does not
        // keep the button alive.
        QPointer<toolkit::Button> heart(cell->favButton);
        connect(cell->favButton, &QAbstractButton::clicked, this,
                [this, heart] { favButtonTapped(heart); });
        connect(cell->shareButton, &QAbstractButton::clicked, this, &ProductVC::shareButtonTapped);
        return cell;
    });
    tableView->registerCell(QStringLiteral("ProductTVCommentInfoCell"), [this] {
        auto* cell = new ProductTVCommentInfoCell();
        connect(cell->commentButton, &QAbstractButton::clicked, this,
                &ProductVC::commentButtonTapped);
        connect(cell->infoButton, &QAbstractButton::clicked, this, &ProductVC::infoButtonTapped);
        return cell;
    });
    tableView->registerCell(QStringLiteral("ProductTVSellerCell"), [this] {
        auto* cell = new ProductTVSellerCell();
        connect(cell->bgView, &QAbstractButton::clicked, this, &ProductVC::sellerViewTapped);
        return cell;
    });
    tableView->registerCell(QStringLiteral("ProductTVAddCell"), [this] {
        auto* cell = new ProductTVAddCell();
        connect(cell->addButton, &QAbstractButton::clicked, this, &ProductVC::cartButtonTapped);
        return cell;
    });
    tableView->registerCell(QStringLiteral("ProductTVDescCell"), [this] {
        auto* cell = new ProductTVDescCell();
        connect(cell->moreButton, &QAbstractButton::clicked, this, &ProductVC::descButtonTapped);
        return cell;
    });
    tableView->registerCell<ProductTVRateCell>(QStringLiteral("ProductTVRateCell"));
    tableView->registerCell<ProductTVChartCell>(QStringLiteral("ProductTVChartCell"));
    tableView->registerCell(QStringLiteral("ProductTVListCell"), [this] {
        auto* cell = new ProductTVListCell();
        // Card taps in a strip arrive at productTapped through this delegate rather than through a
        // signal.
        cell->delegate = this;
        return cell;
    });
}

void ProductVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setupViews();
    // Comes after setupViews, so the table is attached before an answer can ask it to reload.
    loadProduct();
}

void ProductVC::setupViews() {
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    toolkit::Layout::pinToEdges(tableView);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    // Nothing is loaded yet, so this first reload finds no sections.
    tableView->reloadData();
    // An empty footer: no lines below the last row.
    auto* footer = new QWidget();
    footer->resize(0, 0);
    tableView->setTableFooterView(footer);
}

// Starts a load, both the first and each retry. The old spinner and message are removed first, so
// repeated tries do not pile up views on the page.
void ProductVC::loadProduct() {
    toolkit::removeViewWithTag(this, loadingViewTag);
    toolkit::removeViewWithTag(this, messageViewTag);
    showSpinner(this, systemGrayColor(), 0, 0, 20, 2);
    // The answer may arrive after the page has been closed. Both callbacks check this pointer,
    // which is null once the page is destroyed, before touching the page.
    QPointer<ProductVC> self(this);
    if (!id) {
        // Nothing names a product to ask for: the page says the load failed.
        platform::Clock::shared().schedule(0, this, [self] {
            if (self)
                self->productLoaded(Failure::decoding(QStringLiteral("id: missing")));
        });
        // Leaves before the request below, which dereferences id.
        return;
    }
    Service::shared().single(*id, [self](Result<ProductItem> answer) {
        if (self)
            self->productLoaded(std::move(answer));
    });
}

// Takes both outcomes of a load. A failure leaves item as it was and offers a retry; a success
// replaces item as a whole, so changes made to the old record, such as a fixed offer end, go with
// it.
void ProductVC::productLoaded(Result<ProductItem> answer) {
    toolkit::removeViewWithTag(this, loadingViewTag);
    if (!answer.ok()) {
        QPointer<ProductVC> self(this);
        showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0, [self] {
            if (self)
                self->loadProduct();
        });
        return;
    }
    ProductItem product = std::move(answer).value();
    // The title has to be read before the next step moves the data out of product.
    setTitle(product.data.name);
    item = std::move(product.data);
    tableView->reloadData();
}

int ProductVC::numberOfSections(toolkit::TableView*) {
    return item ? Page::sectionCount : 0;
}

int ProductVC::numberOfRows(toolkit::TableView*, int section) {
    return item ? Page::numberOfRows(*item, section) : 0;
}

// Page works out the height and calls back to measure text, so the font has to be given here. It
// is bold 12, built once and kept. cellForRow uses the same answer to size a row before filling
// it.
qreal ProductVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    if (!item)
        return 0;
    static const QFont font = Fonts::bold(12);
    return Page::rowHeight(
        *item, path.section, screenWidth(),
        [](const QString& text, qreal width) { return textHeight(text, font, width); });
}

qreal ProductVC::heightForHeader(toolkit::TableView*, int section) {
    return item ? Page::headerHeight(*item, section) : 0;
}

// A fresh, see-through widget for each call, so a header shows as a gap as high as heightForHeader
// says.
QWidget* ProductVC::viewForHeader(toolkit::TableView*, int) {
    auto* header = new QWidget();
    header->setAttribute(Qt::WA_TranslucentBackground);
    return header;
}

// Makes or reuses the row for a section, sizes it, then fills it from item. The static casts below
// have no check at run time: the identifier Page gives for a section must be registered in
// makeTableView with the very class that its case casts to. Change the three together.
toolkit::TableViewCell* ProductVC::cellForRow(toolkit::TableView* table,
                                              const toolkit::IndexPath& path) {
    const QString identifier = Page::cellIdentifier(path.section);
    // A table needs a cell in any case, so a missing product or a section without an identifier
    // gets an empty one.
    if (!item || identifier.isEmpty())
        return new toolkit::TableViewCell();
    toolkit::TableViewCell* cell = table->dequeueReusableCell(identifier, path);
    // At its final size before it is filled, so pictures are asked for at the size they show.
    HomeStripCell::resizeNow(cell,
                             QSize(table->viewport()->width(), qRound(heightForRow(table, path))));
    // Not const, because the add-to-cart case writes the offer's end back into the stored product.
    ProductItemData& product = *item;

    switch (path.section) {
    case Page::Pager: {
        auto* row = static_cast<ProductTVPagerCell*>(cell);
        row->items = product.images;
        // The row keeps its own list of pictures, so the reload has to come after items is set.
        row->reload();
        break;
    }
    case Page::Names:
        static_cast<ProductTVNameCell*>(cell)->configure(product.enName, product.name,
                                                         product.viewCount, product.inWishlist);
        break;
    case Page::Seller:
        if (product.vendor)
            static_cast<ProductTVSellerCell*>(cell)->configure(product.vendor->storeName,
                                                               product.vendor->address.street1,
                                                               product.vendor->gravatar);
        break;
    case Page::AddToCart: {
        auto* row = static_cast<ProductTVAddCell*>(cell);
        // Back order is asked first and wins over the type: a "simple" product on back order gets
        // the "backorder" title and not its price. A type that matches none of these leaves the
        // button as it is.
        if (Page::isBackOrder(product))
            row->setButtonTitle(QStringLiteral("backorder"));
        else if (product.type == u"simple")
            row->setSimplePrice(product);
        else if (product.type == u"variable")
            row->setVariablePrice(product.variations.value_or(QList<ProductItemDataVariation>()),
                                  product.currency, Page::hasVariationInStock(product));
        else if (product.type == u"external")
            row->setButtonTitle(QStringLiteral("openlink"));
        // The offer's end is fixed at the row's first showing and kept in the record, so the
        // countdown runs on when the row comes back.
        Page::fixOfferEnd(product, platform::Clock::shared().now());
        row->different = product.different;
        // startCountdown takes no argument, so the row's data has to be in place before it runs,
        // and the offer's end has to be fixed before that.
        row->startCountdown();
        break;
    }
    case Page::Description: {
        auto* row = static_cast<ProductTVDescCell*>(cell);
        row->descriptionText = Page::descriptionText(product);
        row->applyText();
        row->mediaImage->setHidden(!Page::hasMediaDescription(product));
        break;
    }
    case Page::Chart: {
        auto* row = static_cast<ProductTVChartCell*>(cell);
        // The series is read only when the chart holds a value.
        if (product.chart.isValue()) {
            row->item = product.chart.series();
            row->setChartData();
        }
        break;
    }
    case Page::Rate:
        static_cast<ProductTVRateCell*>(cell)->configure(product.averageRating,
                                                         product.ratingCount);
        break;
    case Page::Related:
    case Page::MostSales: {
        auto* row = static_cast<ProductTVListCell*>(cell);
        // One row class serves both strips, and the tag tells them apart. It picks the list here
        // and comes back in productTapped, where the same number finds the tapped card, so the two
        // uses must agree.
        const int tag = path.section == Page::Related ? 0 : 1;
        toolkit::setTag(row, tag);
        row->items = tag == 0 ? product.related : product.mostSales;
        row->reload();
        row->delegate = this;
        break;
    }
    default:
        break;
    }
    return cell;
}

void ProductVC::commentButtonTapped() {
    if (!item)
        return;
    navigation::openComments(this, id, item->averageRating, item->name, item->ratingCount);
}

// Does nothing when there are no attribute rows, so an empty attributes page is not opened.
void ProductVC::infoButtonTapped() {
    if (!item || !Page::hasAttributeRows(*item))
        return;
    navigation::openProductInfo(this, item->attributes, item->name);
}

void ProductVC::sellerViewTapped() {
    if (!item || !item->vendor)
        return;
    navigation::openVendor(this, *item->vendor);
}

// Passes on only the id and a fixed title, so unlike its neighbours it does not need a loaded
// product.
void ProductVC::descButtonTapped() {
    navigation::openProductDescription(this, id, localizedText(QStringLiteral("productIntro")));
}

void ProductVC::shareButtonTapped() {
    if (!item)
        return;
    // The first choice has its two wordings here, with Persian for every language other than "en";
    // the other two come from the text table.
    const bool english = currentLanguage() == u"en";
    toolkit::ShareSheet::present(
        this, item->url,
        {english ? QStringLiteral("Copy link") : QStringLiteral("کپی لینک"),
         localizedText(QStringLiteral("openlink")), localizedText(QStringLiteral("close"))});
}

// Adds the product to the wishlist or takes it off, whichever is the opposite of the stored state.
// It needs a signed-in user and otherwise shows the sign-in page and sends nothing, so the user
// has to tap again afterwards.
void ProductVC::favButtonTapped(toolkit::Button* sender) {
    if (!item || !id)
        return;
    if (!Setting::shared().isLoggedIn()) {
        navigation::presentSignIn(this);
        return;
    }
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<ProductVC> self(this);
    QPointer<toolkit::Button> heart(sender);
    // Fixed before the request and carried to the answer, so wishlistAnswered sets the state that
    // was asked for rather than flipping whatever item holds by then.
    const bool adding = !item->inWishlist;
    // Held from the tap until the answer. The completion keeps its own copy and releases it on
    // both paths, page alive or gone.
    const auto guard = toolkit::ActionGuard::hold(sender);
    auto completion = [self, adding, heart, guard](Result<AddToWishlistItem> answer) {
        if (self)
            self->wishlistAnswered(adding, std::move(answer), heart);
        else
            GlobalLoading::shared().hide();
        guard.release();
    };
    if (adding)
        Service::shared().addToWishlist(*id, completion);
    else
        Service::shared().removeFromWishlist(*id, completion);
}

// The heart changes only after the server confirms. A failed request shows an alert and leaves the
// state alone; a refusal for an expired sign-in logs out and asks for a new one.
void ProductVC::wishlistAnswered(bool adding, Result<AddToWishlistItem> answer,
                                 QPointer<toolkit::Button> sender) {
    GlobalLoading::shared().hide();
    if (!answer.ok()) {
        showFailureAlert(apiErrorText());
        return;
    }
    const AddToWishlistItem& result = answer.value();
    if (result.status) {
        // The record is updated along with the button, since a row that is filled again takes its
        // heart from item.
        if (item)
            item->inWishlist = adding;
        // Repaints just the tapped heart, with no table reload; null when the button no longer
        // exists.
        if (sender)
            ProductTVNameCell::showHeart(sender, adding);
        return;
    }
    if (hasErrorCode(result.error, ErrorItem::tokenExpired)) {
        Setting::shared().logout();
        navigation::presentSignIn(this);
    }
}

// Page decides from the product what the one button does: open the back order form, add to the
// cart, open an outside link, offer variations or nothing. Only the direct add sends a request
// from here.
void ProductVC::cartButtonTapped() {
    if (!item || !id)
        return;
    switch (Page::cartAction(*item)) {
    case Page::CartAction::BackOrder:
        navigation::presentBackOrder(this, id);
        break;
    case Page::CartAction::AddToCart: {
        GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
        QPointer<ProductVC> self(this);
        // The add button whose tap this is (none when called directly).
        const auto guard = toolkit::ActionGuard::hold(qobject_cast<QWidget*>(sender()));
        // Asks for a quantity of 1. As with the wishlist, the callback either hands the answer to
        // the page or hides the shared overlay itself, and then releases the guard.
        Service::shared().addToCart(*id, 1, std::nullopt, [self, guard](Result<CartItem> answer) {
            if (self)
                self->addedToCart(std::move(answer));
            else
                GlobalLoading::shared().hide();
            guard.release();
        });
        break;
    }
    case Page::CartAction::OpenLink:
        // A product without a usable outside address opens nothing.
        if (const auto url = Page::externalAddress(*item))
            toolkit::Outside::open(*url);
        break;
    case Page::CartAction::PickVariation:
        navigation::openVariationPicker(this, item->id, Page::inStockVariations(*item));
        break;
    case Page::CartAction::Nothing:
        break;
    }
}

// Sorts an answer into three: no usable answer, accepted, or refused. The overlay is hidden first,
// so that it is gone before an alert or the sign-in page appears.
void ProductVC::addedToCart(Result<CartItem> answer) {
    GlobalLoading::shared().hide();
    if (!answer.ok()) {
        // A failure here does not prove that nothing was added: the request may have arrived and
        // only its answer been lost. The cart is therefore dealt with before the alert.
        rereadCartAfterLostAdd(answer.failure());
        showFailureAlert(apiErrorText());
        return;
    }
    const CartItem& cart = answer.value();
    // The badge follows any cart data that came along, even with a refusal, so this comes before
    // the status check.
    if (cart.data)
        AppValues::shared().setCartCount(cartBadgeCount(cart.data->items));
    if (cart.status)
        return;
    // A refusal says why, or at least that it is one; an expired sign-in asks for a new one, as
    // the wishlist does.
    if (hasErrorCode(cart.error, ErrorItem::tokenExpired)) {
        Setting::shared().logout();
        navigation::presentSignIn(this);
        return;
    }
    // A refusal with no error record, or with an empty message, falls back to the general "error"
    // text, so the alert is not blank.
    const QString message = cart.error && !cart.error->message.isEmpty()
                                ? cart.error->message
                                : localizedText(QStringLiteral("error"));
    showFailureAlert(message);
}

void ProductVC::showFailureAlert(const QString& message) {
    AlertController::shared().show(message, localizedText(QStringLiteral("confirm")));
}

// Called by a strip with its tag and the card's position. Both the card and its product id are
// looked up again and may be missing, in which case the tap does nothing.
void ProductVC::productTapped(int tag, int index) {
    if (!item)
        return;
    const ProductItemDataRelated* card = Page::card(*item, tag, index);
    if (!card)
        return;
    if (const auto productId = Page::cardProductId(card->id))
        navigation::openProduct(this, *productId);
}

} // namespace korvana
