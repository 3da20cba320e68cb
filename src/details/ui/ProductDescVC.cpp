/*
 * Loads the blocks of a product introduction and shows them in a table, where a section number is
 * also the index into items. Once the view has loaded, loadContent asks the service, and
 * handleContentAnswer either stores the blocks and reloads the table or puts a message over the
 * screen. The table then asks for counts, heights and cells, each worked out from the block of
 * that section. A tap on a play button finds its block again through the button's tag and opens
 * the player.
 */
#include "details/ui/ProductDescVC.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "details/DescriptionBlocks.h"
#include "details/ui/DescriptionTVCells.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/Layout.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Overlays.h"
#include "ui/TextHeight.h"
#include "ui/rows/HomeScreen.h"

namespace korvana {

using Kind = DescriptionBlocks::Kind;

ProductDescVC::ProductDescVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    tableView->setSeparatorsVisible(false);
    tableView->setAllowsSelection(false);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->registerCell<DescriptionTVTextCell>(QStringLiteral("DescriptionTVTextCell"));
    tableView->registerCell<DescriptionTVImgCell>(QStringLiteral("DescriptionTVImgCell"));
    // A media row's play button is wired once, when the row is made; its tag says which block.
    const auto wirePlay = [this](DescriptionTVMediaCell* cell) {
        toolkit::Button* play = cell->playButton;
        // The handler reads the tag at the moment of the tap, so this one connection stays right
        // however often the row is reused for other sections.
        connect(play, &QAbstractButton::clicked, this, [this, play] { playButtonTapped(play); });
        return cell;
    };
    tableView->registerCell(QStringLiteral("DescriptionTVMp3Cell"),
                            [wirePlay] { return wirePlay(new DescriptionTVMp3Cell()); });
    tableView->registerCell(QStringLiteral("DescriptionTVMp4Cell"),
                            [wirePlay] { return wirePlay(new DescriptionTVMp4Cell()); });
    QMarginsF indicator = tableView->scrollIndicatorInsets();
    // Pushes the scroll indicator over to the left: on a 375 wide screen the right inset is 367,
    // which leaves a strip 8 wide.
    indicator.setRight(HomeScreen::width() - 8);
    tableView->setScrollIndicatorInsets(indicator);
    QMarginsF inset = tableView->contentInset();
    inset.setBottom(7.5);
    tableView->setContentInset(inset);
}

void ProductDescVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
    loadContent();
}

void ProductDescVC::setupViews() {
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    setBackgroundColor(appBackgroundColor());
    toolkit::Layout::pinToEdges(tableView);
    tableView->setDelegate(this);
    tableView->setDataSource(this);
}

// Also the retry path, so it first clears the spinner and message of an earlier run. Without an id
// it passes an empty list to handleContentAnswer, which takes the spinner away and shows the same
// message as an empty answer.
void ProductDescVC::loadContent() {
    toolkit::removeViewWithTag(this, loadingViewTag);
    toolkit::removeViewWithTag(this, messageViewTag);
    showSpinner(this, systemGrayColor(), 0, 0, 20, 2);
    if (!id) {
        // Nothing to ask for: the screen says the product has no introduction.
        handleContentAnswer(QList<ProductItemDataDescription>());
        return;
    }
    // The screen may be closed before the answer comes; the QPointer is null by then and the
    // answer is dropped.
    QPointer<ProductDescVC> self(this);
    Service::shared().getContent(*id, [self](Result<QList<ProductItemDataDescription>> answer) {
        if (self)
            self->handleContentAnswer(std::move(answer));
    });
}

// The spinner goes first, whatever the outcome. An error offers a retry, an empty list a plain
// message, and neither of them touches items or the table.
void ProductDescVC::handleContentAnswer(Result<QList<ProductItemDataDescription>> answer) {
    toolkit::removeViewWithTag(this, loadingViewTag);
    if (!answer) {
        QPointer<ProductDescVC> self(this);
        showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0, [self] {
            if (self)
                self->loadContent();
        });
        return;
    }
    if (answer.value().isEmpty()) {
        showMessageView(this, localizedText(QStringLiteral("productIntroEmpty")), 0, 0);
        return;
    }
    // The new blocks must be in place before the reload, because the data source methods read
    // items.
    items = std::move(answer.value());
    tableView->reloadData();
}

// A null sender counts as -1, so it is turned away by the same range check as a tag that no longer
// fits items. A block whose value gives no media address ignores the tap.
void ProductDescVC::playButtonTapped(QWidget* sender) {
    const int index = sender ? toolkit::tag(sender) : -1;
    if (index < 0 || index >= items.size())
        return;
    const std::optional<QUrl> url = DescriptionBlocks::mediaAddress(items.at(index).value);
    if (!url)
        return;
    auto* vc = new toolkit::MediaPlayer(*url);
    vc->setModalPresentationStyle(PresentationStyle::FullScreen);
    player = vc;
    // The callback keeps its own guarded pointer instead of reading player, which a later tap may
    // have set to another player, and does nothing if this one is already gone.
    QPointer<toolkit::MediaPlayer> started(vc);
    present(vc, true, [started] {
        if (started)
            started->play();
    });
}

int ProductDescVC::numberOfSections(toolkit::TableView*) {
    return int(items.size());
}

int ProductDescVC::numberOfRows(toolkit::TableView*, int section) {
    if (section < 0 || section >= items.size())
        return 0;
    return DescriptionBlocks::rowCount(items.at(section));
}

// Picks the height by the same kind that cellForRow uses to pick the cell, so a new kind needs a
// case in both.
qreal ProductDescVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    if (path.section < 0 || path.section >= items.size())
        return 0;
    const ProductItemDataDescription& block = items.at(path.section);
    const qreal w = HomeScreen::width();
    switch (DescriptionBlocks::kind(block.type)) {
    case Kind::Text:
        // Font and insets repeat those of DescriptionTVTextCell and must change with them. On a
        // 375 wide screen the text is measured at 345, and a text 60 high makes a row of 90.
        return textHeight(block.value, Fonts::bold(13), w - 30) + 30;
    case Kind::Image:
        return w;
    case Kind::Audio:
    case Kind::Video:
        return 50;
    case Kind::Other:
        break;
    }
    return 0;
}

toolkit::TableViewCell* ProductDescVC::cellForRow(toolkit::TableView* table,
                                                  const toolkit::IndexPath& path) {
    if (path.section < 0 || path.section >= items.size())
        return new toolkit::TableViewCell();
    const ProductItemDataDescription& block = items.at(path.section);
    switch (DescriptionBlocks::kind(block.type)) {
    case Kind::Text: {
        // The cast is unchecked: the reuse name must be the one registered in the constructor for
        // this class.
        auto* cell = static_cast<DescriptionTVTextCell*>(
            table->dequeueReusableCell(QStringLiteral("DescriptionTVTextCell"), path));
        cell->setDescriptionString(block.value);
        return cell;
    }
    case Kind::Image: {
        auto* cell = static_cast<DescriptionTVImgCell*>(
            table->dequeueReusableCell(QStringLiteral("DescriptionTVImgCell"), path));
        cell->setImageString(block.value);
        return cell;
    }
    case Kind::Audio:
    case Kind::Video: {
        const QString reuseId = DescriptionBlocks::kind(block.type) == Kind::Audio
                                    ? QStringLiteral("DescriptionTVMp3Cell")
                                    : QStringLiteral("DescriptionTVMp4Cell");
        auto* cell =
            static_cast<DescriptionTVMediaCell*>(table->dequeueReusableCell(reuseId, path));
        // Set on every pass, since a reused row may still carry the section of the block it showed
        // before.
        toolkit::setTag(cell->playButton, path.section);
        return cell;
    }
    case Kind::Other:
        break;
    }
    // Not from the reuse queue: a plain empty row of no height.
    return new toolkit::TableViewCell();
}

} // namespace korvana
