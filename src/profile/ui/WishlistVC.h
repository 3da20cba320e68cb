#pragma once

#include "platform/Result.h"
#include "records/profile/WhishlistItem.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <QList>

namespace korvana {

// The signed-in user's wishlist as the server keeps it, one card per product, loaded at every
// appearance. A card's delete button takes the product off the list.
class WishlistVC : public toolkit::ViewController,
                   public toolkit::TableViewDataSource,
                   public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit WishlistVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    QList<WishlistItemData> items;

    void loadWishlist();
    void handleWishlistAnswer(const Result<WhishlistItem>& answer);
    void showRelogin();
    void presentLogin();
    void showError();
    // Asks the server to take the product of the row off the list.
    void removeButtonTapped(quint64 productId);

    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual void setupViews();

private:
    quint64 m_generation = 0;
};

} // namespace korvana
