#pragma once

#include "platform/Result.h"
#include "records/profile/ProfileVCItem.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <optional>

namespace korvana {

namespace toolkit {
class Button;
}

// The profile tab. Signed out it shows one button that presents the sign-in container; signed
// in, a menu of seven rows filled from the profile answer: the name, the wallet credit, and the
// rows that open the order history, the wishlist, the recently viewed products, the announcements
// and the wallet charge screen, and the sign-out row. Each profile answer also sets the app-wide
// wallet credit that the checkout reads.
class ProfileVC : public toolkit::ViewController,
                  public toolkit::TableViewDataSource,
                  public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    enum Row { Name = 0, Credit, PurchaseHistory, Favorites, LastView, Announcements, Logout };

    explicit ProfileVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    toolkit::Button* loginButton = nullptr;
    // The last profile answer, for the user it was asked for.
    std::optional<ProfileVCItem> item;

    void updateUI();
    void loginButtonTapped();
    void handleProfileAnswer(const Result<ProfileVCItem>& answer);

    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;
    void didSelectRow(toolkit::TableView*, const toolkit::IndexPath&) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual void setupViews();

private:
    // The user the held answer belongs to: an answer is never shown to another user.
    QString m_itemUser;
    // The sign-in the held answer was asked for (Setting::signInChanges).
    quint64 m_itemSession = 0;
    // The sign-in of the request under way, while the spinner shows.
    quint64 m_askedSession = 0;
    // Answers of requests sent before the latest one are dropped.
    quint64 m_generation = 0;
};

} // namespace korvana
