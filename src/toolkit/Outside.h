#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

namespace korvana::toolkit {

// Opening an address outside the application (browser, dialer, mail, other apps).
class Outside {
public:
    // Tests install a hook: opened addresses are recorded instead of opened, and canOpen()
    // answers yes for the schemes listed in `handled` (besides the built-in ones).
    struct Hook {
        QList<QUrl> opened;
        QSet<QString> handled;
        // When set, every hand-off fails, as when no program takes the address.
        bool refuses = false;
    };
    static void setHook(Hook* hook);

    // http, https, tel and mailto addresses always; another scheme only when a handler for it is
    // known (none on this platform unless a test hook says so). Invalid addresses never.
    static bool canOpen(const QUrl& url);
    // Opens url when canOpen(url); returns whether it was handed on.
    static bool open(const QUrl& url);
};

} // namespace korvana::toolkit
