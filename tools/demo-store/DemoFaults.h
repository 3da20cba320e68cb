#pragma once

#include <QString>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace demo {

// Faults the demo store can put on a share of its answers, so a person can see what the app does
// on a bad network. Written as a list: "drop,html500:0.1,slow:0.5". A kind may carry the share of
// answers it hits (0 to 1, or a percentage such as 10%); the kinds given none split what the
// others leave, 0.2 each at most.
class DemoFaults {
public:
    enum class Kind {
        Drop,     // the action is carried out, then the connection closes without an answer
        Html500,  // the action is not carried out: status 500 with an HTML error page
        Truncate, // the action is carried out; half of its answer arrives, then the connection
                  // closes
        Stall,    // the action is carried out; nothing is sent for the stall time, then it closes
        Slow,     // the whole answer arrives, in small pieces with pauses between them
    };
    static constexpr double defaultShare = 0.2;

    DemoFaults();

    // Takes the faults of a list as above; false, with an error text naming what cannot be read
    // and the faults left as they were, when the list is not understood.
    bool set(const QString& list, QString* error);
    // The share of answers `kind` hits under the list set last.
    double share(Kind kind) const;

    // The seed starts the count of every action again.
    void setSeed(unsigned seed);
    void setStallMs(int ms) { m_stallMs = ms; }
    int stallMs() const { return m_stallMs; }

    // The fault of the next answer to `action`, if any. The draw depends on the seed, the action
    // and how many answers to that action came before, not on the order in which requests for
    // different actions arrive: the same seed fails the same requests of a road however its
    // requests interleave.
    std::optional<Kind> next(const QString& action);

    static QString name(Kind kind);

private:
    std::vector<std::pair<Kind, double>> m_shares;
    mutable std::mutex m_mutex;
    quint64 m_seed = 0;
    std::map<QString, quint64> m_asked; // answers drawn so far, by action
    int m_stallMs = 30'000;
};

} // namespace demo
