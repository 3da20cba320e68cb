#pragma once

#include <QString>

#include <mutex>
#include <optional>
#include <random>
#include <vector>

namespace demo {

// Faults the demo store can put on a share of its answers, so a person can see what the app does
// on a bad network. Written as a list: "drop,html500:0.1,slow:0.5". Each kind may carry the share
// of answers it hits (0 to 1, or a percentage such as 10%), 0.2 when not given.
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

    // Takes the faults of a list as above; false, with an error text naming what cannot be read
    // and the faults left as they were, when the list is not understood.
    bool set(const QString& list, QString* error);

    void setSeed(unsigned seed);
    void setStallMs(int ms) { m_stallMs = ms; }
    int stallMs() const { return m_stallMs; }

    // The fault of the next answer, if any: the kinds draw one after another, so the shares add.
    std::optional<Kind> next();

    static QString name(Kind kind);

private:
    std::vector<std::pair<Kind, double>> m_shares;
    std::mutex m_mutex;
    std::mt19937 m_random{std::random_device{}()};
    int m_stallMs = 30'000;
};

} // namespace demo
