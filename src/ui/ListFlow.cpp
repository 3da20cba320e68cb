/*
 * Drives what a list screen shows around its requests: spinner, error, sign-in or empty box, and
 * the paging footer. start() opens a load and moves the generation on, which turns completions
 * made earlier stale; the answer then ends in showWholeList() or showPage(), which take the
 * spinner away and pick the box. The static helpers hold no state and work from the counts and
 * views passed in.
 */
#include "ui/ListFlow.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "toolkit/CollectionView.h"
#include "toolkit/View.h"
#include "toolkit/ViewController.h"
#include "ui/AlertController.h"
#include "ui/LoadingCVCell.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"

namespace korvana {

ListFlow::ListFlow(toolkit::ViewController* screen, Look look)
    : m_screen(screen)
    , m_look(look) {}

// The callback is looked up when the button is tapped, not when the box is made, so a screen may
// set or replace it in between; an unset one makes the tap do nothing.
std::function<void()> ListFlow::retryAction() const {
    // The box belongs to the screen, and so does the flow: the box's tap finds both alive.
    return [this] {
        if (retry)
            retry();
    };
}

void ListFlow::removeBoxes() {
    toolkit::removeViewWithTag(m_screen, messageViewTag);
    toolkit::removeViewWithTag(m_screen, loadingViewTag);
}

void ListFlow::start() {
    // A completion copies this number when it is made, so create it after start(). One made at
    // generation 1 is dropped once a second start() moves the number to 2.
    ++m_generation;
    removeBoxes();
    // The spinner stays in the middle; only the boxes move by the look's offsets.
    showSpinner(m_screen, m_look.spinnerColor, 0, 0, 20, 2);
}

bool ListFlow::requireSignIn() {
    if (Setting::shared().isLoggedIn())
        return true;
    signInAgain();
    return false;
}

void ListFlow::hideLoading() {
    toolkit::removeViewWithTag(m_screen, loadingViewTag);
}

void ListFlow::showFailureBox(QWidget* view, const Look& look, std::function<void()> retry) {
    toolkit::removeViewWithTag(view, loadingViewTag);
    showErrorView(view, apiErrorText(), localizedText(QStringLiteral("retry")), look.dx, look.dy,
                  std::move(retry));
}

void ListFlow::showFailure() {
    showFailureBox(m_screen, m_look, retryAction());
}

// Without an error part the text is just the "error" word and the space.
QString ListFlow::refusalText(const std::optional<ErrorItem>& error) {
    return localizedText(QStringLiteral("error")) + u' ' + (error ? error->message : QString());
}

void ListFlow::showRefusal(const std::optional<ErrorItem>& error) {
    hideLoading();
    showErrorView(m_screen, refusalText(error), localizedText(QStringLiteral("retry")), m_look.dx,
                  m_look.dy, retryAction());
}

void ListFlow::showEmpty(const QString& textKey) {
    hideLoading();
    showMessageView(m_screen, localizedText(textKey), m_look.dx, m_look.dy);
}

void ListFlow::signInAgain() {
    Setting::shared().logout();
    if (clear)
        clear();
    removeBoxes();
    // The tap needs the screen alone, so the lambda copies that pointer and does not capture the
    // flow.
    toolkit::ViewController* screen = m_screen;
    // Coming on screen again when the container closes loads the list anew.
    showErrorView(screen, reloginText(), localizedText(QStringLiteral("reloginsingle")), m_look.dx,
                  m_look.dy, [screen] { navigation::presentSignIn(screen); });
}

// A size of 0 means the answer had a list with nothing in it, while no size means it had no data
// at all; the first is an empty list, the second an expired sign-in or a refusal. Without
// signInOnExpiry an expired token is shown as an ordinary refusal.
bool ListFlow::showWholeList(std::optional<qsizetype> size, const std::optional<ErrorItem>& error,
                             const QString& emptyKey, bool signInOnExpiry) {
    if (size && *size > 0) {
        hideLoading();
        return true;
    }
    if (size)
        showEmpty(emptyKey);
    else if (signInOnExpiry && hasErrorCode(error, ErrorItem::tokenExpired))
        signInAgain();
    else
        showRefusal(error);
    return false;
}

void ListFlow::showPage(Page page, const QString& emptyKey, bool alertOnLaterFailure) {
    // This comes before hideLoading() because the spinner on screen now belongs to the newer load.
    if (page == Page::Stale)
        return;
    hideLoading();
    switch (page) {
    case Page::FailedFirst:
        // An empty list with no word would hide that the page failed.
        showFailure();
        return;
    case Page::FailedLater:
        if (alertOnLaterFailure)
            AlertController::shared().show(apiErrorText(),
                                           localizedText(QStringLiteral("confirm")));
        return;
    case Page::EmptyFirst:
        showEmpty(emptyKey);
        return;
    case Page::Stale:
    case Page::Shown:
        return;
    }
}

void ListFlow::configureFooter(LoadingCVCell* footer, bool loading) {
    footer->isLoading = loading;
    if (loading) {
        footer->showLoading();
        return;
    }
    toolkit::removeViewWithTag(footer->contentView(), loadingViewTag);
    footer->label->show();
}

// The counts are checked first because the footer's section exists only while more pages may come;
// asking for its cell otherwise would use an index the list does not have.
LoadingCVCell* ListFlow::visibleFooter(toolkit::CollectionView* view) {
    if (view->numberOfSections() < 2 || view->numberOfItems(1) < 1)
        return nullptr;
    return qobject_cast<LoadingCVCell*>(view->cellForItem(toolkit::IndexPath{1, 0}));
}

// No cards means no sections, even with hasMore set, so a footer never stands alone. With 20 cards
// and more to come there are 2 sections, holding 20 items and 1.
int ListFlow::pagedSections(qsizetype cards, bool hasMore) {
    if (cards == 0)
        return 0;
    return hasMore ? 2 : 1;
}

int ListFlow::pagedItems(int section, qsizetype cards, bool hasMore) {
    if (section == 0)
        return int(cards);
    return section == 1 && hasMore ? 1 : 0;
}

void ListFlow::fetchWhileFooterShows(toolkit::CollectionView* view,
                                     toolkit::CollectionViewCell* cell, int section,
                                     bool canFetchAutomatically, const std::function<void()>& fetch,
                                     const std::function<bool()>& isLoading) {
    // A cell of section 1 is the footer itself; for a card, the footer is looked up among the
    // cells on screen.
    LoadingCVCell* footer = section == 1 ? qobject_cast<LoadingCVCell*>(cell) : visibleFooter(view);
    if (!footer || !canFetchAutomatically)
        return;
    // The loading state is asked for after the fetch, so the footer shows the spinner if a request
    // has just begun.
    fetch();
    configureFooter(footer, isLoading());
}

} // namespace korvana
