/*
 * Lists the user's orders as sections that open and close. Each appearance goes through
 * loadOrders, which empties the list, sends the request through the flow and lets
 * handleOrdersAnswer store the result. The table callbacks all read items, and isExpanded in each
 * order decides its rows, footer and arrow. A tap on a header comes back through sectionTapped,
 * which flips that flag and reloads the one section.
 */
#include "profile/ui/OrderHistoryVC.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "profile/ui/OrderHistoryTVInvoiceCell.h"
#include "profile/ui/OrderHistoryTVProductCell.h"
#include "profile/ui/UserListScreen.h"
#include "toolkit/ImageView.h"
#include "toolkit/InputEvents.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Navigation.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTransform>

namespace korvana {

namespace {

// A section header that reports a tap; a double click is one tap.
class OrderHeader : public QWidget {
public:
    OrderHeader() { toolkit::activateOncePerPress(this); }
    std::function<void(QWidget*)> tapped;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Qt sends the release to the widget that took the press even if the pointer has left it,
        // so the position is checked: dragging off the header cancels the tap.
        if (rect().contains(event->position().toPoint()) && tapped)
            tapped(this);
    }
};

} // namespace

OrderHistoryVC::OrderHistoryVC(QWidget* parent)
    : toolkit::ViewController(parent)
    , flow(this, {appGrayColor()}) {
    tableView = new toolkit::TableView(this);
    UserListScreen::setupTable(tableView);
    flow.retry = [this] { loadOrders(); };
    // Emptying items and reloading belong together: the table's callbacks index items by section,
    // so it must not keep sections that no longer exist.
    flow.clear = [this] {
        items.clear();
        tableView->reloadData();
    };
    tableView->registerCell<OrderHistoryTVProductCell>(QStringLiteral("OrderHistoryTVProductCell"));
    tableView->registerCell<OrderHistoryTVInvoiceCell>(QStringLiteral("OrderHistoryTVInvoiceCell"));
}

void OrderHistoryVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void OrderHistoryVC::setupViews() {
    setBackgroundColor(appBackgroundColor());
    navigationItem()->setTitle(localizedText(QStringLiteral("purchasehistory")));
    toolkit::Layout::pinToEdges(tableView);
    tableView->setDelegate(this);
    tableView->setDataSource(this);
}

void OrderHistoryVC::viewWillAppear(bool animated) {
    toolkit::ViewController::viewWillAppear(animated);
    loadOrders();
}

void OrderHistoryVC::loadOrders() {
    // Without a sign-in nothing is cleared or requested.
    if (!flow.requireSignIn())
        return;
    // The old orders go before the request starts, so they are neither shown nor tappable while
    // the answer is pending.
    flow.clear();
    flow.start();
    Service::shared().orderHistory(flow.completion<OrderHistoryItem>(
        [this](const Result<OrderHistoryItem>& answer) { handleOrdersAnswer(answer); }));
}

void OrderHistoryVC::handleOrdersAnswer(const Result<OrderHistoryItem>& answer) {
    const auto listOf = [](const OrderHistoryItem& a) { return a.data ? &*a.data : nullptr; };
    // Past this check the code dereferences answer->data and takes the first order, so it needs a
    // list that is present and not empty.
    if (!flow.showList(answer, listOf, QStringLiteral("nopurchasehistory"), true))
        return;
    items = *answer->data;
    // The flag is set before the reload because numberOfRows reads it: the first order opens at
    // once. As items is replaced by each load, sections the user had opened do not stay open.
    items.first().isExpanded = true;
    tableView->reloadData();
}

void OrderHistoryVC::sectionTapped(QWidget* header) {
    if (!header)
        return;
    // The tag is the section number given in viewForHeader. It is checked against the current
    // list, since a header may still report a tap after the list has shrunk.
    const int section = toolkit::tag(header);
    if (section < 0 || section >= items.size())
        return;
    // The flip comes before the reload, which asks for the row count, the footer height and a new
    // header with the arrow turned.
    items[section].isExpanded = !items[section].isExpanded;
    tableView->reloadSections({section}, toolkit::TableView::RowAnimation::Fade);
}

int OrderHistoryVC::numberOfSections(toolkit::TableView*) {
    return int(items.size());
}

int OrderHistoryVC::numberOfRows(toolkit::TableView*, int section) {
    const OrderHistoryItemData& order = items.at(section);
    // An open order with 3 products has 4 rows, the last being the invoice; a closed one has none.
    return order.isExpanded ? int(order.line_items.size()) + 1 : 0;
}

toolkit::TableViewCell* OrderHistoryVC::cellForRow(toolkit::TableView* table,
                                                   const toolkit::IndexPath& path) {
    const OrderHistoryItemData& order = items.at(path.section);
    // Rows 0 to n - 1 are products and row n is the invoice. heightForRow makes the same test, and
    // the two must agree or a cell gets the other kind's height.
    if (path.row < order.line_items.size()) {
        auto* cell = static_cast<OrderHistoryTVProductCell*>(
            table->dequeueReusableCell(QStringLiteral("OrderHistoryTVProductCell"), path));
        cell->setItem(order.line_items.at(path.row));
        return cell;
    }
    auto* cell = static_cast<OrderHistoryTVInvoiceCell*>(
        table->dequeueReusableCell(QStringLiteral("OrderHistoryTVInvoiceCell"), path));
    cell->configure(order.total, order.total_shipping, order.currency, order.status);
    return cell;
}

qreal OrderHistoryVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    return path.row < items.at(path.section).line_items.size() ? 140 : 95;
}

qreal OrderHistoryVC::heightForHeader(toolkit::TableView*, int) {
    return 60;
}

qreal OrderHistoryVC::heightForFooter(toolkit::TableView*, int section) {
    // An open section gets a 10 pixel gap below its invoice row; a closed one gets no gap.
    return items.at(section).isExpanded ? 10 : 0;
}

QWidget* OrderHistoryVC::viewForFooter(toolkit::TableView*, int) {
    return new QWidget();
}

QWidget* OrderHistoryVC::viewForHeader(toolkit::TableView*, int section) {
    const OrderHistoryItemData& order = items.at(section);
    auto* header = new OrderHeader();
    // The closure holds a guarded pointer, so a header that outlives the controller does nothing
    // when tapped.
    QPointer<OrderHistoryVC> self(this);
    header->tapped = [self](QWidget* view) {
        if (self)
            self->sectionTapped(view);
    };
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    header->setPalette(p);
    toolkit::setTag(header, section);

    auto* white = new QWidget(header);
    white->setAutoFillBackground(true);
    QPalette wp = white->palette();
    wp.setColor(QPalette::Window, Qt::white);
    white->setPalette(wp);
    // The panel covers most of the header; letting mouse events pass through it and its children
    // leaves them to the header, which does the tap handling.
    white->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* arrow = new toolkit::ImageView(white);
    arrow->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    QPixmap image =
        toolkit::Layout::tinted(Images::named(QStringLiteral("dropdown")), appGrayColor());
    // The arrow is mirrored top to bottom for an open section; a missing image is left as it is.
    if (order.isExpanded && !image.isNull())
        image = image.transformed(QTransform::fromScale(1, -1));
    arrow->setImage(image);

    auto* number = new toolkit::Label(order.order_number, white);
    auto* date = new toolkit::Label(order.created_at, white);
    for (toolkit::Label* l : {number, date}) {
        l->setFont(Fonts::regular(14));
        l->setTextColor(appGrayColor());
    }
    number->setTextAlignment(toolkit::TextAlignment::Left);
    date->setTextAlignment(toolkit::TextAlignment::Right);
    // The arrow and the number on the screen's left, the date on its right, in both directions.
    toolkit::Layout::onLayout(header, [header, white, arrow, number, date] {
        const int w = header->width();
        // The white panel stops 5 pixels short, so a header 60 high shows 55 of white and a strip
        // of background below it.
        const int h = std::max(0, header->height() - 5);
        white->setGeometry(0, 0, w, h);
        arrow->setGeometry(8, (h - 20) / 2, 20, 20);
        // The 41 is the 33 before the number plus the 8 after the date. At a width of 360 each
        // text gets 159: the number from 33 to 192, the date from 193 to 352.
        const int half = std::max(0, (w - 41) / 2);
        number->setGeometry(33, 0, half, h);
        date->setGeometry(w - 8 - half, 0, half, h);
    });
    return header;
}

} // namespace korvana
