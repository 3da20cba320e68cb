#pragma once

#include <utility>

namespace korvana::toolkit {

// Keeps a list's reloads out of its own passes. A data source or delegate may reload the list
// from inside one of the list's questions (a cell, a size, willDisplayCell); reloading right
// there would pull the books out from under the pass that asked. Such a reload waits and runs as
// soon as the pass has finished. One waiting reload runs per pass: a data source that asks again
// from inside that reload's own questions is answered by it rather than sent round for ever.
class ReloadGate {
public:
    // Starts a pass; false when one was already running (the caller then leaves it to its owner).
    bool enter() { return !std::exchange(m_inPass, true); }
    void leave() { m_inPass = false; }

    // Call first in reload: true (and the reload noted) when it must wait for the pass.
    bool defer() {
        if (m_inPass)
            m_waiting = true;
        return m_inPass;
    }
    // Call after a pass and after a reload: runs the waiting reload, if any.
    template <class Reload> void runWaiting(Reload&& reload) {
        if (!m_waiting || m_inPass || m_running)
            return;
        m_waiting = false;
        m_running = true;
        reload();
        m_running = false;
        m_waiting = false;
    }

private:
    bool m_inPass = false;
    bool m_waiting = false;
    bool m_running = false;
};

} // namespace korvana::toolkit
