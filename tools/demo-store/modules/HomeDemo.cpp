#include "DemoModules.h"
#include "DemoStore.h"

#include <QJsonObject>

namespace demo {

namespace {

// The cart count of the index: the lines of the asking user's cart with a quantity above 0.
qint64 cartCount(DemoStore& store, const DemoRequest& request) {
    const auto& carts = store.state().carts;
    auto it = carts.find(store.userKey(request));
    if (it == carts.end())
        return 3; // a first visit shows the demo's starting badge
    qint64 count = 0;
    for (const auto& line : it->second)
        count += line.second > 0 ? 1 : 0;
    return count;
}

} // namespace

void installHomeDemo(DemoStore& store) {
    store.on(QStringLiteral("index"), [](DemoStore& s, const DemoRequest& request) {
        QJsonObject root = s.index(request.lang);
        QJsonObject data = root.value(QLatin1String("data")).toObject();
        data.insert(QStringLiteral("cartCount"), cartCount(s, request));
        if (s.state().codeMode) {
            // Code mode: mobile numbers signed in by a text-message code, without a password.
            QJsonObject settings = data.value(QLatin1String("appSetting")).toObject();
            settings.insert(QStringLiteral("registerType"), QStringLiteral("mobile"));
            settings.insert(QStringLiteral("app_loginVerifyType"), QStringLiteral("sms"));
            data.insert(QStringLiteral("appSetting"), settings);
        }
        root.insert(QStringLiteral("data"), data);
        return DemoStore::json(root);
    });
}

} // namespace demo
