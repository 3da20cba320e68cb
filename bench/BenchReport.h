// What a benchmark says about each of its goals, in one line a script can read beside the lines
// it prints for a person:
//
//     GOAL<TAB>figure<TAB>measured<TAB>goal<TAB>met|missed
//
// scripts/bench gathers these lines from every benchmark into one table. A benchmark ends with
// exitStatus(), which fails when any of its goals was missed.

#pragma once

#include <cstdio>
#include <string>

namespace korvana::bench {

inline int& missedGoals() {
    static int missed = 0;
    return missed;
}

// Prints the goal's line and counts it when missed; returns whether it was met. The texts must
// hold no tab or line break.
inline bool reportGoal(const std::string& figure, const std::string& measured,
                       const std::string& goal, bool met) {
    std::printf("GOAL\t%s\t%s\t%s\t%s\n", figure.c_str(), measured.c_str(), goal.c_str(),
                met ? "met" : "missed");
    std::fflush(stdout);
    if (!met)
        ++missedGoals();
    return met;
}

// "3.142 ms", or "0.62" without a unit.
inline std::string quantity(double value, int decimals, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s%s", decimals, value, *unit ? " " : "", unit);
    return text;
}

// "< 8 ms", "<= 1.5".
inline std::string limit(const char* relation, double value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %g%s%s", relation, value, *unit ? " " : "", unit);
    return text;
}

// A figure that has to stay below the limit.
inline bool reportBelow(const std::string& figure, double measured, double goal, const char* unit,
                        int decimals = 2) {
    return reportGoal(figure, quantity(measured, decimals, unit), limit("<", goal, unit),
                      measured < goal);
}

// A figure that may reach the limit but not pass it.
inline bool reportAtMost(const std::string& figure, double measured, double goal, const char* unit,
                         int decimals = 2) {
    return reportGoal(figure, quantity(measured, decimals, unit), limit("<=", goal, unit),
                      measured <= goal);
}

inline int exitStatus() {
    return missedGoals() == 0 ? 0 : 1;
}

} // namespace korvana::bench
