/*
 * Turns a written list of faults into shares of the answers, then decides for each answer which
 * fault, if any, it gets. The decision is a hash of seed, action and a per-action count, so it can
 * be repeated without storing any random state. The shares, seed and counts are guarded by one
 * mutex, as requests may ask from several threads.
 */
#include "DemoFaults.h"

#include <QStringList>

#include <random>

namespace demo {

namespace {

// The list parser knows only the kinds found here, so a new one needs an entry as well as a case
// in name().
constexpr DemoFaults::Kind kinds[] = {DemoFaults::Kind::Drop, DemoFaults::Kind::Html500,
                                      DemoFaults::Kind::Truncate, DemoFaults::Kind::Stall,
                                      DemoFaults::Kind::Slow};

// A well-spread 64-bit mix (splitmix64's finaliser): neighbouring inputs give unrelated outputs.
quint64 mix(quint64 x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// FNV-1a over the name's UTF-8: the same on every run, unlike qHash's per-process seed.
quint64 nameHash(const QString& name) {
    quint64 h = 0xcbf29ce484222325ULL;
    for (const char byte : name.toUtf8()) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would flip the upper bits of the hash.
        h ^= quint8(byte);
        h *= 0x100000001b3ULL;
    }
    return h;
}

} // namespace

DemoFaults::DemoFaults()
    : m_seed(std::random_device{}()) {}

QString DemoFaults::name(Kind kind) {
    switch (kind) {
    case Kind::Drop:
        return QStringLiteral("drop");
    case Kind::Html500:
        return QStringLiteral("html500");
    case Kind::Truncate:
        return QStringLiteral("truncate");
    case Kind::Stall:
        return QStringLiteral("stall");
    case Kind::Slow:
        return QStringLiteral("slow");
    }
    return {};
}

bool DemoFaults::set(const QString& list, QString* error) {
    // Parsed into locals and stored only at the end, so a failure leaves the old faults in force.
    // An empty list is valid and turns all faults off.
    std::vector<std::pair<Kind, double>> shares;
    std::vector<size_t> unnamed; // kinds given no share of their own
    double named = 0;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        const QString kindName = item.section(u':', 0, 0).trimmed();
        const QString shareText = item.section(u':', 1).trimmed();
        std::optional<Kind> kind;
        for (Kind k : kinds)
            if (name(k) == kindName)
                kind = k;
        if (!kind) {
            *error = QStringLiteral("unknown fault \"%1\"").arg(kindName);
            return false;
        }
        double share = 0;
        // A colon without a number, as in "slow:", is an error and does not fall back to the
        // default.
        if (item.contains(u':')) {
            bool ok = false;
            const bool percent = shareText.endsWith(u'%');
            share = (percent ? shareText.chopped(1) : shareText).toDouble(&ok);
            if (percent)
                share /= 100;
            // Phrased as a negation so that NaN, which fails both comparisons, is refused too.
            if (!ok || !(share >= 0 && share <= 1)) {
                *error = QStringLiteral("fault \"%1\": the share must lie from 0 to 1").arg(item);
                return false;
            }
            named += share;
        } else {
            unnamed.push_back(shares.size());
        }
        shares.emplace_back(*kind, share);
    }
    // The margin allows for rounding in sums of decimal fractions.
    if (named > 1 + 1e-9) {
        *error = QStringLiteral("the fault shares given add up to more than 1");
        return false;
    }
    // The kinds without a share take the default each while it fits, else split what is left.
    if (!unnamed.empty()) {
        // For "drop,stall,slow:0.7", 0.3 is left, so drop and stall get 0.15 each. The floor of 0
        // covers a sum that the margin above let through.
        const double left = std::max(0.0, 1 - named);
        const double each = std::min(defaultShare, left / double(unnamed.size()));
        for (size_t i : unnamed)
            shares[i].second = each;
    }
    std::lock_guard lock(m_mutex);
    m_shares = std::move(shares);
    return true;
}

double DemoFaults::share(Kind kind) const {
    std::lock_guard lock(m_mutex);
    // A kind may be listed more than once; its shares add up.
    double total = 0;
    for (const auto& [k, s] : m_shares)
        if (k == kind)
            total += s;
    return total;
}

void DemoFaults::setSeed(unsigned seed) {
    std::lock_guard lock(m_mutex);
    m_seed = seed;
    m_asked.clear();
}

std::optional<DemoFaults::Kind> DemoFaults::next(const QString& action) {
    std::lock_guard lock(m_mutex);
    if (m_shares.empty())
        return std::nullopt;
    // Counts from 0 per action, and moves on even when no fault is drawn. Answers given while no
    // faults are set are not counted.
    const quint64 nth = m_asked[action]++;
    const quint64 bits = mix(mix(mix(m_seed) ^ nameHash(action)) ^ nth);
    // The top 53 bits as a double in [0, 1).
    double draw = double(bits >> 11) / double(quint64(1) << 53);
    // The shares lie end to end from 0. With drop 0.2 and slow 0.5, a draw of 0.45 passes drop,
    // becomes 0.25 and hits slow; 0.8 passes both and means no fault. The order of the list
    // therefore affects which fault a seed gives.
    for (const auto& [kind, share] : m_shares) {
        if (draw < share)
            return kind;
        draw -= share;
    }
    return std::nullopt;
}

} // namespace demo
