#include "DemoStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <httplib.h>

namespace demo {

namespace {

QJsonDocument readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("demo store: cannot read %s", qPrintable(path));
    QJsonParseError err;
    QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError)
        qFatal("demo store: %s: %s", qPrintable(path), qPrintable(err.errorString()));
    return doc;
}

// Data files write a translated text as {"$t": {"fa": ..., "en": ...}}.
QJsonValue localize(const QJsonValue& v, const QString& lang) {
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue& e : v.toArray())
            out.append(localize(e, lang));
        return out;
    }
    if (!v.isObject())
        return v;
    const QJsonObject o = v.toObject();
    if (o.size() == 1 && o.contains(QLatin1String("$t"))) {
        const QJsonObject t = o.value(QLatin1String("$t")).toObject();
        return t.contains(lang) ? t.value(lang) : t.value(QLatin1String("fa"));
    }
    QJsonObject out;
    for (auto it = o.begin(); it != o.end(); ++it)
        out.insert(it.key(), localize(it.value(), lang));
    return out;
}

QByteArray failure(const QString& message) {
    return QJsonDocument(QJsonObject{{"status", false},
                                     {"error", QJsonObject{{"message", message}}},
                                     {"data", QJsonObject{{"message", message}}}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

DemoStore::DemoStore(const QString& dataDir, const QString& fontFile)
    : m_dataDir(dataDir)
    , m_index(readJson(dataDir + "/index.json").object())
    , m_pictures(std::make_unique<Pictures>(fontFile)) {
    for (const char* lang : {"fa", "en"})
        m_texts[QString::fromLatin1(lang)] =
            readJson(dataDir + "/texts-" + lang + ".json").toJson(QJsonDocument::Compact);
}

DemoStore::~DemoStore() = default;

QJsonObject DemoStore::localized(const QString& language) const {
    return localize(m_index, language).toObject();
}

QByteArray DemoStore::languageTexts(const QString& language) const {
    auto it = m_texts.find(language);
    return it != m_texts.end() ? it->second : m_texts.at(QStringLiteral("fa"));
}

QByteArray DemoStore::answer(const std::map<std::string, std::string>& form, const QString& base) {
    auto field = [&](const char* name) {
        auto it = form.find(name);
        return it == form.end() ? QString() : QString::fromStdString(it->second);
    };
    const QString action = field("action");
    const QString lang =
        field("kva_lang") == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("fa");
    if (action == QLatin1String("index")) {
        QJsonObject root = localized(lang);
        QJsonObject data = root.value(QLatin1String("data")).toObject();
        {
            std::lock_guard lock(m_mutex);
            data.insert(QStringLiteral("cartCount"), m_cartCount);
        }
        root.insert(QStringLiteral("data"), data);
        QByteArray body = QJsonDocument(root).toJson(QJsonDocument::Compact);
        body.replace("{base}", base.toUtf8());
        return body;
    }
    return failure(QStringLiteral("Action not supported by the demo store: ") + action);
}

bool DemoStore::listen(const std::string& host, int port) {
    m_server = std::make_unique<httplib::Server>();
    auto& s = *m_server;
    auto baseOf = [](const httplib::Request& req) {
        return QStringLiteral("http://") + QString::fromStdString(req.get_header_value("Host"));
    };
    s.Post("/korvanaApi", [this, baseOf](const httplib::Request& req, httplib::Response& res) {
        std::map<std::string, std::string> form(req.params.begin(), req.params.end());
        const QByteArray body = answer(form, baseOf(req));
        res.set_content(body.toStdString(), "application/json; charset=utf-8");
    });
    s.Post("/KWMLApi/Language/get", [this](const httplib::Request& req, httplib::Response& res) {
        const QString lang = QString::fromStdString(req.get_param_value("kva_lang"));
        res.set_content(languageTexts(lang).toStdString(), "application/json; charset=utf-8");
    });
    s.Get(R"(/images/([A-Za-z0-9._-]+))", [this](const httplib::Request& req,
                                                 httplib::Response& res) {
        QString type;
        const QByteArray bytes = m_pictures->file(QString::fromStdString(req.matches[1]), &type);
        if (bytes.isEmpty()) {
            res.status = 404;
            return;
        }
        res.set_content(bytes.toStdString(), type.toStdString());
    });
    return s.listen(host, port);
}

void DemoStore::stop() {
    if (m_server)
        m_server->stop();
}

} // namespace demo
