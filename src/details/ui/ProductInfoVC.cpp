/*
 * Shows attribute groups as table sections with a coloured title band above the rows of each. The
 * data is handed in from outside: name and items have to be set before the view loads, because
 * setupViews reads the name and reloads the table once. Row heights and texts both go through
 * attribute(), which does the bounds checks for them.
 */
#include "details/ui/ProductInfoVC.h"

#include "details/ui/ProductInfoTVCell.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextHeight.h"
#include "ui/rows/HomeScreen.h"

namespace korvana {

ProductInfoVC::ProductInfoVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    tableView->setSeparatorsVisible(false);
    tableView->setAllowsSelection(false);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->registerCell<ProductInfoTVCell>(QStringLiteral("ProductInfoTVCell"));
    QMarginsF indicator = tableView->scrollIndicatorInsets();
    // Leaves a strip 8 wide at the left for the scroll indicator.
    indicator.setRight(HomeScreen::width() - 8);
    tableView->setScrollIndicatorInsets(indicator);
}

void ProductInfoVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setupViews();
}

void ProductInfoVC::setupViews() {
    setTitle(name);
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    toolkit::Layout::pinToEdges(tableView);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->reloadData();
}

// Finds the row's data, or gives null for a section or row out of range and for a group without a
// list. The pointer leads into items, so it must not be kept across a change to them.
const ProductItemDataSubAttribute* ProductInfoVC::attribute(const toolkit::IndexPath& path) const {
    if (path.section < 0 || path.section >= items.size())
        return nullptr;
    const auto& rows = items.at(path.section).subAttributes;
    if (!rows || path.row < 0 || path.row >= rows->size())
        return nullptr;
    return &rows->at(path.row);
}

int ProductInfoVC::numberOfSections(toolkit::TableView*) {
    return int(items.size());
}

int ProductInfoVC::numberOfRows(toolkit::TableView*, int section) {
    if (section < 0 || section >= items.size())
        return 0;
    const auto& rows = items.at(section).subAttributes;
    // A group without a list still gets its section and title band, just no rows.
    return rows ? int(rows->size()) : 0;
}

qreal ProductInfoVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    const ProductItemDataSubAttribute* row = attribute(path);
    if (!row)
        return 30;
    const qreal w = HomeScreen::width();
    const QFont font = Fonts::bold(12);
    const qreal keyHeight = textHeight(row->name, font, ProductInfoTVCell::keyWidth(w));
    const qreal valueHeight = textHeight(row->options, font, ProductInfoTVCell::valueWidth(w));
    // The taller column decides, with 30 as the least: heights of 15 and 45 give 45, while 15 and
    // 15 give 30. Both are measured at the widths ProductInfoTVCell works out, in the same bold 12
    // font as its labels.
    return std::max({keyHeight, valueHeight, qreal(30)});
}

toolkit::TableViewCell* ProductInfoVC::cellForRow(toolkit::TableView* table,
                                                  const toolkit::IndexPath& path) {
    auto* cell = static_cast<ProductInfoTVCell*>(
        table->dequeueReusableCell(QStringLiteral("ProductInfoTVCell"), path));
    const ProductItemDataSubAttribute* row = attribute(path);
    // Both labels are set even when there is no data, so a reused row cannot keep the text of
    // another attribute.
    cell->keyLabel->setText(row ? row->name : QString());
    cell->valueLabel->setText(row ? row->options : QString());
    return cell;
}

qreal ProductInfoVC::heightForHeader(toolkit::TableView*, int) {
    return 40;
}

// Builds a new band at each call. The title is a child of the band and is deleted with it; a
// section out of range gets an empty title.
QWidget* ProductInfoVC::viewForHeader(toolkit::TableView*, int section) {
    auto* header = new QWidget();
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, systemGrayColor());
    header->setPalette(p);
    auto* title = new toolkit::Label(
        section >= 0 && section < items.size() ? items.at(section).title : QString(), header);
    title->setTextColor(Qt::white);
    title->setFont(Fonts::bold(13));
    title->setNumberOfLines(1);
    // The group titles stand on the right in either direction.
    title->setTextAlignment(toolkit::TextAlignment::Right);
    toolkit::Layout::pinToEdges(title, QMargins(8, 0, 8, 0));
    return header;
}

} // namespace korvana
