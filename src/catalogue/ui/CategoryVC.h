#pragma once

#include "platform/Result.h"
#include "records/catalogue/LayeredCategoryItem.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <optional>

namespace korvana {

// The category tab: the store's category groups as one table, a section per group headed by its
// title and a row per child category (or one row for a group without children). A tap opens
// the category as a product list or a parent page, as the store's browse setting says.
class CategoryVC : public toolkit::ViewController,
                   public toolkit::TableViewDataSource,
                   public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit CategoryVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    std::optional<LayeredCategoryItem> item;

    void loadCategories();

    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath&) override { return 70; }
    qreal heightForHeader(toolkit::TableView*, int) override { return 40; }
    QWidget* viewForHeader(toolkit::TableView*, int section) override;
    void didSelectRow(toolkit::TableView*, const toolkit::IndexPath&) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual void setupViews();

private:
    void categoriesLoaded(const Result<LayeredCategoryItem>& answer);
    void showError();
};

} // namespace korvana
