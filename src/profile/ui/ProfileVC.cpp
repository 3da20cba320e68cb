/*
 * Switches between a sign-in button and a sectioned table according to the stored sign-in state.
 * updateUI is the hub: it runs at each appearance, on the signedIn signal, after a logout and on
 * retry, drops an answer that no longer fits the current user and sign-in, and asks for a new one
 * when none is held. The answer passes through handleProfileAnswer into item, which decides
 * whether the table has sections and what the name row shows. Each menu entry is a section of its
 * own, so path.section is compared with the Row values.
 */
#include "profile/ui/ProfileVC.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "profile/ui/AnnouncementVC.h"
#include "profile/ui/CreditVC.h"
#include "profile/ui/LastViewedVC.h"
#include "profile/ui/OrderHistoryVC.h"
#include "profile/ui/ProfileTVCell.h"
#include "profile/ui/ProfileTVNameCell.h"
#include "profile/ui/UserListScreen.h"
#include "profile/ui/WishlistVC.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"

#include <QGuiApplication>
#include <QPointer>

namespace korvana {

ProfileVC::ProfileVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    // The inset is read, changed and written back so that only its bottom side differs from the
    // table's default.
    QMarginsF inset = tableView->contentInset();
    inset.setBottom(8);
    tableView->setContentInset(inset);
    tableView->setAllowsSelection(true);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->setSeparatorsVisible(false);
    tableView->setAlwaysBounceVertical(true);
    tableView->hide();
    tableView->registerCell<ProfileTVCell>(QStringLiteral("ProfileTVCell"));
    tableView->registerCell<ProfileTVNameCell>(QStringLiteral("ProfileTVNameCell"));

    loginButton = new toolkit::Button(this);
    loginButton->setBackgroundColor(appDarkColor());
    loginButton->setFont(Fonts::regular(13));
    loginButton->setTitleColor(Qt::white);
    loginButton->setTitle(localizedText(QStringLiteral("login")) + u'/' +
                          localizedText(QStringLiteral("register")));
    loginButton->setClipsToBounds(true);
    loginButton->setCornerRadius(3);

    // Every sign-in asks for the user's profile at once, whichever screen it happened on: the
    // answer brings back the wallet credit that the sign-out before it set to 0, and the checkout
    // reads that credit.
    connect(&AppValues::shared(), &AppValues::signedIn, this, &ProfileVC::updateUI);
}

void ProfileVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void ProfileVC::setupViews() {
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    setBackgroundColor(appBackgroundColor());
    navigationItem()->setTitle(localizedText(QStringLiteral("userprofile")));

    // The callbacks hold a QPointer, which turns null when the screen is destroyed, so one that
    // runs late does nothing.
    QPointer<ProfileVC> self(this);
    toolkit::Layout::onLayout(this, [self] {
        if (self)
            self->loginButton->setGeometry((self->width() - 120) / 2, (self->height() - 35) / 2,
                                           120, 35);
    });
    loginButton->onTap([self] {
        if (self)
            self->loginButtonTapped();
    });
    toolkit::Layout::pinToEdges(tableView);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

void ProfileVC::viewWillAppear(bool animated) {
    toolkit::ViewController::viewWillAppear(animated);
    updateUI();
    if (toolkit::NavigationController* stack = navigationController()) {
        // Read afresh at each appearance, so a direction changed since the last one reaches the
        // stack and its bar.
        const Qt::LayoutDirection dir = QGuiApplication::layoutDirection();
        stack->setLayoutDirection(dir);
        stack->navigationBar()->setLayoutDirection(dir);
    }
}

void ProfileVC::updateUI() {
    const bool signedIn = Setting::shared().isLoggedIn();
    const quint64 session = Setting::shared().signInChanges();
    // A sign-out, here or on any other screen, drops the held answer: the next user must never
    // see the previous one's name, balance or gateways. A sign-in since the answer (the same user
    // again, after an expired session set the credit to 0) asks anew as well.
    if (!signedIn || m_itemUser != Setting::shared().userKey() || m_itemSession != session) {
        item.reset();
        m_itemUser.clear();
    }
    loginButton->setVisible(!signedIn);
    tableView->setVisible(signedIn);
    // While item is empty numberOfSections returns 0, so this reload takes the previous user's
    // rows away before a new request is sent.
    tableView->reloadData();
    // The message view goes before the early returns below, so none stays over the sign-in button
    // or a filled table.
    toolkit::removeViewWithTag(this, messageViewTag);
    if (!signedIn || item)
        return;
    // One question per sign-in is enough: its answer is on the way.
    if (m_askedSession == session && toolkit::viewWithTag(this, loadingViewTag))
        return;
    // A spinner still here belongs to a request of an earlier sign-in, whose answer the raised
    // generation will drop.
    toolkit::removeViewWithTag(this, loadingViewTag);
    showSpinner(this, appGrayColor(), 0, 0, 20, 2);
    m_askedSession = session;
    // The counter goes up and its value is copied into the callback. If request 3 is followed by
    // request 4, the answer to 3 finds m_generation at 4 and returns without touching the spinner,
    // which by then belongs to request 4.
    const quint64 generation = ++m_generation;
    const QString user = Setting::shared().userKey();
    QPointer<ProfileVC> self(this);
    Service::shared().getProfile([self, generation, user, session](Result<ProfileVCItem> answer) {
        if (!self || generation != self->m_generation)
            return;
        // An answer for a user who has signed out meanwhile is not shown to the next one.
        if (!Setting::shared().isLoggedIn() || Setting::shared().userKey() != user ||
            Setting::shared().signInChanges() != session) {
            // This is still the latest request, so no other answer would take the spinner away; it
            // goes even though the answer is discarded.
            toolkit::removeViewWithTag(self, loadingViewTag);
            return;
        }
        // Both marks are set before the answer is stored, because updateUI compares them with
        // Setting: if they lagged behind, its next run would throw the fresh item away and ask
        // again.
        self->m_itemUser = user;
        self->m_itemSession = session;
        self->handleProfileAnswer(answer);
    });
}

void ProfileVC::handleProfileAnswer(const Result<ProfileVCItem>& answer) {
    toolkit::removeViewWithTag(this, loadingViewTag);
    if (!answer) {
        // Without the answer the menu stays empty: say why, and offer to ask again.
        QPointer<ProfileVC> self(this);
        // Retry goes through updateUI, not straight to the service, so the sign-in is checked
        // again. The spinner has been removed by now, so the check for a request under way lets
        // the new one through.
        UserListScreen::showFailure(this, [self] {
            if (self)
                self->updateUI();
        });
        return;
    }
    const ProfileVCItem& profile = answer.value();
    // Only an answer that speaks of the user changes the credit: a refusal (an expired sign-in,
    // say) must not hide the wallet for the rest of the run.
    if (profile.data)
        AppValues::shared().setCreditBalance(profile.data->userData.balance.value_or(0));
    // Stored even when the answer carries no data: the menu then appears with an empty name, and
    // didSelectRow leaves the credit screen's gateways as they were made.
    item = profile;
    tableView->reloadData();
}

void ProfileVC::loginButtonTapped() {
    navigation::presentSignIn(this);
}

int ProfileVC::numberOfSections(toolkit::TableView*) {
    // Seven is the number of Row values, Name to Logout; a value added to the enum needs this
    // count raised with it.
    return item ? 7 : 0;
}

int ProfileVC::numberOfRows(toolkit::TableView*, int section) {
    // The credit section always counts, but it has no row while the app info is missing or the
    // balance is below 0. A balance of 0 still shows the row, and the numbers of the sections
    // after it never shift.
    if (section == Credit)
        return appInfo() && appInfo()->creditBalance >= 0 ? 1 : 0;
    return 1;
}

toolkit::TableViewCell* ProfileVC::cellForRow(toolkit::TableView* table,
                                              const toolkit::IndexPath& path) {
    if (path.section == Name) {
        // The unchecked cast relies on the constructor having registered this class under the same
        // identifier.
        auto* cell = static_cast<ProfileTVNameCell*>(
            table->dequeueReusableCell(QStringLiteral("ProfileTVNameCell"), path));
        cell->nameLabel->setText(item && item->data ? item->data->userData.name : QString());
        return cell;
    }
    auto* cell = static_cast<ProfileTVCell*>(
        table->dequeueReusableCell(QStringLiteral("ProfileTVCell"), path));
    // A section has one row at most, so the section number, not the row within it, tells the
    // entries apart.
    cell->rowIndex = path.section;
    cell->configure();
    return cell;
}

qreal ProfileVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    return path.section == Name ? 60 : 45;
}

qreal ProfileVC::heightForHeader(toolkit::TableView*, int section) {
    return section == Logout ? 25 : 0;
}

QWidget* ProfileVC::viewForHeader(toolkit::TableView*, int) {
    auto* header = new QWidget();
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    header->setPalette(p);
    auto* line = new QWidget(header);
    line->setAutoFillBackground(true);
    QPalette lp = line->palette();
    lp.setColor(QPalette::Window, QColor::fromRgbF(0.85f, 0.85f, 0.85f));
    line->setPalette(lp);
    // The line's y of 24 is the last pixel row of the 25-high header that heightForHeader gives
    // the Logout section, so the two numbers must change together.
    toolkit::Layout::onLayout(header,
                              [header, line] { line->setGeometry(0, 24, header->width(), 1); });
    return header;
}

void ProfileVC::didSelectRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    toolkit::NavigationController* stack = navigationController();
    toolkit::ViewController* screen = nullptr;
    switch (path.section) {
    case Credit: {
        auto* credit = new CreditVC();
        if (item && item->data)
            credit->gateWays = item->data->userData.gatewayList;
        credit->setHidesBottomBarWhenPushed(true);
        screen = credit;
        break;
    }
    case PurchaseHistory:
        screen = new OrderHistoryVC();
        break;
    case Favorites:
        screen = new WishlistVC();
        break;
    case LastView:
        screen = new LastViewedVC();
        break;
    case Announcements:
        screen = new AnnouncementVC();
        break;
    case Logout:
        Setting::shared().logout();
        // Called directly because the constructor connects updateUI to signedIn only; no screen is
        // pushed for this row.
        updateUI();
        return;
    default:
        // The name row ends here and opens nothing.
        return;
    }
    // The new screen was made without a parent, so when there is no stack to push it on it is
    // deleted here instead of being leaked.
    if (stack)
        stack->pushViewController(screen, true);
    else
        screen->deleteLater();
}

} // namespace korvana
