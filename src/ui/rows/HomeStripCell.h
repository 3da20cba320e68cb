#pragma once

#include "toolkit/CollectionView.h"
#include "toolkit/TableViewCell.h"
#include "ui/rows/HomeVCProtocol.h"

#include <QMarginsF>

namespace korvana {

// What every home row with a strip of items shares: a clear row without selection holding a
// collection view with a horizontal flow layout, no horizontal scroll indicator, the row as the
// strip's data source and delegate, one section, fixed insets and spacing, and a tap reported to
// the delegate with the row's tag as the section. Each row says how many items it has, how big
// they are, what a card shows and which tap it reports.
class HomeStripCell : public toolkit::TableViewCell,
                      public toolkit::CollectionViewDataSource,
                      public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    HomeDelegateRef delegate;
    toolkit::CollectionView* collectionView = nullptr;

    int numberOfItems(toolkit::CollectionView*, int section) override;
    QMarginsF insetForSection(toolkit::CollectionView*, int section) override;
    qreal minimumLineSpacing(toolkit::CollectionView*, int section) override;
    qreal minimumInteritemSpacing(toolkit::CollectionView*, int section) override;
    void didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) override;

    // Gives a widget its size and lets it lay itself out at once. A widget that is not shown yet
    // only hears of a new size when it is shown; a card or row that is filled before then would
    // otherwise ask for its pictures at a stale size.
    static void resizeNow(QWidget* view, QSize size);
    // The soft gray shadow under cards and banners, along a rectangle of the given size.
    static void dropCardShadow(QWidget* card, QSizeF size);

protected:
    struct Metrics {
        QMarginsF insets;
        qreal spacing = 0; // between lines and between items alike
    };
    HomeStripCell(const QString& reuseIdentifier, Metrics metrics, QWidget* parent);

    void setMetrics(Metrics metrics) { m_metrics = metrics; }
    virtual int itemCount() const = 0;
    // Calls the one HomeVCProtocol operation that a tap on this row's items reports.
    virtual void reportTap(HomeVCProtocol& receiver, int section, int index) = 0;
    // Places the row's views in its present bounds; by default the strip fills the row.
    virtual void layoutRow();
    // Makes this row the strip's data source and delegate, reloads the strip and shows its first
    // card.
    void reloadStrip();
    void scrollToFirstCard();
    // A card of the strip, taken from the reuse queue and already at the size it shows at.
    template <class Card>
    Card* dequeueCard(toolkit::CollectionView* view, const QString& id,
                      const toolkit::IndexPath& path) {
        auto* card = static_cast<Card*>(view->dequeueReusableCell(id, path));
        resizeNow(card, sizeForItem(view, path).toSize());
        return card;
    }

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Metrics m_metrics;
};

} // namespace korvana
