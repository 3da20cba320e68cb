#pragma once

#include <QHashFunctions>

#include <compare>

namespace korvana::toolkit {

// The position of a row in a table or of an item in a collection: a section and a row (an item
// is the same number seen from a collection).
struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath forRow(int row, int section) { return IndexPath{section, row}; }
    static IndexPath forItem(int item, int section) { return IndexPath{section, item}; }
    int item() const { return row; }

    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 reads the defaulted <=> as a 0 literal.
    auto operator<=>(const IndexPath&) const = default;
};

inline size_t qHash(const IndexPath& path, size_t seed = 0) {
    return qHashMulti(seed, path.section, path.row);
}

} // namespace korvana::toolkit
