/*
 * Decides by scheme whether an address can leave the application, then hands it to the desktop or,
 * when one is installed, to the hook instead. open() goes through canOpen() first, so the hook
 * records only addresses that passed.
 */
#include "toolkit/Outside.h"

#include <QDesktopServices>

namespace korvana::toolkit {

namespace {
// Not owned: the hook must live until setHook() replaces it.
Outside::Hook* g_hook = nullptr;
}

void Outside::setHook(Hook* hook) {
    g_hook = hook;
}

bool Outside::canOpen(const QUrl& url) {
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("tel") || scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    // Other schemes name other applications; this platform knows of none unless told.
    return g_hook && g_hook->handled.contains(scheme);
}

bool Outside::open(const QUrl& url) {
    if (!canOpen(url))
        return false;
    if (g_hook) {
        if (g_hook->refuses)
            return false;
        g_hook->opened.append(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace korvana::toolkit
