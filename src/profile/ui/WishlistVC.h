#pragma once

#include "profile/ui/CardListVC.h"
#include "records/profile/WhishlistItem.h"

#include <QList>

namespace korvana {

// The signed-in user's wishlist as the server keeps it, one card per product, loaded at every
// appearance. A card's delete button takes the product off the list.
class WishlistVC : public CardListVC {
    Q_OBJECT
public:
    explicit WishlistVC(QWidget* parent = nullptr);

    QList<WishlistItemData> items;

    void loadWishlist();
    // Asks the server to take the product of the row off the list.
    void removeButtonTapped(quint64 productId);

    int numberOfSections(toolkit::TableView*) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;

private:
    void handleWishlistAnswer(const Result<WhishlistItem>& answer);
};

} // namespace korvana
