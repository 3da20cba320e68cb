/*
 * Runs the home screen as a table with a section per block and at most one row in each. items is
 * the single source: the table's questions, the rows' contents and the taps are all answered from
 * it by section number. cellForRow writes that number as a tag on the row and on the "more"
 * button, and taps bring it back with an element index, which element turns into a record to open.
 * A refresh swaps items and reloads the table in the same step, so tags and blocks keep matching.
 */
#include "home/ui/HomeVC.h"

#include "base/AppValues.h"
#include "base/HomeLayout.h"
#include "base/LinkTarget.h"
#include "base/Setting.h"
#include "client/Service.h"
#include "home/HomeElements.h"
#include "platform/Clock.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/RefreshControl.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Navigation.h"
#include "ui/rows/HomeScreen.h"
#include "ui/rows/HomeStripCell.h"
#include "ui/rows/HomeTVAdsCell.h"
#include "ui/rows/HomeTVCategoryCell.h"
#include "ui/rows/HomeTVCategoryThumbCell.h"
#include "ui/rows/HomeTVFeatureCell.h"
#include "ui/rows/HomeTVProductBoxCell.h"
#include "ui/rows/HomeTVScrollAdsCell.h"
#include "ui/rows/HomeTVSliderCell.h"

#include <QGuiApplication>
#include <QPointer>
#include <QResizeEvent>

namespace korvana {

using Kind = HomeLayout::Kind;

HomeVC::HomeVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    const qreal w = HomeScreen::width();
    QMarginsF indicator = tableView->scrollIndicatorInsets();
    // The right inset takes all but 8 points of the width, for example 382 of 390, which leaves
    // the vertical indicator a narrow band at the left. The width is read once, at construction.
    indicator.setRight(w - 8);
    tableView->setScrollIndicatorInsets(indicator);
    QMarginsF inset = tableView->contentInset();
    inset.setBottom(8);
    tableView->setContentInset(inset);
    tableView->setAllowsSelection(false);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->setSeparatorsVisible(false);
    tableView->setAlwaysBounceVertical(true);
    tableView->registerCell<HomeTVSliderCell>(QStringLiteral("HomeTVSliderCell"));
    tableView->registerCell<HomeTVCategoryCell>(QStringLiteral("HomeTVCategoryCell"));
    tableView->registerCell<HomeTVCategoryThumbCell>(QStringLiteral("HomeTVCategoryThumbCell"));
    tableView->registerCell<HomeTVAdsCell>(QStringLiteral("HomeTVAdsCell"));
    tableView->registerCell<HomeTVScrollAdsCell>(QStringLiteral("HomeTVScrollAdsCell"));
    tableView->registerCell<HomeTVFeatureCell>(QStringLiteral("HomeTVFeatureCell"));
    // The "more" button is wired once, when the row is made; its tag says which block.
    tableView->registerCell(QStringLiteral("HomeTVProductBoxCell"), [this] {
        auto* row = new HomeTVProductBoxCell();
        toolkit::Button* more = row->moreButton;
        // Using the screen as the context object ends the connection when the screen is destroyed.
        // Wiring here and not in cellForRow keeps a reused row from collecting one connection per
        // fill, which would open the list several times for one click.
        connect(more, &QAbstractButton::clicked, this, [this, more] { catButtonTapped(more); });
        return row;
    });
    // Owned by the screen until the table takes it over when the view loads.
    refresher = new toolkit::RefreshControl(this);
    refresher->hide();
}

void HomeVC::setItems(QList<IndexItemDataHome> blocks) {
    items = std::move(blocks);
    // Before the view loads the table has no data source. setupViews reloads once it has set one,
    // so blocks stored early are not lost.
    if (isViewLoaded())
        tableView->reloadData();
}

void HomeVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    setPalette(p);
    navigationItem()->setTitle(logos() ? logos()->appTitle : QString());
    setupViews();
}

void HomeVC::setupViews() {
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    // The callbacks below can outlive the screen, so they hold a guarded pointer that turns null
    // when the screen is destroyed.
    QPointer<HomeVC> self(this);
    navigationItem()->setLeftBarButtonItem(
        new toolkit::BarButtonItem(toolkit::BarButtonItem::SystemItem::Search, [self] {
            if (self)
                self->searchButtonTapped();
        }));

    // The view's own edges, not a safe area.
    toolkit::Layout::pinToEdges(tableView);
    tableView->setDataSource(this);
    tableView->setDelegate(this);

    tableView->setRefreshControl(refresher);
    tableView->viewport()->installEventFilter(this);
    // Recording the width before the first reload lets eventFilter ignore a later resize event
    // that brings the same width.
    m_laidOutWidth = tableView->viewport()->width();
    tableView->reloadData();
    refresher->setTintColor(systemGrayColor());
    refresher->onValueChanged([self] {
        if (self)
            self->refreshData(self->refresher);
    });
}

void HomeVC::viewWillAppear(bool animated) {
    toolkit::ViewController::viewWillAppear(animated);
    toolkit::NavigationController* stack = navigationController();
    if (!stack)
        return;
    // The application's direction is applied on each appearance, so a change made while another
    // screen was showing reaches the stack and its bar.
    const Qt::LayoutDirection dir = QGuiApplication::layoutDirection();
    stack->setLayoutDirection(dir);
    stack->navigationBar()->setLayoutDirection(dir);
}

int HomeVC::numberOfSections(toolkit::TableView*) {
    return int(items.size());
}

bool HomeVC::eventFilter(QObject* watched, QEvent* event) {
    // Row heights and the strips' card sizes follow the width: a new width lays every row out
    // again (and with it the cards and their shadows), or the rows would keep the old heights.
    if (watched == tableView->viewport() && event->type() == QEvent::Resize) {
        // The event carries the new size. A change of height alone passes without a reload,
        // because the width is what gets compared.
        const int width = static_cast<QResizeEvent*>(event)->size().width();
        if (width != m_laidOutWidth) {
            m_laidOutWidth = width;
            tableView->reloadData();
        }
    }
    // The event is passed on and not consumed, so the viewport still handles its own resize.
    return toolkit::ViewController::eventFilter(watched, event);
}

int HomeVC::numberOfRows(toolkit::TableView*, int section) {
    if (section < 0 || section >= items.size())
        return 0;
    const auto& elements = items.at(section).data;
    // A block without elements keeps its section and has no row. Dropping the section would shift
    // the numbers after it, and tags would then point at the wrong blocks.
    return elements && !elements->isEmpty() ? 1 : 0;
}

qreal HomeVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    if (path.section < 0 || path.section >= items.size())
        return 0;
    const IndexItemDataHome& block = items.at(path.section);
    // A block of a known kind whose elements cannot all be built shows as an empty row.
    if (!HomeElements::canBuild(block))
        return 0;
    return HomeLayout::rowHeight(block, HomeScreen::width());
}

toolkit::TableViewCell* HomeVC::cellForRow(toolkit::TableView* table,
                                           const toolkit::IndexPath& path) {
    const int s = path.section;
    if (s < 0 || s >= items.size())
        return new toolkit::TableViewCell();
    // A mutable reference, because the end dates of offers are stored in the block itself while
    // its row is filled.
    IndexItemDataHome& block = items[s];
    const Kind kind = HomeLayout::kind(block);
    const QString id = HomeLayout::cellIdentifier(kind);
    // A kind without a cell id, or a block that cannot be built, gets a plain cell with no tag and
    // no delegate.
    if (id.isEmpty() || !HomeElements::canBuild(block))
        return new toolkit::TableViewCell();

    toolkit::TableViewCell* cell = table->dequeueReusableCell(id, path);
    // The rows hand this tag back as the section of a tap. It is set on every fill because a
    // reused row still has the tag of its earlier block.
    toolkit::setTag(cell, s);
    // The row takes its final size before it is filled, so its strip lays out and asks for its
    // pictures at the size they will show.
    HomeStripCell::resizeNow(cell,
                             QSize(table->viewport()->width(), qRound(heightForRow(table, path))));

    switch (kind) {
    case Kind::Slider: {
        auto* row = static_cast<HomeTVSliderCell*>(cell);
        row->delegate.set(this);
        row->setItem(HomeElements::sliders(block).value_or(QList<IndexItemSlider>()));
        break;
    }
    case Kind::CategoryButtons: {
        auto* row = static_cast<HomeTVCategoryCell*>(cell);
        row->delegate.set(this);
        row->setItem(HomeElements::categories(block).value_or(QList<IndexItemCategory>()));
        break;
    }
    case Kind::CategoryThumbStrip:
    case Kind::CategoryThumbGrid: {
        auto* row = static_cast<HomeTVCategoryThumbCell*>(cell);
        row->delegate.set(this);
        // One row class serves both thumbnail kinds, and the flag chooses between strip and grid.
        row->configure(kind == Kind::CategoryThumbStrip,
                       HomeElements::categories(block).value_or(QList<IndexItemCategory>()));
        break;
    }
    case Kind::Ads:
    case Kind::ScrollAds: {
        // Both ad kinds are filled through HomeTVAdsCell, so the row registered for either must
        // derive from it.
        auto* row = static_cast<HomeTVAdsCell*>(cell);
        row->delegate.set(this);
        row->setItem(HomeElements::adsList(block).value_or(QList<IndexItemAds>()));
        break;
    }
    case Kind::Featured: {
        auto* row = static_cast<HomeTVFeatureCell*>(cell);
        row->delegate.set(this);
        row->setItem(HomeElements::featuredRecords(block, platform::Clock::shared().now())
                         .value_or(QList<IndexItemFeatured>()));
        row->setIcon(block.icon);
        break;
    }
    case Kind::ProductBox: {
        auto* row = static_cast<HomeTVProductBoxCell*>(cell);
        row->moreButton->setHidden(false);
        // catButtonTapped receives the button and not the row, so the button needs the section
        // number too.
        toolkit::setTag(row->moreButton, s);
        row->delegate.set(this);
        row->setItem(HomeElements::productBoxes(block).value_or(QList<IndexItemProductBox>()));
        if (block.category)
            row->setCategory(*block.category);
        break;
    }
    case Kind::Other:
        break;
    }
    return cell;
}

// Fetches the index and, if it has a home list, replaces the blocks. The indicator is ended on
// failure as well as on success, and a failure leaves the present blocks on screen.
void HomeVC::refreshData(QObject*) {
    QPointer<HomeVC> self(this);
    Service::shared().index([self](Result<IndexItem> answer) {
        if (!self)
            return;
        if (!answer.ok()) {
            self->refresher->endRefreshing();
            return;
        }
        // Handled once more from the event loop, after the request's own bookkeeping.
        platform::Clock::shared().schedule(0, self, [self, index = std::move(answer).value()] {
            // Checked a second time, since the screen can be destroyed between the answer and this
            // later turn of the event loop.
            if (!self)
                return;
            // An answer without a home list keeps the blocks on screen.
            if (index.data.home) {
                // The captured answer is const inside this lambda, so the list is copied. The
                // reload follows at once, before the table can ask about new blocks with old rows.
                self->items = *index.data.home;
                self->tableView->reloadData();
            }
            self->refresher->endRefreshing();
        });
    });
}

// Returns null for a section or index out of range, or a block without elements. The pointer leads
// into items and is valid until that list changes, so use it at once and do not store it.
const IndexItemDataHomeData* HomeVC::element(int section, int index) const {
    if (section < 0 || section >= items.size())
        return nullptr;
    const auto& elements = items.at(section).data;
    if (!elements || index < 0 || index >= elements->size())
        return nullptr;
    return &elements->at(index);
}

// The index comes from the row's own list and is applied to the block's data, so the lists
// HomeElements builds must keep the order and length of that data.
void HomeVC::productTapped(int section, int index) {
    if (const IndexItemDataHomeData* e = element(section, index))
        navigation::openProduct(this, e->id);
}

void HomeVC::featuredTapped(int section, int index) {
    productTapped(section, index);
}

void HomeVC::categoryTapped(int section, int index) {
    const IndexItemDataHomeData* e = element(section, index);
    if (!e || !e->archiveBrowse)
        return;
    // The value picks the screen: "sub" opens a category list and "parent" opens a parent
    // category. Another value, like a missing one, opens nothing.
    if (*e->archiveBrowse == u"sub")
        navigation::openCategoryList(this, e->id, e->title.value_or(QString()));
    else if (*e->archiveBrowse == u"parent")
        navigation::openParentCategory(this, e->id, e->title.value_or(QString()));
}

void HomeVC::sliderTapped(int section, int index) {
    if (const IndexItemDataHomeData* e = element(section, index))
        navigation::openLink(this, e->link);
}

void HomeVC::adsTapped(int section, int index) {
    sliderTapped(section, index);
}

void HomeVC::catButtonTapped(QWidget* sender) {
    if (!sender)
        return;
    const int section = toolkit::tag(sender);
    if (section < 0 || section >= items.size())
        return;
    const auto& category = items.at(section).category;
    // A boolean id names no category, and setCategory hides the button for it. This check also
    // covers a block that has no category, whose button stays visible.
    if (!category || category->id.isBool())
        return;
    // The id arrives as text and must parse as a decimal number. If it does not, the tap opens
    // nothing.
    if (const auto id = parseDecimalId(category->id.stringValue()))
        navigation::openCategoryList(this, *id, category->title.value_or(QString()));
}

void HomeVC::searchButtonTapped() {
    navigation::openSearch(this);
}

} // namespace korvana
