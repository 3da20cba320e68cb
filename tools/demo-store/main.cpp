#include "DemoStore.h"

#include <QGuiApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

namespace {
demo::DemoStore* g_store = nullptr;
void onSignal(int) {
    if (g_store)
        g_store->stop();
}
} // namespace

int main(int argc, char** argv) {
    // The pictures are drawn with fonts, which needs a GUI application but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    int port = 8088;
    QString data = QStringLiteral(KORVANA_DEMO_DATA);
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--port") && i + 1 < args.size())
            port = args[++i].toInt();
        else if (args[i] == QLatin1String("--data") && i + 1 < args.size())
            data = args[++i];
        else {
            std::fprintf(stderr, "usage: korvana-demo-store [--port N] [--data DIR]\n");
            return 2;
        }
    }

    demo::DemoStore store(data);
    g_store = &store;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Loopback only: the demo store is for this machine.
    std::fprintf(stderr, "demo store on http://127.0.0.1:%d\n", port);
    if (!store.listen("127.0.0.1", port)) {
        std::fprintf(stderr, "demo store: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    return 0;
}
