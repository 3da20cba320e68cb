#include "DemoFaults.h"

#include <QStringList>

namespace demo {

namespace {

constexpr DemoFaults::Kind kinds[] = {DemoFaults::Kind::Drop, DemoFaults::Kind::Html500,
                                      DemoFaults::Kind::Truncate, DemoFaults::Kind::Stall,
                                      DemoFaults::Kind::Slow};

} // namespace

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
    std::vector<std::pair<Kind, double>> shares;
    double total = 0;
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
        double share = defaultShare;
        if (item.contains(u':')) {
            bool ok = false;
            const bool percent = shareText.endsWith(u'%');
            share = (percent ? shareText.chopped(1) : shareText).toDouble(&ok);
            if (percent)
                share /= 100;
            if (!ok || !(share >= 0 && share <= 1)) {
                *error = QStringLiteral("fault \"%1\": the share must lie from 0 to 1").arg(item);
                return false;
            }
        }
        total += share;
        shares.emplace_back(*kind, share);
    }
    if (total > 1) {
        *error = QStringLiteral("the fault shares add up to more than 1");
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_shares = std::move(shares);
    return true;
}

void DemoFaults::setSeed(unsigned seed) {
    std::lock_guard lock(m_mutex);
    m_random.seed(seed);
}

std::optional<DemoFaults::Kind> DemoFaults::next() {
    std::lock_guard lock(m_mutex);
    double draw = std::uniform_real_distribution<double>(0, 1)(m_random);
    for (const auto& [kind, share] : m_shares) {
        if (draw < share)
            return kind;
        draw -= share;
    }
    return std::nullopt;
}

} // namespace demo
