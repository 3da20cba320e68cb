/*
 * Drives the resend wait with one repeating timer: each tick lowers the count and reports through
 * the callback, which can then read title().
 */
#include "signin/ResendCountdown.h"

#include "base/TextTable.h"

namespace korvana::signin {

ResendCountdown::ResendCountdown(QObject* context, std::function<void()> changed)
    : m_context(context)
    , m_changed(std::move(changed)) {}

void ResendCountdown::start() {
    m_timer.stop();
    m_timer = platform::Clock::shared().every(1000, m_context, [this] { tick(); });
}

void ResendCountdown::restart() {
    m_resendTime = startSeconds;
    start();
    // Reports at once, so the full count shows without waiting a second for the first tick.
    if (m_changed)
        m_changed();
}

QString ResendCountdown::title() const {
    return m_resendTime == 0 ? localizedText(QStringLiteral("resend"))
                             : localizedTextWithNumber(QStringLiteral("coderesend"), m_resendTime);
}

void ResendCountdown::tick() {
    // From 2 a tick gives 1; from 1 it gives 0 and stops.
    if (m_resendTime < 2) {
        m_timer.stop();
        m_resendTime = 0;
    } else {
        --m_resendTime;
    }
    if (m_changed)
        m_changed();
}

} // namespace korvana::signin
