/*
 * Turns the text of the search field into one request, and its answer into a list, an error view
 * or a no-result message. The return key leads to searchBarSearchButtonClicked(), which stores a
 * changed text in `query`; search() clears the old state, sends that query and passes the answer
 * to handleResult(). The generation number taken at each search ties an answer to its request. The
 * list methods read `products`, so a change of it is followed by a reload.
 */
#include "catalogue/ui/SearchVC.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "catalogue/ui/CatalogueViews.h"
#include "catalogue/ui/SubCategoryCVCell.h"
#include "client/Service.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/TextField.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"
#include "ui/rows/HomeScreen.h"

#include <QEvent>
#include <QPointer>
#include <QResizeEvent>

namespace korvana {

namespace {

// The search field asks the bar for 240 points; the bar gives it what its buttons leave, so it
// never lies over the back button.
class SearchField : public toolkit::TextField {
public:
    QSize sizeHint() const override { return {240, 30}; }
};

} // namespace

SearchVC::SearchVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    collectionView = catalogueviews::makeProductList(this);
    // The static_cast in cellForItem() relies on this registration under the same identifier.
    collectionView->registerCell<SubCategoryCVCell>(QStringLiteral("SubCategoryCVCell"));
    searchBar = new SearchField();
    searchBar->setPlaceholder(localizedText(QStringLiteral("search")));
    searchBar->setFont(Fonts::regular(14));
    // A light field on the light bar, so it reads as a field.
    searchBar->setBackgroundColor(appBackgroundColor());
    searchBar->setTintColor(appGrayColor());
    searchBar->setTextAlignment(leadingTextAlignment(this));
    searchBar->setFixedHeight(30);
    // This filter is how focus on the field reaches searchBarTextDidBeginEditing().
    searchBar->installEventFilter(this);
    QPointer<SearchVC> self(this);
    connect(searchBar, &QLineEdit::returnPressed, this, [self] {
        if (self)
            self->searchBarSearchButtonClicked(self->searchBar->text());
    });
}

void SearchVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void SearchVC::setupViews() {
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    setTitle(localizedText(QStringLiteral("search")));
    setBackgroundColor(Qt::white);
    // The search field stands in the navigation bar in place of the title.
    navigationItem()->setTitleView(searchBar);
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
}

void SearchVC::resizeEvent(QResizeEvent* event) {
    toolkit::ViewController::resizeEvent(event);
    collectionView->setGeometry(rect());
}

bool SearchVC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchBar && event->type() == QEvent::FocusIn)
        searchBarTextDidBeginEditing();
    return toolkit::ViewController::eventFilter(watched, event);
}

void SearchVC::searchBarSearchButtonClicked(const std::optional<QString>& text) {
    searchBar->resignFirstResponder();
    // `query` starts empty, so the return key in an empty field sends nothing at first. Repeating
    // the last text sends nothing either; the retry button calls search() directly and so is not
    // held back by this check.
    if (!text || *text == query)
        return;
    query = *text;
    search();
}

void SearchVC::searchBarTextDidBeginEditing() {
    toolkit::removeViewWithTag(this, messageViewTag);
}

void SearchVC::search() {
    // A search can start over a running one or over a message, so both views go before the new
    // spinner is shown.
    toolkit::removeViewWithTag(this, loadingViewTag);
    toolkit::removeViewWithTag(this, messageViewTag);
    products.clear();
    collectionView->reloadData();
    showSpinner(this, systemGrayColor(), 0, 0, 20, 2);
    // Taken before the request and captured by value, so the answer carries the number of its own
    // search. If "tea" is followed by "teapot" before the first answer arrives, the answer for
    // "tea" no longer matches and is dropped.
    const quint64 generation = m_generation.next();
    QPointer<SearchVC> self(this);
    Service::shared().search(query, [self, generation](Result<SubCategoryItem> answer) {
        if (self)
            self->handleResult(generation, answer);
    });
}

void SearchVC::handleResult(quint64 generation, const Result<SubCategoryItem>& answer) {
    // An older search's answer would replace the results of the newer text.
    if (!m_generation.isCurrent(generation))
        return;
    // Comes after the generation check, so a late answer leaves the newer search's spinner in
    // place.
    toolkit::removeViewWithTag(this, loadingViewTag);
    if (!answer.ok()) {
        showError();
        return;
    }
    // A missing list and an empty one both end in the message; `products` was already cleared by
    // search().
    if (answer->data && !answer->data->isEmpty()) {
        products = *answer->data;
        collectionView->reloadData();
        return;
    }
    showMessageView(this, localizedText(QStringLiteral("nosearchresult")), 0, 0);
}

void SearchVC::showError() {
    toolkit::removeViewWithTag(this, loadingViewTag);
    QPointer<SearchVC> self(this);
    // Retry repeats the stored `query`, not a text typed into the field since then.
    showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0, [self] {
        if (self)
            self->search();
    });
}

int SearchVC::numberOfItems(toolkit::CollectionView*, int) {
    return int(products.size());
}

toolkit::CollectionViewCell* SearchVC::cellForItem(toolkit::CollectionView* view,
                                                   const toolkit::IndexPath& path) {
    auto* card = static_cast<SubCategoryCVCell*>(
        view->dequeueReusableCell(QStringLiteral("SubCategoryCVCell"), path));
    card->item = products.value(path.row);
    card->configure();
    return card;
}

QSizeF SearchVC::sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) {
    return QSizeF(HomeScreen::width(), 130);
}

void SearchVC::didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    // at() requires a valid row, hence the range check before it.
    if (path.row >= 0 && path.row < products.size())
        navigation::openProduct(this, products.at(path.row).id);
}

} // namespace korvana
