#pragma once

#include "records/product/ProductItemDataAttribute.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <QList>
#include <QString>

namespace korvana {

// A product's technical attributes: one titled section per attribute group, one key and value
// row per attribute. Everything comes from the product page; nothing is requested.
class ProductInfoVC : public toolkit::ViewController,
                      public toolkit::TableViewDataSource,
                      public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit ProductInfoVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    QString name;
    QList<ProductItemDataAttribute> items;

    void setupViews();

    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*,
                                       const toolkit::IndexPath& path) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;

protected:
    void viewDidLoad() override;

private:
    const ProductItemDataSubAttribute* attribute(const toolkit::IndexPath& path) const;
};

} // namespace korvana
