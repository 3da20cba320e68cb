#pragma once

#include "toolkit/ReusableCell.h"

#include <QDebug>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <utility>

namespace korvana::toolkit {

// The cell books of one list: the factories by reuse identifier, the live cells by their place
// (an index path, a pager slot) and the pools of hidden cells waiting to be handed out again.
// Cells are children of the list's viewport; the books only point at them, and a cell deleted by
// its users strikes itself out, so nothing is left pointing at a dead widget.
template <class Key, class Cell> class CellReuse {
public:
    using Factory = std::function<Cell*()>;
    using Live = std::map<Key, Cell*>;

    // tapped runs when a live cell is tapped; listName names the list in warnings.
    CellReuse(QWidget* viewport, const char* listName, std::function<void(Cell*)> tapped)
        : m_viewport(viewport)
        , m_listName(listName)
        , m_tapped(std::move(tapped)) {}
    CellReuse(const CellReuse&) = delete;
    CellReuse& operator=(const CellReuse&) = delete;
    // The cells outlive the books by a moment (the viewport deletes them later): unhook them.
    ~CellReuse() {
        for (Cell* cell : std::as_const(m_known))
            unhook(cell);
    }

    void registerCell(const QString& reuseIdentifier, Factory factory) {
        m_factories.insert(reuseIdentifier, std::move(factory));
    }

    // A pooled cell of the identifier (after prepareForReuse()) or a new one from its factory. An
    // identifier never registered gives a plain empty cell and a warning, never a crash.
    Cell* dequeue(const QString& reuseIdentifier) {
        Cell* cell = nullptr;
        auto pooled = m_pool.find(reuseIdentifier);
        if (pooled != m_pool.end() && !pooled->isEmpty()) {
            cell = pooled->takeLast();
            cell->prepareForReuse();
        } else {
            const auto factory = m_factories.constFind(reuseIdentifier);
            if (factory != m_factories.constEnd() && *factory)
                cell = (*factory)();
            if (!cell) {
                qWarning().nospace()
                    << m_listName << ": no cell registered for " << reuseIdentifier;
                cell = new Cell();
            }
            cell->m_reuseIdentifier = reuseIdentifier;
            cell->setParent(m_viewport);
            cell->hide();
            hook(cell);
        }
        if (m_asking)
            m_handedOut.append(cell);
        return cell;
    }

    // The live cell at key; else asks for one (the data source's answer, usually dequeued) and
    // files it there. Cells handed out during the ask but not returned go back to their pools,
    // and a returned cell that was pooled or live elsewhere moves here, so one widget never
    // stands in two places. *isNew tells whether ask ran and gave a cell.
    Cell* take(const Key& key, const std::function<Cell*()>& ask, bool* isNew = nullptr) {
        if (isNew)
            *isNew = false;
        if (auto found = m_live.find(key); found != m_live.end())
            return found->second;
        // Lists never lay out from inside their own asks, so asks do not nest.
        m_asking = true;
        Cell* cell = ask();
        m_asking = false;
        const QList<Cell*> handedOut = std::exchange(m_handedOut, {});
        for (Cell* unused : handedOut) {
            if (unused != cell && !isLive(unused))
                recycle(unused);
        }
        if (!cell)
            return nullptr;
        adopt(key, cell);
        if (isNew)
            *isNew = true;
        return cell;
    }

    // Hides the cell and pools it (a cell of an unregistered identifier can never be handed out
    // again, so it is deleted). The caller has taken it out of live().
    void recycle(Cell* cell) {
        cell->hide();
        if (m_factories.contains(cell->reuseIdentifier())) {
            QList<Cell*>& pool = m_pool[cell->reuseIdentifier()];
            if (!pool.contains(cell))
                pool.append(cell);
            return;
        }
        unhook(cell);
        m_known.remove(cell);
        cell->deleteLater();
    }

    // Recycles the live cells for which leaving(key) is true.
    template <class Pred> void recycleIf(Pred leaving) {
        for (auto it = m_live.begin(); it != m_live.end();) {
            if (leaving(it->first)) {
                Cell* cell = it->second;
                it = m_live.erase(it);
                recycle(cell);
            } else {
                ++it;
            }
        }
    }
    void recycleAll() {
        recycleIf([](const Key&) { return true; });
    }

    Live& live() { return m_live; }
    const Live& live() const { return m_live; }
    Cell* liveAt(const Key& key) const {
        auto it = m_live.find(key);
        return it != m_live.end() ? it->second : nullptr;
    }
    const Key* keyOf(const Cell* cell) const {
        for (const auto& [key, live] : m_live) {
            if (live == cell)
                return &key;
        }
        return nullptr;
    }
    QList<Key> liveKeys() const {
        QList<Key> keys;
        keys.reserve(qsizetype(m_live.size()));
        for (const auto& [key, cell] : m_live)
            keys.append(key);
        return keys;
    }
    QList<Cell*> liveCells() const {
        QList<Cell*> cells;
        cells.reserve(qsizetype(m_live.size()));
        for (const auto& [key, cell] : m_live)
            cells.append(cell);
        return cells;
    }
    // Live and pooled cells: what the list costs.
    int count() const {
        int count = int(m_live.size());
        for (const auto& pool : m_pool)
            count += int(pool.size());
        return count;
    }

private:
    bool isLive(const Cell* cell) const { return keyOf(cell) != nullptr; }

    void adopt(const Key& key, Cell* cell) {
        if (cell->parentWidget() != m_viewport)
            cell->setParent(m_viewport);
        hook(cell);
        if (auto pooled = m_pool.find(cell->reuseIdentifier()); pooled != m_pool.end())
            pooled->removeAll(cell);
        for (auto it = m_live.begin(); it != m_live.end(); ++it) {
            if (it->second == cell) {
                m_live.erase(it);
                break;
            }
        }
        m_live[key] = cell;
    }

    void hook(Cell* cell) {
        if (m_known.contains(cell))
            return;
        m_known.insert(cell);
        // Both callbacks keep the typed pointer taken while the cell was whole, so striking it
        // out compares pointers of one type and never converts one to a half-destroyed object.
        cell->m_onTap = [this, cell] {
            if (m_tapped && isLive(cell))
                m_tapped(cell);
        };
        cell->m_onDestroy = [this, cell] { forget(cell); };
    }

    static void unhook(Cell* cell) {
        cell->m_onTap = nullptr;
        cell->m_onDestroy = nullptr;
    }

    void forget(Cell* cell) {
        m_known.remove(cell);
        m_handedOut.removeAll(cell);
        for (auto& pool : m_pool)
            pool.removeAll(cell);
        for (auto it = m_live.begin(); it != m_live.end();) {
            if (it->second == cell)
                it = m_live.erase(it);
            else
                ++it;
        }
    }

    QWidget* m_viewport;
    const char* m_listName;
    std::function<void(Cell*)> m_tapped;
    QHash<QString, Factory> m_factories;
    QHash<QString, QList<Cell*>> m_pool;
    Live m_live;
    QSet<Cell*> m_known;
    QList<Cell*> m_handedOut;
    bool m_asking = false;
};

} // namespace korvana::toolkit
