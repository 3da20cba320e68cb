#pragma once

#include "platform/Result.h"
#include "product/ui/ProductVCDelegate.h"
#include "records/product/ProductItem.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace korvana {

struct AddToWishlistItem;
struct CartItem;

namespace toolkit {
class Button;
}

// The product page: one product loaded by id with "single" and shown as ten sections (pictures,
// names with the heart and share, comments and attributes, seller, price with add to cart and the
// offer countdown, introduction, price chart, rating, related and most-sold strips). Every
// control of a row is wired once, when the row is made, so reusing or reconfiguring a row never
// doubles an action.
class ProductVC : public toolkit::ViewController,
                  public toolkit::TableViewDataSource,
                  public toolkit::TableViewDelegate,
                  public ProductVCDelegate {
    Q_OBJECT
public:
    explicit ProductVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    // Set by the opener before the screen is pushed.
    std::optional<quint64> id;
    // The product of the last successful answer.
    std::optional<ProductItemData> item;

    void loadProduct();
    void productLoaded(Result<ProductItem> answer);

    // The rows' actions; each is connected once, when its row is made.
    virtual void commentButtonTapped();
    virtual void infoButtonTapped();
    virtual void sellerViewTapped();
    virtual void descButtonTapped();
    virtual void shareButtonTapped();
    virtual void favButtonTapped(toolkit::Button* sender);
    virtual void cartButtonTapped();
    void productTapped(int tag, int index) override;

    // The table's questions.
    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*,
                                       const toolkit::IndexPath& path) override;

    // The main window's width the rows are measured against.
    static qreal screenWidth();

protected:
    void viewDidLoad() override;
    virtual void setupViews();

private:
    void makeTableView();
    void wishlistAnswered(bool adding, Result<AddToWishlistItem> answer,
                          QPointer<toolkit::Button> sender);
    void addedToCart(Result<CartItem> answer);
    void showFailureAlert(const QString& message);
};

} // namespace korvana
