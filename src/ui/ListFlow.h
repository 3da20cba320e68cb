#pragma once

#include "platform/Result.h"
#include "records/signin/ErrorItem.h"
#include "toolkit/ViewController.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace korvana {

namespace toolkit {
class CollectionView;
class CollectionViewCell;
class ViewController;
} // namespace toolkit
class LoadingCVCell;

// The request flow every list screen shares: a load shows the spinner, its answer is dropped when
// the screen is gone or a later load began, and what the answer means is shown the same way
// everywhere: a failed request an error box with "retry", an answer without data the error box
// with the server's message, an expired sign-in (-12) signs out and offers the sign-in container,
// an empty list its message. Paged lists (a footer cell after the cards) tell the flow what became
// of each page.
//
// The boxes lie over the screen, moved by the look's offsets; the spinner sits in its middle. The
// screen keeps its items and the request itself; the flow keeps what the screens would otherwise
// each write again.
class ListFlow {
public:
    struct Look {
        QColor spinnerColor;
        qreal dx = 0;
        qreal dy = 0;
    };

    ListFlow(toolkit::ViewController* screen, Look look);

    // What a box's "retry" runs: the screen's load (or its restart, for a paged list).
    std::function<void()> retry;
    // What signing out leaves of the list: the screen empties it.
    std::function<void()> clear;

    // Begins a load: the boxes go, the spinner shows, and the answers of earlier loads go stale.
    void start();
    // For the lists of the signed-in user: true when someone is signed in, else the sign-in box
    // shows (as after an expired sign-in) and the list is cleared.
    bool requireSignIn();

    // The completion of a request sent now: it runs `handle` with the answer only while the
    // screen lives and no later start() has been made.
    template <class Answer, class Handle>
    std::function<void(Result<Answer>)> completion(Handle handle) {
        QPointer<QObject> alive(m_screen);
        const quint64 generation = m_generation;
        return [this, alive, generation, handle = std::move(handle)](Result<Answer> answer) {
            // `this` lives inside the screen: read only once the screen is known alive.
            if (alive && generation == m_generation)
                handle(answer);
        };
    }

    // Whole lists: shows what the answer to a request for the whole list means and tells whether
    // the screen takes its items (true: the list has some, the spinner is gone). `listOf` gives
    // the answer's list, or nullptr when the answer has no data. An answer whose record has no
    // error part refuses with the bare "error" text. With `signInOnExpiry`, a -12 signs out.
    template <class Answer, class ListOf>
    bool showList(const Result<Answer>& answer, ListOf listOf, const QString& emptyKey,
                  bool signInOnExpiry) {
        if (!answer) {
            showFailure();
            return false;
        }
        const auto* list = listOf(answer.value());
        std::optional<ErrorItem> error;
        if constexpr (requires { answer.value().error; })
            error = answer.value().error;
        return showWholeList(list ? std::optional<qsizetype>(list->size()) : std::nullopt, error,
                             emptyKey, signInOnExpiry);
    }

    // Paged lists: what became of the page asked for.
    enum class Page {
        Stale,       // an answer of an earlier load: nothing changes
        Shown,       // cards added (or the list ended)
        EmptyFirst,  // the first page held nothing: the empty message
        FailedFirst, // nothing shown yet: the error box
        FailedLater, // the cards stay; the footer waits for a tap
    };
    // Shows the page's outcome once the screen has reloaded its list. With
    // `alertOnLaterFailure`, a failed later page also says so in the alert.
    void showPage(Page page, const QString& emptyKey, bool alertOnLaterFailure);

    // The footer of a paged list (item 0 of section 1): its spinner while a page is outstanding,
    // else its "see more" text.
    static void configureFooter(LoadingCVCell* footer, bool loading);
    // The footer of `view` when it is on screen, else nullptr.
    static LoadingCVCell* visibleFooter(toolkit::CollectionView* view);
    // The sections and items of a paged list: the cards, then the footer while more may come.
    static int pagedSections(qsizetype cards, bool hasMore);
    static int pagedItems(int section, qsizetype cards, bool hasMore);
    // From the list's willDisplayCell: whenever the footer is in view (the cell shown now, or one
    // already on screen) and the list may ask by itself, `fetch` asks for the next page, also
    // when no scroll brought it there (a tall window). A list whose page failed waits for the
    // person's tap on the footer.
    static void fetchWhileFooterShows(toolkit::CollectionView* view,
                                      toolkit::CollectionViewCell* cell, int section,
                                      bool canFetchAutomatically,
                                      const std::function<void()>& fetch,
                                      const std::function<bool()>& isLoading);

    void hideLoading();
    void showFailure();
    void showRefusal(const std::optional<ErrorItem>& error);
    void showEmpty(const QString& textKey);
    // Signs out, clears the list and shows the sign-in box, whose button opens the sign-in
    // container (the screen loads again when it comes back on screen).
    void signInAgain();

    // The error box of a failed request over `view`, with "retry".
    static void showFailureBox(QWidget* view, const Look& look, std::function<void()> retry);
    // The text of an answer without data: "error", one space, then the server's message.
    static QString refusalText(const std::optional<ErrorItem>& error);

private:
    bool showWholeList(std::optional<qsizetype> size, const std::optional<ErrorItem>& error,
                       const QString& emptyKey, bool signInOnExpiry);
    void removeBoxes();
    std::function<void()> retryAction() const;

    toolkit::ViewController* m_screen;
    Look m_look;
    quint64 m_generation = 0;
};

} // namespace korvana
