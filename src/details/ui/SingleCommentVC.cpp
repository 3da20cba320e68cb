/*
 * Shows a product's rating and its comments. Section 0 holds the rating row and the sort row; each
 * later section is one comment, with its author band as the section header and its text as the
 * single row. loadComments sends the request and handleCommentsAnswer sorts the answer into error,
 * empty or shown. Sorting sends nothing: selectinIndex chooses which list inside the stored
 * comments is read, and a reload shows it. Both id and name should be set before the view loads.
 */
#include "details/ui/SingleCommentVC.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "details/CommentRules.h"
#include "details/ui/CommentTVCells.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/InsetLabel.h"
#include "ui/Overlays.h"
#include "ui/TextHeight.h"
#include "ui/rows/HomeScreen.h"

#include <cmath>

namespace korvana {

SingleCommentVC::SingleCommentVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->setSeparatorsVisible(false);
    tableView->setAllowsSelection(false);
    tableView->setAlwaysBounceVertical(true);
    QMarginsF inset = tableView->contentInset();
    inset.setBottom(8);
    tableView->setContentInset(inset);
    QMarginsF indicator = tableView->scrollIndicatorInsets();
    indicator.setRight(HomeScreen::width() - 8);
    tableView->setScrollIndicatorInsets(indicator);
    tableView->registerCell<CommentTVRateCell>(QStringLiteral("CommentTVRateCell"));
    // The sort button is wired once, when the cell is made.
    tableView->registerCell(QStringLiteral("CommentTVSortCell"), [this] {
        auto* cell = new CommentTVSortCell();
        connect(cell->sortButton, &QAbstractButton::clicked, this,
                &SingleCommentVC::sortButtonTapped);
        return cell;
    });
    tableView->registerCell<CommentTVCell>(QStringLiteral("CommentTVCell"));

    topHeader = new InsetLabel(this);
    topHeader->setTopInset(0);
    topHeader->setLeftInset(8);
    topHeader->setBottomInset(0);
    topHeader->setRightInset(8);
    topHeader->setFont(Fonts::bold(12));
    topHeader->setAlignment(Qt::AlignCenter);
    topHeader->setWordWrap(true);
    topHeader->setAutoFillBackground(true);
    QPalette p = topHeader->palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    topHeader->setPalette(p);
    // Stays hidden until an answer with comments arrives, so the spinner or a message stands
    // alone.
    topHeader->hide();
}

void SingleCommentVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setTitle(localizedText(QStringLiteral("comments")));
    // The request goes out before the layout is built; its answer always comes after.
    loadComments();
    setupViews();
}

void SingleCommentVC::setupViews() {
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    const qreal w = HomeScreen::width();
    const QString title = name.value_or(QString());
    // Fixed once: a long name makes the band taller for the screen's life.
    const int headerHeight =
        int(std::ceil(std::max<qreal>(50, textHeight(title, Fonts::bold(12), w - 16))));
    topHeader->setText(title);
    toolkit::Layout::onLayout(this, [this, headerHeight] {
        topHeader->setGeometry(0, 0, width(), headerHeight);
        // The table takes what the band leaves; a window lower than the band gives it a height of
        // 0, not a negative one.
        tableView->setGeometry(0, headerHeight, width(), qMax(0, height() - headerHeight));
    });
    tableView->setDelegate(this);
    tableView->setDataSource(this);
    // The overlays of the first load stay above the table.
    if (QWidget* spinner = toolkit::viewWithTag(this, loadingViewTag))
        spinner->raise();
}

// Runs for the first load and for each retry, so it clears the earlier spinner and message before
// it adds a new spinner. A missing id goes straight to the error view, without a request.
void SingleCommentVC::loadComments() {
    toolkit::removeViewWithTag(this, loadingViewTag);
    toolkit::removeViewWithTag(this, messageViewTag);
    showSpinner(this, systemGrayColor(), 0, 0, 20, 2);
    if (!id) {
        showError();
        return;
    }
    // Guards against an answer that comes after the screen is gone.
    QPointer<SingleCommentVC> self(this);
    Service::shared().singleComment(*id, 1, [self](Result<SingleCommentItem> answer) {
        if (self)
            self->handleCommentsAnswer(std::move(answer));
    });
}

// Takes the spinner away itself, because loadComments also calls it directly, with no answer
// behind it. The retry handler checks that the screen still exists before it loads again.
void SingleCommentVC::showError() {
    toolkit::removeViewWithTag(this, loadingViewTag);
    QPointer<SingleCommentVC> self(this);
    showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0, [self] {
        if (self)
            self->loadComments();
    });
}

void SingleCommentVC::handleCommentsAnswer(Result<SingleCommentItem> answer) {
    switch (CommentRules::outcome(answer)) {
    case CommentRules::Outcome::Error:
        showError();
        return;
    case CommentRules::Outcome::Empty:
        toolkit::removeViewWithTag(this, loadingViewTag);
        showMessageView(this, localizedText(QStringLiteral("nocommentmessage")), 0, 0);
        return;
    case CommentRules::Outcome::Show:
        break;
    }
    toolkit::removeViewWithTag(this, loadingViewTag);
    topHeader->show();
    // Reads through data without a check, so the Show outcome has to mean that the answer holds a
    // value and its data is present. The answer is moved from here and must not be read
    // afterwards.
    comments = std::move(answer.value().data->comments);
    tableView->reloadData();
}

void SingleCommentVC::sortButtonTapped() {
    // The index changes before the reload, as the button title, the section count and comment()
    // all read it while the table is rebuilt.
    selectinIndex = CommentRules::toggled(selectinIndex);
    tableView->reloadData();
}

// Turns a table section into a comment of the list in use, one place down because section 0 is
// taken. With 3 comments, section 1 gives index 0, section 3 gives index 2, and section 4 gives
// null. Use the pointer at once: a new answer replaces comments.
const SingleCommentItemComment* SingleCommentVC::comment(int section) const {
    if (!comments || section < 1)
        return nullptr;
    const auto& list = CommentRules::current(*comments, selectinIndex);
    return section - 1 < list.size() ? &list.at(section - 1) : nullptr;
}

int SingleCommentVC::numberOfSections(toolkit::TableView*) {
    return CommentRules::sections(comments, selectinIndex);
}

int SingleCommentVC::numberOfRows(toolkit::TableView*, int section) {
    // The two rows of section 0 are the rating and the sort button; cellForRow and heightForRow
    // rely on that order.
    return section == 0 ? 2 : 1;
}

qreal SingleCommentVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    if (path.section == 0)
        return path.row == 0 ? 75 : 50;
    const SingleCommentItemComment* c = comment(path.section);
    // The width leaves out 16 for the side margins, and the 16 added below is the room above and
    // under the text. On a 375 wide screen the text is measured at 359, and a text 40 high makes a
    // row of 56.
    return textHeight(c ? c->comment_content : QString(), Fonts::regular(14),
                      HomeScreen::width() - 16) +
           16;
}

toolkit::TableViewCell* SingleCommentVC::cellForRow(toolkit::TableView* table,
                                                    const toolkit::IndexPath& path) {
    if (path.section == 0 && path.row == 0) {
        auto* cell = static_cast<CommentTVRateCell*>(
            table->dequeueReusableCell(QStringLiteral("CommentTVRateCell"), path));
        // The rating comes from the screen's own fields, which the comments answer does not
        // change.
        cell->configure(rate, rateCount);
        return cell;
    }
    if (path.section == 0) {
        auto* cell = static_cast<CommentTVSortCell*>(
            table->dequeueReusableCell(QStringLiteral("CommentTVSortCell"), path));
        // Index 0 shows the newest title and every other value the liked one. It is set each time
        // the row is asked for, so the reload after a tap brings it up to date.
        cell->sortButton->setTitle(localizedText(
            selectinIndex == 0 ? QStringLiteral("newestcomment") : QStringLiteral("likedcomment")));
        return cell;
    }
    auto* cell = static_cast<CommentTVCell*>(
        table->dequeueReusableCell(QStringLiteral("CommentTVCell"), path));
    const SingleCommentItemComment* c = comment(path.section);
    // A section without a comment clears the label, so a reused row does not show an earlier text.
    cell->commentLabel->setText(c ? c->comment_content : QString());
    return cell;
}

// Section 0 has no band, which matches viewForHeader: comment(0) is null there and no view is
// made.
qreal SingleCommentVC::heightForHeader(toolkit::TableView*, int section) {
    return section == 0 ? 0 : 50;
}

QWidget* SingleCommentVC::viewForHeader(toolkit::TableView*, int section) {
    const SingleCommentItemComment* c = comment(section);
    if (!c)
        return nullptr;
    return new CommentHeaderView(*c);
}

} // namespace korvana
