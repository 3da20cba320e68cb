/*
 * Loads one parent category's archive and shows it as a table whose sections are mapped to row
 * kinds by ParentCategoryLayout. loadData asks the service, handleResult stores a usable answer in
 * item and reloads, and the table callbacks then read from item. Opening or closing an accordion
 * category changes item itself before its section is reloaded. Slider, banner and product rows get
 * this page as their delegate, and their taps come back as indexes that are checked against item.
 */
#include "catalogue/ui/ParentCategoryVC.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "catalogue/ParentCategoryLayout.h"
#include "catalogue/ui/ParentCategoryTVAccCell.h"
#include "client/Service.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"
#include "ui/rows/HomeScreen.h"
#include "ui/rows/HomeStripCell.h"
#include "ui/rows/HomeTVAdsCell.h"
#include "ui/rows/HomeTVProductBoxCell.h"
#include "ui/rows/HomeTVSliderCell.h"

#include <QPointer>

namespace korvana {

using Kind = ParentCategoryLayout::Kind;

ParentCategoryVC::ParentCategoryVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    tableView->setSeparatorsVisible(false);
    tableView->setAllowsSelection(true);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->registerCell<HomeTVAdsCell>(QStringLiteral("HomeTVAdsCell"));
    tableView->registerCell<HomeTVProductBoxCell>(QStringLiteral("HomeTVProductBoxCell"));
    tableView->registerCell<HomeTVSliderCell>(QStringLiteral("HomeTVSliderCell"));
    tableView->registerCell<ParentCategoryTVAccHeaderCell>(
        QStringLiteral("ParentCategoryTVAccHeaderCell"));
    tableView->registerCell<ParentCategoryTVAccCell>(QStringLiteral("ParentCategoryTVAccCell"));
    QMarginsF indicator = tableView->scrollIndicatorInsets();
    // On a 375 wide screen the right inset is 367, so only 8 of the width lies outside it.
    indicator.setRight(HomeScreen::width() - 8);
    tableView->setScrollIndicatorInsets(indicator);
    QMarginsF inset = tableView->contentInset();
    inset.setBottom(7.5);
    tableView->setContentInset(inset);
}

void ParentCategoryVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
    loadData();
}

void ParentCategoryVC::setupViews() {
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    setBackgroundColor(appBackgroundColor());
    // The name is read once, while the view loads, so setting it later does not change the title.
    setTitle(name.isEmpty() ? localizedText(QStringLiteral("category")) : name);
    toolkit::Layout::pinToEdges(tableView);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

// Also serves as the retry action. It clears an earlier message and spinner before adding a new
// spinner, so repeated loads do not stack them.
void ParentCategoryVC::loadData() {
    toolkit::removeViewWithTag(this, messageViewTag);
    toolkit::removeViewWithTag(this, loadingViewTag);
    showSpinner(this, systemGrayColor(), 0, 0, 20, 2);
    if (!id) {
        // Every opener names a category; without one there is nothing to ask for.
        handleResult(Failure::transfer(QStringLiteral("no category")));
        return;
    }
    QPointer<ParentCategoryVC> self(this);
    Service::shared().parentCategoryArchive(*id, [self](Result<ParentCategoryItem> answer) {
        if (self)
            self->handleResult(answer);
    });
}

// Only an answer with content replaces item. A failure or an empty answer leaves the earlier data,
// with its open categories, in place.
void ParentCategoryVC::handleResult(const Result<ParentCategoryItem>& answer) {
    toolkit::removeViewWithTag(this, loadingViewTag);
    if (!answer.ok()) {
        QPointer<ParentCategoryVC> self(this);
        showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0, [self] {
            if (self)
                self->loadData();
        });
        return;
    }
    if (!ParentCategoryLayout::hasContent(answer.value())) {
        showMessageView(this, localizedText(QStringLiteral("emptycategorymessage")), 0, 0);
        return;
    }
    item = answer.value();
    tableView->reloadData();
}

int ParentCategoryVC::numberOfSections(toolkit::TableView*) {
    return ParentCategoryLayout::numberOfSections(item);
}

int ParentCategoryVC::numberOfRows(toolkit::TableView*, int section) {
    return item ? ParentCategoryLayout::numberOfRows(*item, section) : 0;
}

// The height depends on the section and the screen width, not on the row within the section.
qreal ParentCategoryVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    return item ? ParentCategoryLayout::rowHeight(*item, path.section, HomeScreen::width()) : 0;
}

qreal ParentCategoryVC::heightForHeader(toolkit::TableView*, int section) {
    return item ? ParentCategoryLayout::headerHeight(*item, section) : 0;
}

// The header is a transparent spacer; its height comes from heightForHeader.
QWidget* ParentCategoryVC::viewForHeader(toolkit::TableView*, int) {
    auto* clear = new QWidget();
    clear->setAttribute(Qt::WA_TranslucentBackground);
    return clear;
}

toolkit::TableViewCell* ParentCategoryVC::cellForRow(toolkit::TableView* table,
                                                     const toolkit::IndexPath& path) {
    if (!item)
        return nullptr;
    const int s = path.section;
    // Strip rows are given this size before setItem, so they are filled at their final size. The
    // height is rounded because QSize holds whole numbers.
    const QSize rowSize(table->viewport()->width(), qRound(heightForRow(table, path)));
    switch (ParentCategoryLayout::kind(*item, s)) {
    case Kind::Slider: {
        auto* row = static_cast<HomeTVSliderCell*>(
            table->dequeueReusableCell(QStringLiteral("HomeTVSliderCell"), path));
        HomeStripCell::resizeNow(row, rowSize);
        row->delegate.set(this);
        row->setItem(item->slider);
        return row;
    }
    case Kind::Accordion: {
        // Accordion categories start at section 1, so section 3 shows accordionCats index 2. Row 0
        // is the header and row r shows child r - 1.
        const ParentCategoryItemCats& c = item->accordionCats.at(s - 1);
        if (path.row == 0) {
            auto* row = static_cast<ParentCategoryTVAccHeaderCell*>(
                table->dequeueReusableCell(QStringLiteral("ParentCategoryTVAccHeaderCell"), path));
            row->configure(c.child.has_value(), c.name, c.isExpanded);
            return row;
        }
        auto* row = static_cast<ParentCategoryTVAccCell*>(
            table->dequeueReusableCell(QStringLiteral("ParentCategoryTVAccCell"), path));
        const qsizetype n = c.child ? c.child->size() : 0;
        if (path.row - 1 < n)
            row->titleLabel->setText(c.child->at(path.row - 1).name);
        // The last child has no line under it: with three children, row 3 equals n and hides its
        // separator, while rows 1 and 2 show theirs. It is set both ways because rows are reused.
        row->separator->setHidden(path.row == n);
        return row;
    }
    case Kind::Ads: {
        auto* row = static_cast<HomeTVAdsCell*>(
            table->dequeueReusableCell(QStringLiteral("HomeTVAdsCell"), path));
        HomeStripCell::resizeNow(row, rowSize);
        // The tag is the banner group's index, the same numbering that adsTapped expects as its
        // section.
        toolkit::setTag(row, path.row);
        row->delegate.set(this);
        // QList::value gives a default group for an index out of range, where at would assert.
        row->setItem(item->ads.value(path.row).data);
        return row;
    }
    case Kind::BestSale:
    case Kind::Newest: {
        // Box 0 is the best sellers and box 1 the newest. productTapped passes its section to
        // boxProducts in this same numbering, not as a table section.
        const int box = ParentCategoryLayout::kind(*item, s) == Kind::BestSale ? 0 : 1;
        auto* row = static_cast<HomeTVProductBoxCell*>(
            table->dequeueReusableCell(QStringLiteral("HomeTVProductBoxCell"), path));
        HomeStripCell::resizeNow(row, rowSize);
        row->moreButton->setHidden(true);
        toolkit::setTag(row, box);
        row->delegate.set(this);
        const QList<SubCategoryData>* products = ParentCategoryLayout::boxProducts(*item, box);
        // A missing product list becomes an empty one, so a reused row does not keep the products
        // of its former box.
        row->setItem(products ? ParentCategoryLayout::productBoxItems(*products)
                              : QList<IndexItemProductBox>());
        // A text id shows the more button, which has no destination on this page.
        row->setCategory(
            {BSQuantum::string(QString()),
             localizedText(box == 0 ? QStringLiteral("mostsales") : QStringLiteral("newest"))});
        return row;
    }
    case Kind::None:
        break;
    }
    return nullptr;
}

void ParentCategoryVC::didSelectRow(toolkit::TableView* table, const toolkit::IndexPath& path) {
    if (!item || ParentCategoryLayout::kind(*item, path.section) != Kind::Accordion)
        return;
    // Taken by reference so that the isExpanded change lands in item. With a copy, the reload
    // below would draw the old state.
    ParentCategoryItemCats& c = item->accordionCats[path.section - 1];
    if (path.row == 0) {
        // A header with a child list only toggles, even if that list is empty. A header without
        // one opens its own product list.
        if (c.child) {
            c.isExpanded = !c.isExpanded;
            table->reloadSections({path.section}, toolkit::TableView::RowAnimation::Fade);
            return;
        }
        navigation::openCategoryList(this, c.id, c.name);
        return;
    }
    // Child rows are offset by one for the header, so row 2 opens child 1. A row beyond the list
    // is ignored.
    if (c.child && path.row - 1 < c.child->size()) {
        const ParentCategoryItemCatChild& child = c.child->at(path.row - 1);
        navigation::openCategoryList(this, child.id, child.name);
    }
}

// Here section is the box number, 0 or 1. The index is checked against the current item before a
// product is opened.
void ParentCategoryVC::productTapped(int section, int index) {
    if (!item)
        return;
    const QList<SubCategoryData>* products = ParentCategoryLayout::boxProducts(*item, section);
    if (products && index >= 0 && index < products->size())
        navigation::openProduct(this, products->at(index).id);
}

// Category taps reported by the shared home rows lead nowhere on this page.
void ParentCategoryVC::categoryTapped(int, int) {}

// The section is ignored because the page has a single slider.
void ParentCategoryVC::sliderTapped(int, int index) {
    if (item && index >= 0 && index < item->slider.size())
        navigation::openLink(this, item->slider.at(index).link);
}

// Here section is an index into the banner groups and index a banner within that group. Both are
// checked, so a tap that matches no banner does nothing.
void ParentCategoryVC::adsTapped(int section, int index) {
    if (!item || section < 0 || section >= item->ads.size())
        return;
    const QList<IndexItemAds>& banners = item->ads.at(section).data;
    if (index >= 0 && index < banners.size())
        navigation::openLink(this, banners.at(index).link);
}

void ParentCategoryVC::featuredTapped(int, int) {}

} // namespace korvana
