#pragma once

#include "toolkit/CellReuse.h"
#include "toolkit/CollectionViewCell.h"
#include "toolkit/FlowLayout.h"
#include "toolkit/IndexPath.h"
#include "toolkit/ReloadGate.h"
#include "toolkit/ScrollView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace korvana::toolkit {

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView*) { return 1; }
    virtual int numberOfItems(CollectionView*, int section) = 0;
    virtual CollectionViewCell* cellForItem(CollectionView*, const IndexPath&) = 0;
    // A section header (kind "header") from dequeueReusableSupplementaryView; none by default.
    virtual QWidget* viewForSupplementaryElement(CollectionView*, const QString& /*kind*/,
                                                 const IndexPath&) {
        return nullptr;
    }
};

// The flow layout's questions; each default is the collection view's FlowLayout value.
class CollectionViewDelegateFlowLayout {
public:
    virtual ~CollectionViewDelegateFlowLayout() = default;
    virtual QSizeF sizeForItem(CollectionView*, const IndexPath&);
    virtual QMarginsF insetForSection(CollectionView*, int section);
    virtual qreal minimumLineSpacing(CollectionView*, int section);
    virtual qreal minimumInteritemSpacing(CollectionView*, int section);
    virtual QSizeF referenceSizeForHeader(CollectionView*, int section);
    virtual void willDisplayCell(CollectionView*, CollectionViewCell*, const IndexPath&) {}
    virtual void didSelectItem(CollectionView*, const IndexPath&) {}
    virtual void scrollViewDidScroll(ScrollView*) {}
};

// Items placed by a FlowLayout; only the items on screen are live widgets, the others wait in the
// reuse pool of their identifier. In right-to-left layout, while the flow layouts flip, x is
// mirrored: item 0 sits at the right edge and a horizontal strip starts scrolled to the right end.
// A reload asked from inside the view's own questions waits for the pass (ReloadGate).
class CollectionView : public ScrollView {
    Q_OBJECT
public:
    using CellFactory = std::function<CollectionViewCell*()>;
    using ViewFactory = std::function<QWidget*()>;
    enum class ScrollPosition {
        None,
        Left,
        CenteredHorizontally,
        Right,
        Top,
        CenteredVertically,
        Bottom
    };
    static inline const QString kSectionHeader = QStringLiteral("header");

    explicit CollectionView(QWidget* parent = nullptr);
    // Takes the layout.
    explicit CollectionView(std::unique_ptr<FlowLayout> layout, QWidget* parent = nullptr);
    ~CollectionView() override;

    FlowLayout* flowLayout() const { return m_layout.get(); }
    // Hides QWidget::layout(): a collection view holds no QLayout.
    FlowLayout* layout() const { return m_layout.get(); }

    void setDataSource(CollectionViewDataSource* dataSource) { m_dataSource = dataSource; }
    void setDelegate(CollectionViewDelegateFlowLayout* delegate) { m_delegate = delegate; }
    CollectionViewDataSource* dataSource() const { return m_dataSource; }
    CollectionViewDelegateFlowLayout* delegate() const { return m_delegate; }

    template <class Cell> void registerCell(const QString& reuseIdentifier) {
        registerCell(reuseIdentifier, [] { return new Cell(); });
    }
    void registerCell(const QString& reuseIdentifier, CellFactory factory);
    CollectionViewCell* dequeueReusableCell(const QString& reuseIdentifier,
                                            const IndexPath& indexPath);
    template <class View>
    void registerSupplementaryView(const QString& kind, const QString& reuseIdentifier) {
        registerSupplementaryView(kind, reuseIdentifier, [] { return new View(); });
    }
    void registerSupplementaryView(const QString& kind, const QString& reuseIdentifier,
                                   ViewFactory factory);
    // A new view of the registered class; the collection view owns and deletes it.
    QWidget* dequeueReusableSupplementaryView(const QString& kind, const QString& reuseIdentifier,
                                              const IndexPath& indexPath);

    void reloadData();
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItems(int section) const;

    CollectionViewCell* cellForItem(const IndexPath& indexPath) const;
    QList<CollectionViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleItems() const;
    IndexPath indexPathForCell(const CollectionViewCell* cell) const;
    // The item's frame in content coordinates (already mirrored in right-to-left layout).
    QRectF layoutFrameForItem(const IndexPath& indexPath) const;
    void scrollToItem(const IndexPath& indexPath, ScrollPosition position, bool animated);
    void scrollToItem(const IndexPath& indexPath, bool animated) {
        scrollToItem(indexPath, ScrollPosition::None, animated);
    }

    // Whether x is mirrored now (right to left and the flow layouts flip).
    bool isLayoutMirrored() const;
    int cellCount() const;

protected:
    void layoutContent() override;
    void scrolled() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Section {
        std::vector<QRectF> frames; // logical (unmirrored) item frames
        QRectF header;
    };
    void computeGeometry();
    QRectF physical(const QRectF& logical) const;
    void recycleAll();
    void ensureGeometry();
    void cellTapped(CollectionViewCell* cell);

    std::unique_ptr<FlowLayout> m_layout;
    CollectionViewDataSource* m_dataSource = nullptr;
    CollectionViewDelegateFlowLayout* m_delegate = nullptr;
    CellReuse<IndexPath, CollectionViewCell> m_cells;
    QHash<QString, ViewFactory> m_viewFactories;
    std::map<int, QPointer<QWidget>> m_headers;
    std::vector<Section> m_sections;
    qreal m_contentWidth = 0;
    ReloadGate m_gate;
    bool m_geometryValid = false;
};

} // namespace korvana::toolkit
