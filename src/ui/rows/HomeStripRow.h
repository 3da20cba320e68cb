#pragma once

#include "ui/rows/HomeStripCell.h"

#include <QList>

#include <optional>

namespace korvana {

// A strip row of one kind of record: `item` holds the block's records (none until the screen
// sets them), one strip item per record.
template <class Record> class HomeStripRow : public HomeStripCell {
public:
    std::optional<QList<Record>> item;

    // Sets the records, wires the strip to this row and reloads it.
    void setItem(QList<Record> records) {
        item = std::move(records);
        reloadStrip();
    }

protected:
    using HomeStripCell::HomeStripCell;

    int itemCount() const override { return item ? int(item->size()) : 0; }
    // The record at `index`, or none past the end.
    const Record* record(qsizetype index) const {
        return item && index >= 0 && index < item->size() ? &item->at(index) : nullptr;
    }
};

} // namespace korvana
