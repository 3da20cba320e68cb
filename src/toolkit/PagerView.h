#pragma once

#include "toolkit/CellReuse.h"
#include "toolkit/PagerViewCell.h"
#include "toolkit/ReloadGate.h"
#include "toolkit/ScrollView.h"

#include <QList>

#include <functional>
#include <map>

namespace korvana::toolkit {

class PagerView;

class PagerViewDataSource {
public:
    virtual ~PagerViewDataSource() = default;
    virtual int numberOfItems(PagerView*) = 0;
    virtual PagerViewCell* cellForItem(PagerView*, int index) = 0;
};

class PagerViewDelegate {
public:
    virtual ~PagerViewDelegate() = default;
    virtual bool shouldHighlightItem(PagerView*, int /*index*/) { return true; }
    virtual bool shouldSelectItem(PagerView*, int /*index*/) { return true; }
    virtual void didSelectItemAt(PagerView*, int /*index*/) {}
    // After every move of the pages, also in the middle of a swipe.
    virtual void pagerViewDidScroll(PagerView*) {}
};

// Full-size pages side by side, one swipe moving one page. With isInfinite on (and more than one
// page) it wraps around: forward from the last page shows the first, back from the first shows
// the last. setMirrored(true) stands in for a horizontal mirror transform: page 0 sits where it
// would, and the next page comes in from the left, so the pages run right to left. The layout
// direction itself changes nothing: only the mirror does. A reload asked from inside the pager's
// own questions waits for the pass (ReloadGate).
class PagerView : public ScrollView {
    Q_OBJECT
public:
    using CellFactory = std::function<PagerViewCell*()>;
    static inline const QString kStandardCell = QStringLiteral("cell");

    explicit PagerView(QWidget* parent = nullptr);
    ~PagerView() override;

    void setDataSource(PagerViewDataSource* dataSource) { m_dataSource = dataSource; }
    void setDelegate(PagerViewDelegate* delegate) { m_delegate = delegate; }
    PagerViewDataSource* dataSource() const { return m_dataSource; }
    PagerViewDelegate* delegate() const { return m_delegate; }

    template <class Cell> void registerCell(const QString& reuseIdentifier) {
        registerCell(reuseIdentifier, [] { return new Cell(); });
    }
    void registerCell(const QString& reuseIdentifier, CellFactory factory);
    PagerViewCell* dequeueReusableCell(const QString& reuseIdentifier, int index);

    void reloadData();
    int numberOfItems() const { return m_count; }

    // Wrap-around; it only takes effect with two pages or more.
    void setIsInfinite(bool infinite);
    bool isInfinite() const { return m_infinite; }
    // Seconds between automatic page turns; 0 (the default) turns pages only when swiped.
    void setAutomaticSlidingInterval(qreal seconds);
    qreal automaticSlidingInterval() const { return m_slidingInterval; }

    void setMirrored(bool mirrored);
    bool isMirrored() const { return m_mirrored; }

    // The page nearest to the centre, 0 when there are none.
    int currentIndex() const;
    void scrollToItem(int index, bool animated);
    // The live page of index, if it is on screen.
    PagerViewCell* cellForItem(int index) const;
    QList<PagerViewCell*> visibleCells() const;
    int cellCount() const;

protected:
    void layoutContent() override;
    void scrolled() override;
    void settled() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool wraps() const { return m_infinite && m_count > 1; }
    int slots() const { return wraps() ? m_count * 3 : m_count; }
    int indexOfSlot(int slot) const {
        return m_count > 0 ? ((slot % m_count) + m_count) % m_count : 0;
    }
    qreal slotPosition() const;
    QPointF offsetForSlot(int slot) const;
    void updateContentSize();
    void cellTapped(PagerViewCell* cell);
    void recentre();

    PagerViewDataSource* m_dataSource = nullptr;
    PagerViewDelegate* m_delegate = nullptr;
    CellReuse<int, PagerViewCell> m_cells; // live pages by slot
    int m_count = 0;
    int m_currentSlot = 0;
    bool m_infinite = false;
    bool m_mirrored = false;
    ReloadGate m_gate;
    qreal m_slidingInterval = 0;
    platform::Timer m_sliding;
};

} // namespace korvana::toolkit
