// The demo store's fault mode: the lists it reads, the share of answers each kind hits, and a
// seed that fails the same requests of each action whatever order they come in.
#include "DemoFaults.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>
#include <map>

using demo::DemoFaults;
using Kind = DemoFaults::Kind;

TEST(DemoFaults, ReadsKindsWithTheirSharesAndRefusesWhatItCannotRead) {
    struct Case {
        const char* list;
        bool ok;
        double drop, stall, slow; // the shares read, when ok
    };
    for (const Case& c : {
             // The README's example: the four kinds without a share split the half slow leaves.
             Case{"drop,html500,truncate,stall,slow:0.5", true, 0.125, 0.125, 0.5},
             // Kinds without a share take a fifth each while it fits.
             Case{"drop,stall", true, 0.2, 0.2, 0},
             Case{"drop,slow:0.7", true, 0.2, 0, 0.7},
             Case{"drop,stall,slow:0.9", true, 0.05, 0.05, 0.9},
             Case{"drop,slow:1", true, 0, 0, 1},
             Case{"drop:10%,slow:0.5", true, 0.1, 0, 0.5},
             Case{"", true, 0, 0, 0},
             Case{"drop:1.5", false, 0, 0, 0},
             Case{"drop:x", false, 0, 0, 0},
             Case{"lag", false, 0, 0, 0},
             Case{"drop:0.6,stall:0.6", false, 0, 0, 0},
         }) {
        DemoFaults faults;
        QString error;
        EXPECT_EQ(faults.set(QString::fromLatin1(c.list), &error), c.ok) << c.list;
        EXPECT_EQ(error.isEmpty(), c.ok) << c.list;
        if (!c.ok)
            continue;
        EXPECT_DOUBLE_EQ(faults.share(Kind::Drop), c.drop) << c.list;
        EXPECT_DOUBLE_EQ(faults.share(Kind::Stall), c.stall) << c.list;
        EXPECT_DOUBLE_EQ(faults.share(Kind::Slow), c.slow) << c.list;
    }
}

TEST(DemoFaults, EachKindHitsItsShare) {
    DemoFaults faults;
    QString error;
    ASSERT_TRUE(faults.set(QStringLiteral("drop:0.1,slow:30%"), &error));
    faults.setSeed(7);
    std::map<int, int> hits;
    for (int i = 0; i < 10000; ++i) {
        const auto kind = faults.next(i % 2 ? QStringLiteral("index") : QStringLiteral("single"));
        ++hits[kind ? int(*kind) : -1];
    }
    EXPECT_NEAR(hits[int(Kind::Drop)], 1000, 150);
    EXPECT_NEAR(hits[int(Kind::Slow)], 3000, 250);
    EXPECT_EQ(hits[int(Kind::Stall)], 0);

    // No list: no faults.
    DemoFaults none;
    EXPECT_FALSE(none.next(QStringLiteral("index")).has_value());
}

TEST(DemoFaults, TheSameSeedFailsTheSameRequestOfEachActionInAnyOrder) {
    const QStringList actions{QStringLiteral("index"), QStringLiteral("add_to_cart"),
                              QStringLiteral("retrive_cart")};
    // The fault of each action's nth request, when the requests come in the given order.
    auto draw = [&](unsigned seed, const QList<int>& order) {
        DemoFaults faults;
        QString error;
        EXPECT_TRUE(faults.set(QStringLiteral("drop,html500,truncate,stall,slow:0.1"), &error));
        faults.setSeed(seed);
        std::map<QString, std::vector<std::optional<Kind>>> byAction;
        for (int a : order)
            byAction[actions[a]].push_back(faults.next(actions[a]));
        return byAction;
    };
    // Twenty requests of each action: one after another, and interleaved.
    QList<int> grouped, interleaved;
    for (int a = 0; a < 3; ++a)
        for (int i = 0; i < 20; ++i)
            grouped.append(a);
    for (int i = 0; i < 20; ++i)
        interleaved << 2 << 0 << 1;
    const auto first = draw(7, grouped);
    EXPECT_EQ(draw(7, interleaved), first);
    // Another seed fails other requests; one with no faults at all would make the test empty.
    EXPECT_NE(draw(8, grouped), first);
    int faulted = 0;
    for (const auto& [action, kinds] : first)
        for (const auto& kind : kinds)
            faulted += kind.has_value();
    EXPECT_GT(faulted, 0);
    EXPECT_LT(faulted, 60);
}
