/*
 * Loads the layered categories once the view is loaded and shows them in a sectioned table. The
 * answer goes through categoriesLoaded, which either stores it in item and reloads the table or
 * puts an error or empty message over the page. The table callbacks read that shared item through
 * CategoryRows, so the rows drawn and the rows tapped follow the same mapping. A tap opens a page
 * chosen by the store's browse setting.
 */
#include "catalogue/ui/CategoryVC.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "catalogue/CategoryRows.h"
#include "catalogue/ui/CategoryTVCell.h"
#include "client/Service.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/InsetLabel.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"

#include <QGuiApplication>
#include <QPointer>

namespace korvana {

CategoryVC::CategoryVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    tableView->setSeparatorsVisible(false);
    tableView->setAllowsSelection(true);
    tableView->setBackgroundColor(Qt::transparent);
    QMarginsF inset = tableView->contentInset();
    inset.setBottom(7.5);
    tableView->setContentInset(inset);
    tableView->registerCell<CategoryTVCell>(QStringLiteral("CategoryTVCell"));
}

void CategoryVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setupViews();
    loadCategories();
}

void CategoryVC::setupViews() {
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    setTitle(localizedText(QStringLiteral("category")));
    toolkit::Layout::pinToEdges(tableView);
    tableView->setDelegate(this);
    tableView->setDataSource(this);
}

// Applies the application's layout direction to the navigation stack and its bar at each
// appearance. Without a navigation controller there is nothing to set.
void CategoryVC::viewWillAppear(bool animated) {
    toolkit::ViewController::viewWillAppear(animated);
    toolkit::NavigationController* stack = navigationController();
    if (!stack)
        return;
    const Qt::LayoutDirection dir = QGuiApplication::layoutDirection();
    stack->setLayoutDirection(dir);
    stack->navigationBar()->setLayoutDirection(dir);
}

void CategoryVC::loadCategories() {
    showSpinner(this, systemGrayColor(), 0, 0, 20, 2);
    // The answer may arrive after this page is destroyed; the QPointer is null by then and the
    // answer is dropped.
    QPointer<CategoryVC> self(this);
    Service::shared().layeredCategories([self](Result<LayeredCategoryItem> answer) {
        if (self)
            self->categoriesLoaded(answer);
    });
}

void CategoryVC::categoriesLoaded(const Result<LayeredCategoryItem>& answer) {
    if (!answer.ok()) {
        showError();
        return;
    }
    toolkit::removeViewWithTag(this, loadingViewTag);
    // An empty list counts as success but shows a message, and item keeps whatever it held before.
    if (answer->data.isEmpty()) {
        showMessageView(this, localizedText(QStringLiteral("emptycategorymessage")), 0, 0);
        return;
    }
    item = answer.value();
    tableView->reloadData();
}

void CategoryVC::showError() {
    toolkit::removeViewWithTag(this, loadingViewTag);
    QPointer<CategoryVC> self(this);
    showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0, [self] {
        if (self)
            self->loadCategories();
    });
}

int CategoryVC::numberOfSections(toolkit::TableView*) {
    return CategoryRows::numberOfSections(item);
}

int CategoryVC::numberOfRows(toolkit::TableView*, int section) {
    return item ? CategoryRows::numberOfRows(*item, section) : 0;
}

QWidget* CategoryVC::viewForHeader(toolkit::TableView*, int section) {
    auto* label = new InsetLabel();
    label->setLeftInset(8);
    label->setRightInset(8);
    // Qt mirrors left and right alignment in right-to-left layouts unless AlignAbsolute is set.
    // The side is already chosen here, so without the flag it would be turned back to the wrong
    // edge.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    label->setFont(Fonts::regular(14));
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, appGrayColor());
    p.setColor(QPalette::Window, appBackgroundColor());
    label->setPalette(p);
    if (item && section >= 0 && section < item->data.size())
        label->setText(item->data.at(section).parent.title);
    return label;
}

toolkit::TableViewCell* CategoryVC::cellForRow(toolkit::TableView* table,
                                               const toolkit::IndexPath& path) {
    auto* cell = static_cast<CategoryTVCell*>(
        table->dequeueReusableCell(QStringLiteral("CategoryTVCell"), path));
    // Without data or a matching row, the dequeued cell is returned unfilled.
    const auto row = item ? CategoryRows::row(*item, path.section, path.row) : std::nullopt;
    if (!row)
        return cell;
    cell->separator->setHidden(row->separatorHidden);
    // A missing id becomes 0 only in the cell's record. didSelectRow looks the row up again and
    // sees the missing id itself, so the 0 never reaches navigation.
    cell->setItem({row->id.value_or(0), row->name, row->image});
    return cell;
}

// Rows without an id ignore taps. Settings that are not present are passed on as an empty
// optional, and a browse result other than Sub or Parent opens nothing.
void CategoryVC::didSelectRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    const auto row = item ? CategoryRows::row(*item, path.section, path.row) : std::nullopt;
    if (!row || !row->id)
        return;
    const auto& settings = appSetting();
    const auto browse = CategoryRows::browse(
        settings ? std::optional<QString>(settings->archiveBrowse) : std::nullopt);
    if (browse == CategoryRows::Browse::Sub)
        navigation::openCategoryList(this, row->id, row->name);
    else if (browse == CategoryRows::Browse::Parent)
        navigation::openParentCategory(this, row->id, row->name);
}

} // namespace korvana
