/*
 * Sets up the table shared by the card lists and decides when they load: once with the view or at
 * each appearance, both through flow.retry. The subclass supplies that function and the cells.
 */
#include "profile/ui/CardListVC.h"

#include "base/TextTable.h"
#include "profile/ui/UserListScreen.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "ui/Colors.h"

namespace korvana {

CardListVC::CardListVC(QWidget* parent, const QString& titleKey, qreal cardHeight, Loads loads)
    : toolkit::ViewController(parent)
    , flow(this, {appGrayColor()})
    , m_titleKey(titleKey)
    , m_cardHeight(cardHeight)
    , m_loads(loads) {
    tableView = new toolkit::TableView(this);
    UserListScreen::setupTable(tableView);
}

void CardListVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
    // An empty std::function would throw when called, so a list without `retry` simply loads
    // nothing.
    if (m_loads == Loads::Once && flow.retry)
        flow.retry();
}

void CardListVC::viewWillAppear(bool animated) {
    toolkit::ViewController::viewWillAppear(animated);
    if (m_loads == Loads::AtEveryAppearance && flow.retry)
        flow.retry();
}

void CardListVC::setupViews() {
    setBackgroundColor(appBackgroundColor());
    navigationItem()->setTitle(localizedText(m_titleKey));
    toolkit::Layout::pinToEdges(tableView);
    // Connected only here, when the subclass is fully built and its overrides can answer the
    // table.
    tableView->setDelegate(this);
    tableView->setDataSource(this);
}

QWidget* CardListVC::viewForHeader(toolkit::TableView*, int) {
    return UserListScreen::gapHeader();
}

} // namespace korvana
