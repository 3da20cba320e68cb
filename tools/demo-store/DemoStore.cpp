#include "DemoStore.h"

#include "DemoModules.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <httplib.h>
#include <thread>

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

const QString kJsonType = QStringLiteral("application/json; charset=utf-8");

} // namespace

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

QString DemoRequest::field(const char* name) const {
    auto it = form.find(name);
    return it == form.end() ? QString() : QString::fromStdString(it->second);
}

bool DemoRequest::has(const char* name) const {
    return form.count(name) > 0;
}

DemoStore::DemoStore(const QString& dataDir, const QString& fontFile)
    : m_dataDir(dataDir)
    , m_index(readJson(dataDir + QStringLiteral("/index.json")).object())
    , m_pictures(std::make_unique<Pictures>(fontFile)) {
    for (const char* lang : {"fa", "en"})
        m_texts[QString::fromLatin1(lang)] =
            readJson(dataDir + QStringLiteral("/texts-") + QString::fromLatin1(lang) +
                     QStringLiteral(".json"))
                .toJson(QJsonDocument::Compact);
    installHomeDemo(*this);
    installSignInDemo(*this);
    installCatalogueDemo(*this);
    installProductDemo(*this);
    installDetailsDemo(*this);
    installCartDemo(*this);
    installPaymentDemo(*this);
    installProfileDemo(*this);
}

DemoStore::~DemoStore() {
    stop();
}

void DemoStore::on(const QString& action, Action handler) {
    m_actions[action] = std::move(handler);
}

void DemoStore::page(const std::string& prefix, Page handler) {
    m_pages[prefix] = std::move(handler);
}

QJsonValue DemoStore::data(const QString& fileName, const QString& lang) const {
    const QJsonDocument doc = readJson(m_dataDir + u'/' + fileName);
    return localize(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), lang);
}

QJsonObject DemoStore::index(const QString& lang) const {
    return localize(m_index, lang).toObject();
}

QByteArray DemoStore::languageTexts(const QString& language) const {
    auto it = m_texts.find(language);
    return it != m_texts.end() ? it->second : m_texts.at(QStringLiteral("fa"));
}

QString DemoStore::signedInUser(const DemoRequest& request) const {
    const QString token = request.field("userToken");
    if (token.isEmpty())
        return {};
    auto it = m_state.tokens.find(token);
    return it == m_state.tokens.end() ? QString() : it->second;
}

QString DemoStore::userKey(const DemoRequest& request) const {
    const QString user = signedInUser(request);
    return user.isEmpty() ? request.field("googleID") : user;
}

QByteArray DemoStore::json(const QJsonValue& value) {
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

QByteArray DemoStore::ok(const QJsonValue& data) {
    return json(QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("data"), data}});
}

QByteArray DemoStore::failure(const QString& message, std::optional<int> errorCode) {
    QJsonObject error{{QStringLiteral("message"), message}};
    if (errorCode)
        error.insert(QStringLiteral("errorCode"), *errorCode);
    return json(
        QJsonObject{{QStringLiteral("status"), false},
                    {QStringLiteral("error"), error},
                    {QStringLiteral("data"), QJsonObject{{QStringLiteral("message"), message}}}});
}

QByteArray DemoStore::answer(const std::map<std::string, std::string>& form, const QString& base) {
    DemoRequest request;
    request.form = form;
    request.base = base;
    request.lang = request.field("kva_lang") == QLatin1String("en") ? QStringLiteral("en")
                                                                    : QStringLiteral("fa");
    const QString action = request.field("action");
    QByteArray body;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_actions.find(action);
        body = it != m_actions.end()
                   ? it->second(*this, request)
                   : failure(QStringLiteral("Action not supported by the demo store: ") + action);
    }
    body.replace("{base}", base.toUtf8());
    return body;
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
        res.set_content(body.toStdString(), kJsonType.toStdString());
    });
    s.Post("/KWMLApi/Language/get", [this](const httplib::Request& req, httplib::Response& res) {
        const QString lang = QString::fromStdString(req.get_param_value("kva_lang"));
        res.set_content(languageTexts(lang).toStdString(), kJsonType.toStdString());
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
    s.Get(R"(/demo/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        for (const auto& [prefix, handler] : m_pages) {
            if (req.path.rfind(prefix, 0) != 0)
                continue;
            std::map<std::string, std::string> query(req.params.begin(), req.params.end());
            DemoPage page;
            {
                std::lock_guard lock(m_mutex);
                page = handler(*this, req.path, query);
            }
            res.status = page.status;
            res.set_content(page.body.toStdString(), page.contentType.toStdString());
            return;
        }
        res.status = 404;
    });
    if (port == 0) {
        m_port = s.bind_to_any_port(host);
        return m_port > 0 && s.listen_after_bind();
    }
    m_port = port;
    return s.listen(host, port);
}

int DemoStore::listenInBackground(const std::string& host) {
    // listen() makes the server; wait until it has bound before telling the port.
    std::thread([this, host] { listen(host, 0); }).detach();
    for (int i = 0; i < 500 && !(m_server && m_server->is_running()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return m_server && m_server->is_running() ? m_port : -1;
}

void DemoStore::stop() {
    if (m_server)
        m_server->stop();
}

} // namespace demo
