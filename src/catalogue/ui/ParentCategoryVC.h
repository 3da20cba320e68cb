#pragma once

#include "platform/Result.h"
#include "records/catalogue/ParentCategoryItem.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"
#include "ui/rows/HomeVCProtocol.h"

#include <QString>

#include <optional>

namespace korvana {

// A parent category's page: a slider, the sub-categories as an accordion, banner groups and the
// best-selling and newest product boxes, in one table. It shows the home page's own slider,
// banner and product-box rows, which report taps through HomeVCProtocol.
class ParentCategoryVC : public toolkit::ViewController,
                         public toolkit::TableViewDataSource,
                         public toolkit::TableViewDelegate,
                         public HomeVCProtocol {
    Q_OBJECT
public:
    explicit ParentCategoryVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    // Set by the caller before the screen is pushed.
    std::optional<quint64> id;
    // The category title when the caller knows it; empty shows the default title.
    QString name;
    // The last answer with something to show; the accordion state lives in it.
    std::optional<ParentCategoryItem> item;

    void loadData();

    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;
    void didSelectRow(toolkit::TableView*, const toolkit::IndexPath&) override;

    // HomeVCProtocol
    void productTapped(int section, int index) override;
    void categoryTapped(int section, int index) override;
    void sliderTapped(int section, int index) override;
    void adsTapped(int section, int index) override;
    void featuredTapped(int section, int index) override;

protected:
    void viewDidLoad() override;
    virtual void setupViews();

private:
    void handleResult(const Result<ParentCategoryItem>& answer);
};

} // namespace korvana
