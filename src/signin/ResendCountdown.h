#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QString>

#include <functional>

namespace korvana::signin {

// The wait before a verification code may be sent again: counts down once a second on the
// shared Clock from 60 to 1, then stops at 0, when a resend is allowed. Stops with its context.
class ResendCountdown {
public:
    static constexpr qint64 startSeconds = 60;

    // changed runs after every tick (the title to show has changed).
    ResendCountdown(QObject* context, std::function<void()> changed);

    qint64 resendTime() const { return m_resendTime; }
    bool canResend() const { return m_resendTime == 0; }
    bool isRunning() const { return m_timer.isActive(); }

    // Starts ticking from the current count; a running timer is stopped first, so one timer at
    // a time drives the count. At 0 the first tick stops it again.
    void start();
    // Back to 60 and ticking (after a successful resend).
    void restart();
    void stop() { m_timer.stop(); }

    // "resend" at 0, else the count's "coderesend" text.
    QString title() const;

    // One second has passed.
    void tick();

private:
    QObject* m_context;
    std::function<void()> m_changed;
    qint64 m_resendTime = startSeconds;
    platform::Timer m_timer;
};

} // namespace korvana::signin
