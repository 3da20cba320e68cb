/*
 * Runs the demo store as a command-line server: it reads the options, sets up the store and its
 * faults, and serves on the loopback address. The order matters: faults, seed and stall time are
 * set before the port is bound, and the signal handlers go in once g_store points at the store, so
 * that SIGINT and SIGTERM can reach its stop(). The exit code is 2 for bad options and 1 when
 * listening or serving fails.
 */
#include "DemoStore.h"

#include <QGuiApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

namespace {
// A signal handler takes no context of its own, so the store is reached through this pointer. It
// stays null until main has built the store, which lives in main's frame.
demo::DemoStore* g_store = nullptr;
void onSignal(int) {
    if (g_store)
        g_store->stop();
}

void usage() {
    std::fprintf(stderr,
                 "usage: korvana-demo-store [--port N] [--data DIR] [--faults LIST] [--seed N]\n"
                 "                          [--stall-seconds N]\n"
                 "  --port 0        takes a free port; the first line printed tells it\n"
                 "  --faults LIST   makes a share of the store's answers fail, for example\n"
                 "                  drop,html500,truncate,stall,slow:0.5 (kinds: drop, html500,\n"
                 "                  truncate, stall, slow; a kind may be given its share, 0 to\n"
                 "                  1 or a percentage; the others split what is left, 0.2 each\n"
                 "                  at most)\n"
                 "  --seed N        the same seed fails the same requests of each action (the\n"
                 "                  nth add_to_cart, the nth index), in whatever order they come\n"
                 "  --stall-seconds how long a stalled answer holds before it closes (30)\n");
}
} // namespace

int main(int argc, char** argv) {
    // The pictures are drawn with fonts, which needs a GUI application but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    int port = 8088;
    QString data = QStringLiteral(KORVANA_DEMO_DATA);
    QString faults;
    // Optional, so that --seed 0 still counts as a given seed.
    std::optional<unsigned> seed;
    int stallSeconds = 30;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        // An option that comes last without its value matches no branch and ends in the usage
        // text, just as an unknown option does.
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (args[i] == QLatin1String("--port") && hasValue)
            port = args[++i].toInt(&ok);
        else if (args[i] == QLatin1String("--data") && hasValue)
            data = args[++i];
        else if (args[i] == QLatin1String("--faults") && hasValue)
            faults = args[++i];
        else if (args[i] == QLatin1String("--seed") && hasValue)
            seed = args[++i].toUInt(&ok);
        else if (args[i] == QLatin1String("--stall-seconds") && hasValue)
            stallSeconds = args[++i].toInt(&ok);
        else
            ok = false;
        if (!ok || port < 0 || stallSeconds < 0) {
            usage();
            return 2;
        }
    }

    demo::DemoStore store(data);
    QString error;
    if (!store.faults().set(faults, &error)) {
        std::fprintf(stderr, "demo store: --faults: %s\n", qPrintable(error));
        return 2;
    }
    if (seed)
        store.faults().setSeed(*seed);
    store.faults().setStallMs(stallSeconds * 1000);
    g_store = &store;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Loopback only: the demo store is for this machine.
    const int bound = store.bind("127.0.0.1", port);
    if (bound <= 0) {
        std::fprintf(stderr, "demo store: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // Prints bound, not port, because the two differ with --port 0. It comes before the faults
    // line since the usage text promises the port in the first line printed.
    std::fprintf(stderr, "demo store on http://127.0.0.1:%d\n", bound);
    if (!faults.isEmpty())
        std::fprintf(stderr, "demo store: faults %s\n", qPrintable(faults));
    std::fflush(stderr);
    return store.serve() ? 0 : 1;
}
