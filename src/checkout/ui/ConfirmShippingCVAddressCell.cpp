/*
 * Draws one address as a card whose small table takes its rows from the card itself. The
 * constructor builds the views but leaves the table unconnected: the owner sets `items`, attaches
 * the card as data source and delegate, and then reloads the table. Row heights derive from the
 * card's height, so a change of size reloads the table too. The selection ring merely reflects
 * what the owner passes to setAddressSelected.
 */
#include "checkout/ui/ConfirmShippingCVAddressCell.h"

#include "checkout/ui/ConfirmShippingAddressTVCell.h"
#include "checkout/ui/SelectionRing.h"
#include "toolkit/Button.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/DropShadow.h"
#include "ui/Images.h"

#include <QPainterPath>

namespace korvana {

namespace {
const QString kRowCell = QStringLiteral("ConfirmShippingAddressTVCell");
constexpr int kMaxRows = 5;
constexpr int kHeaderHeight = 40;
} // namespace

ConfirmShippingCVAddressCell::ConfirmShippingCVAddressCell(QWidget* parent)
    : toolkit::CollectionViewCell(QStringLiteral("ConfirmShippingCVAddressCell"), parent) {
    setBackgroundColor(Qt::white);
    QWidget* content = contentView();
    topView = new QWidget(content);
    topView->setAutoFillBackground(true);
    QPalette p = topView->palette();
    p.setColor(QPalette::Window, QColor::fromRgbF(0.9f, 0.9f, 0.9f));
    topView->setPalette(p);

    tableView = new toolkit::TableView(content);
    tableView->setBackgroundColor(Qt::white);
    tableView->setSeparatorsVisible(false);
    tableView->setScrollEnabled(false);
    tableView->setAllowsSelection(false);
    // The values only show: a tap anywhere on the card chooses the address.
    tableView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // cellForRow casts what it dequeues under this identifier to ConfirmShippingAddressTVCell, so
    // the class registered here and that cast must change together.
    tableView->registerCell<ConfirmShippingAddressTVCell>(kRowCell);

    selectionView = makeSelectionRing(topView);

    editButton = new toolkit::Button(topView);
    editButton->setBackgroundColor(Qt::transparent);
    editButton->setTintColor(appGrayColor());
    editButton->setImage(Images::named(QStringLiteral("edit")), toolkit::Button::State::Normal,
                         true);
    editButton->setContentEdgeInsets(QMargins(10, 10, 10, 10));

    toolkit::Layout::onLayout(content, [this] { layoutCard(); });
}

void ConfirmShippingCVAddressCell::layoutCard() {
    QWidget* content = contentView();
    const int w = content->width();
    const int h = content->height();
    topView->setGeometry(0, 0, w, kHeaderHeight);
    const QRect tableRect(0, kHeaderHeight, w, std::max(0, h - kHeaderHeight));
    // The comparison keeps a layout pass that changes nothing from reloading the rows.
    if (tableView->geometry() != tableRect) {
        tableView->setGeometry(tableRect);
        // The rows share the card's height: a card that gets its size after it was filled (the
        // first one the strip makes) measures and shows them again.
        tableView->reloadData();
    }
    selectionView->setGeometry(
        toolkit::Layout::directional(topView, QRect(10, (kHeaderHeight - 20) / 2, 20, 20)));
    editButton->setGeometry(toolkit::Layout::directional(topView, QRect(w - 5 - 40, 0, 40, 40)));
    // The shadow follows the card's bounds once it has them.
    if (!m_shadowed && w > 0 && h > 0 && parentWidget()) {
        // The flag is raised only after size and parent have been checked, so a layout that comes
        // too early leaves the shadow to a later one. Once it is set, further layouts skip this
        // block.
        m_shadowed = true;
        QPainterPath path;
        path.addRect(QRectF(0, 0, w, h));
        dropShadow(this, path, QColor::fromRgbF(0.8f, 0.8f, 0.8f), 3, QSizeF(0, 0), 1);
    }
}

void ConfirmShippingCVAddressCell::setAddressSelected(bool selected) {
    isAddressSelected = selected;
    setRingSelected(selectionView, selected);
}

// Missing items count as no rows, which lets the table ask before the card has been filled. Seven
// values give five rows and three give three.
int ConfirmShippingCVAddressCell::numberOfRows(toolkit::TableView*, int) {
    return items ? int(std::min<qsizetype>(items->size(), kMaxRows)) : 0;
}

// The space under the header is divided by five however many rows there are, so a short address
// keeps the same row height and leaves the rest blank. A card 234 high gives (234 - 40) / 5 =
// 38.8. The same 234 stands in until the content view has a height.
qreal ConfirmShippingCVAddressCell::heightForRow(toolkit::TableView*, const toolkit::IndexPath&) {
    const int h = contentView()->height() > 0 ? contentView()->height() : 234;
    return std::max(0, h - kHeaderHeight) / qreal(kMaxRows);
}

toolkit::TableViewCell* ConfirmShippingCVAddressCell::cellForRow(toolkit::TableView* table,
                                                                 const toolkit::IndexPath& path) {
    auto* row =
        static_cast<ConfirmShippingAddressTVCell*>(table->dequeueReusableCell(kRowCell, path));
    if (items && path.row < items->size())
        row->setItem(items->at(path.row));
    return row;
}

} // namespace korvana
