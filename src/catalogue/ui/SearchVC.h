#pragma once

#include "catalogue/ProductPaging.h"
#include "platform/Result.h"
#include "toolkit/CollectionView.h"
#include "toolkit/ViewController.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana {

namespace toolkit {
class TextField;
}

// Product search: a search field in the navigation bar and the products the store finds for
// the text, one card per row. One request per search, no paging; a tap opens the product.
class SearchVC : public toolkit::ViewController,
                 public toolkit::CollectionViewDataSource,
                 public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    explicit SearchVC(QWidget* parent = nullptr);

    toolkit::CollectionView* collectionView = nullptr;
    toolkit::TextField* searchBar = nullptr;
    QList<SubCategoryData> products;
    // The last text searched for.
    QString query;

    // The search key of the field: `text` none means the field gave no text at all.
    void searchBarSearchButtonClicked(const std::optional<QString>& text);
    void searchBarTextDidBeginEditing();
    void search();

    int numberOfItems(toolkit::CollectionView*, int section) override;
    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath&) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;
    QMarginsF insetForSection(toolkit::CollectionView*, int) override { return {}; }
    qreal minimumLineSpacing(toolkit::CollectionView*, int) override { return 0; }
    qreal minimumInteritemSpacing(toolkit::CollectionView*, int) override { return 0; }
    void didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void setupViews();

private:
    void handleResult(quint64 generation, const Result<SubCategoryItem>& answer);
    void showError();
    // Searches may overtake each other; only the newest one's answer is shown.
    RequestGeneration m_generation;
};

} // namespace korvana
