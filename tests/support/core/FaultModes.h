#pragma once

// The four faults every screen is tried under (tests/support/core/FakeStore.h makes them), for
// a table of cases or a parameterised test.

#include "FakeStore.h"

#include <gtest/gtest.h>
#include <string>

namespace korvana::test {

inline constexpr FakeStore::Mode faultModes[] = {FakeStore::Mode::Drop, FakeStore::Mode::Html500,
                                                 FakeStore::Mode::Truncate, FakeStore::Mode::Stall};

// A stable name for one of them ("Dropped", "Html500", "Truncated", "Stalled"), and the same as a
// parameterised test's name generator.
inline std::string faultName(FakeStore::Mode mode) {
    switch (mode) {
    case FakeStore::Mode::Drop:
        return "Dropped";
    case FakeStore::Mode::Html500:
        return "Html500";
    case FakeStore::Mode::Truncate:
        return "Truncated";
    case FakeStore::Mode::Stall:
        return "Stalled";
    default:
        return "Other";
    }
}
inline std::string faultModeName(const testing::TestParamInfo<FakeStore::Mode>& info) {
    return faultName(info.param);
}

} // namespace korvana::test
