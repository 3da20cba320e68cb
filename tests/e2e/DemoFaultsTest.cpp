// The demo store's fault mode: the lists it reads and the share of answers each kind hits.
#include "DemoFaults.h"

#include <gtest/gtest.h>
#include <map>

using demo::DemoFaults;

TEST(DemoFaults, ReadsKindsWithTheirSharesAndRefusesWhatItCannotRead) {
    struct Case {
        const char* list;
        bool ok;
    };
    for (const Case& c :
         {Case{"drop,html500,truncate,stall,slow:0.2", true}, Case{"drop:10%,slow:0.5", true},
          Case{"", true}, Case{"drop:1.5", false}, Case{"drop:x", false}, Case{"lag", false},
          Case{"drop:0.6,stall:0.6", false}}) {
        DemoFaults faults;
        QString error;
        EXPECT_EQ(faults.set(QString::fromLatin1(c.list), &error), c.ok) << c.list;
        EXPECT_EQ(error.isEmpty(), c.ok) << c.list;
    }
}

TEST(DemoFaults, EachKindHitsItsShareAndTheSameSeedPicksTheSameAnswers) {
    DemoFaults faults;
    QString error;
    ASSERT_TRUE(faults.set(QStringLiteral("drop:0.1,slow:30%"), &error));
    faults.setSeed(7);
    std::map<int, int> hits;
    std::vector<std::optional<DemoFaults::Kind>> first;
    for (int i = 0; i < 10000; ++i) {
        const auto kind = faults.next();
        first.push_back(kind);
        ++hits[kind ? int(*kind) : -1];
    }
    EXPECT_NEAR(hits[int(DemoFaults::Kind::Drop)], 1000, 150);
    EXPECT_NEAR(hits[int(DemoFaults::Kind::Slow)], 3000, 250);
    EXPECT_EQ(hits[int(DemoFaults::Kind::Stall)], 0);

    faults.setSeed(7);
    for (const auto& kind : first)
        ASSERT_EQ(faults.next(), kind);

    // No list: no faults.
    DemoFaults none;
    EXPECT_FALSE(none.next().has_value());
}
