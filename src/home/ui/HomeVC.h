#pragma once

#include "records/home/IndexItem.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"
#include "ui/rows/HomeVCProtocol.h"

#include <QList>

namespace korvana {

namespace toolkit {
class RefreshControl;
}

// The home tab: the store index's home blocks as one table, a section per block in the server's
// order, each drawn by its own cell. A pull fetches "index" again and replaces the blocks; taps in
// the blocks open products, categories and links; the search button opens product search.
class HomeVC : public toolkit::ViewController,
               public toolkit::TableViewDataSource,
               public toolkit::TableViewDelegate,
               public HomeVCProtocol {
    Q_OBJECT
public:
    explicit HomeVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    toolkit::RefreshControl* refresher = nullptr;
    // The home blocks. The start-up sets them before the view loads; a successful refresh
    // replaces them. Offers get their end dates stored here when their row first shows.
    QList<IndexItemDataHome> items;

    // Replaces the blocks and, once the view is loaded, reloads the table.
    void setItems(QList<IndexItemDataHome> blocks);

    void refreshData(QObject* sender = nullptr);
    void catButtonTapped(QWidget* sender);
    void searchButtonTapped();

    // HomeVCProtocol
    void productTapped(int section, int index) override;
    void categoryTapped(int section, int index) override;
    void sliderTapped(int section, int index) override;
    void adsTapped(int section, int index) override;
    void featuredTapped(int section, int index) override;

    // The table's questions.
    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*,
                                       const toolkit::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual void setupViews();
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:

private:
    const IndexItemDataHomeData* element(int section, int index) const;

    // The width the rows were last laid out for.
    int m_laidOutWidth = -1;
};

} // namespace korvana
