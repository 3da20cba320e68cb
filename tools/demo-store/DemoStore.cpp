/*
 * Runs an HTTP server that answers a shop's actions from JSON data files and state held in memory.
 * A POST goes from its route in bind() to the fault picker, then to answer(), which builds a
 * DemoRequest, finds the handler by action name and runs it under m_mutex; answerWithFault() then
 * sends the body, whole or spoiled. The constructor installs handlers and pages, so the tables are
 * filled before a request can arrive. bind() must succeed before serve(), and stop() works through
 * a second mutex, so it can wake stalled answers while a handler runs.
 */
#include "DemoStore.h"

#include "Connections.h"
#include "DemoModules.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <httplib.h>
#include <thread>

namespace demo {

namespace {

// A missing or malformed file ends the process through qFatal, so callers use the result
// unchecked. That also holds for files read later in the run, through data().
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

// Takes the place of the JSON body under the Html500 fault, so the client meets an answer it
// cannot parse.
const char htmlErrorPage[] =
    "<!DOCTYPE html><html><head><title>500 Internal Server Error</title></head>"
    "<body><h1>Internal Server Error</h1><p>The server met an error.</p></body></html>";

// Carts, orders and the like as the records page shows them: an object by user key.
template <class Map, class F> QJsonObject byUser(const Map& map, F&& toJson) {
    QJsonObject out;
    for (const auto& [user, value] : map)
        out.insert(user, toJson(value));
    return out;
}

} // namespace

// Rebuilds arrays and objects recursively, because a translated text may sit at any depth; other
// values come back as they are.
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
    // Only an object whose sole key is "$t" counts as a translation. {"$t": {"fa": "A", "en":
    // "B"}} gives "B" for "en" and "A" for a language it lacks. Without "fa" as a fallback the
    // result is Undefined, and inserting that into an object leaves the key out.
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

// Tells a field that was sent empty from one that was not sent; field() returns the same for both.
bool DemoRequest::has(const char* name) const {
    return form.count(name) > 0;
}

// The texts are parsed and written out again once, here, so a broken file stops the start and
// later requests for them need no disk access.
DemoStore::DemoStore(const QString& dataDir, const QString& fontFile)
    : m_dataDir(dataDir)
    , m_index(readJson(dataDir + QStringLiteral("/index.json")).object())
    , m_pictures(std::make_unique<Pictures>(fontFile)) {
    for (const char* lang : {"fa", "en"})
        m_texts[QString::fromLatin1(lang)] =
            readJson(dataDir + QStringLiteral("/texts-") + QString::fromLatin1(lang) +
                     QStringLiteral(".json"))
                .toJson(QJsonDocument::Compact);
    // on() and page() overwrite an earlier entry of the same name, so if two modules register one
    // action, the later call here wins.
    installHomeDemo(*this);
    installSignInDemo(*this);
    installCatalogueDemo(*this);
    installProductDemo(*this);
    installDetailsDemo(*this);
    installCartDemo(*this);
    installPaymentDemo(*this);
    installProfileDemo(*this);
    page("/demo/records", [](DemoStore& store, const std::string&, const auto&) {
        return DemoPage{200, json(store.records()), kJsonType};
    });
}

// Takes no lock itself. As the /demo/records page it runs under the lock held by the GET route.
QJsonObject DemoStore::records() {
    QJsonObject actions;
    for (const auto& [name, count] : m_carriedOut)
        actions.insert(name, count);
    return QJsonObject{
        {QStringLiteral("carts"), byUser(m_state.carts,
                                         [](const auto& lines) {
                                             // Lines become [id, quantity] pairs to keep the order
                                             // in which they were added: two of product 12, then
                                             // one of 7, give [[12,2],[7,1]]. QJsonValue has no
                                             // quint64 constructor, hence the cast.
                                             QJsonArray out;
                                             for (const auto& [id, quantity] : lines)
                                                 out.append(QJsonArray{qint64(id), quantity});
                                             return out;
                                         })},
        {QStringLiteral("wishlists"), byUser(m_state.wishlists,
                                             [](const auto& ids) {
                                                 QJsonArray out;
                                                 for (quint64 id : ids)
                                                     out.append(qint64(id));
                                                 return out;
                                             })},
        {QStringLiteral("orders"), byUser(m_state.orders, [](const QJsonArray& a) { return a; })},
        {QStringLiteral("credit"), byUser(m_state.credit, [](qint64 c) { return c; })},
        {QStringLiteral("charges"), m_state.charges},
        {QStringLiteral("actions"), actions},
        {QStringLiteral("log"), m_log}};
}

// Names are matched by part and in any case, so "userToken" and "newPassword" are both left out.
QJsonObject DemoStore::logEntry(const std::map<std::string, std::string>& form) {
    QJsonObject fields;
    for (const auto& [key, value] : form) {
        const QString name = QString::fromStdString(key);
        // The log is for checking what a run did; it keeps no passwords or sign-in tokens.
        if (name.contains(QLatin1String("pass"), Qt::CaseInsensitive) ||
            name.contains(QLatin1String("token"), Qt::CaseInsensitive))
            continue;
        fields.insert(name, QString::fromStdString(value));
    }
    return fields;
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

// Reads the file anew at each call, unlike index(), which works from the copy parsed at start.
QJsonValue DemoStore::data(const QString& fileName, const QString& lang) const {
    const QJsonDocument doc = readJson(m_dataDir + u'/' + fileName);
    return localize(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), lang);
}

QJsonObject DemoStore::index(const QString& lang) const {
    return localize(m_index, lang).toObject();
}

// An unknown or empty language falls back to "fa"; at() cannot throw, because the constructor
// stores both languages.
QByteArray DemoStore::languageTexts(const QString& language) const {
    auto it = m_texts.find(language);
    return it != m_texts.end() ? it->second : m_texts.at(QStringLiteral("fa"));
}

// A token found only in pendingTokens gives an empty result too: its code is not verified, so the
// request does not count as signed in.
QString DemoStore::signedInUser(const DemoRequest& request) const {
    const QString token = request.field("userToken");
    if (token.isEmpty())
        return {};
    auto it = m_state.tokens.find(token);
    return it == m_state.tokens.end() ? QString() : it->second;
}

// Signing in changes the key from the install's to the identity's, and the two have separate
// entries in the state. A request with neither field gets the empty key, shared with others like
// it.
QString DemoStore::userKey(const DemoRequest& request) const {
    const QString user = signedInUser(request);
    return user.isEmpty() ? request.field("googleID") : user;
}

// A JSON document has an array or an object at its root here; a bare text or number passed in
// comes out as {}.
QByteArray DemoStore::json(const QJsonValue& value) {
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

QByteArray DemoStore::ok(const QJsonValue& data) {
    return json(QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("data"), data}});
}

// The message goes under both "error" and "data", so a client reading either one finds it. Without
// a code the "errorCode" key is absent rather than null.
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
    // Any value but "en" becomes "fa", so handlers need to deal with these two only.
    request.lang = request.field("kva_lang") == QLatin1String("en") ? QStringLiteral("en")
                                                                    : QStringLiteral("fa");
    const QString action = request.field("action");
    QByteArray body;
    {
        // Held while the handler runs, which lets handlers change the state without locks of their
        // own. The mutex is not recursive, so a handler must not call answer().
        std::lock_guard lock(m_mutex);
        auto it = m_actions.find(action);
        // Counted and logged before the handler runs, so unsupported actions show in the records
        // as well.
        ++m_carriedOut[action];
        m_log.append(logEntry(form));
        body = it != m_actions.end()
                   ? it->second(*this, request)
                   : failure(QStringLiteral("Action not supported by the demo store: ") + action);
    }
    // The body is local by now, so the replacement needs no lock. It covers every "{base}" in the
    // text, whichever handler wrote it.
    body.replace("{base}", base.toUtf8());
    return body;
}

bool DemoStore::listen(const std::string& host, int port) {
    return bind(host, port) > 0 && serve();
}

// Makes a new server on each call and registers the routes on it before the port is bound.
int DemoStore::bind(const std::string& host, int port) {
    m_server = std::make_unique<httplib::Server>();
    auto& s = *m_server;
    // The Host header carries the address the client itself used, so links built from it lead back
    // by the same way.
    auto baseOf = [](const httplib::Request& req) {
        return QStringLiteral("http://") + QString::fromStdString(req.get_header_value("Host"));
    };
    s.Post("/korvanaApi", [this, baseOf](const httplib::Request& req, httplib::Response& res) {
        // The parameters are a multimap; this copy keeps one value per name when a field is sent
        // twice.
        std::map<std::string, std::string> form(req.params.begin(), req.params.end());
        const std::string action = req.get_param_value("action");
        const std::optional<DemoFaults::Kind> fault = m_faults.next(QString::fromStdString(action));
        if (fault)
            std::fprintf(stderr, "demo store: fault %s on \"%s\"\n",
                         qPrintable(DemoFaults::name(*fault)), action.c_str());
        // Returns before answer(), so the action is neither carried out nor logged. The other
        // faults strike after the action took effect, so a client that retries then repeats it on
        // changed state.
        if (fault == DemoFaults::Kind::Html500) {
            res.status = 500;
            res.set_content(htmlErrorPage, "text/html; charset=utf-8");
            return;
        }
        const QByteArray body = answer(form, baseOf(req));
        answerWithFault(fault, req.remote_port, body, res);
    });
    // Needs no lock, as m_texts does not change after the constructor.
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
        // The map is sorted and the first matching prefix answers, so a shorter prefix hides a
        // longer one that begins with it: "/demo/p" would take the requests of "/demo/pay/".
        // Prefixes outside /demo/ are not reached by this route.
        for (const auto& [prefix, handler] : m_pages) {
            if (req.path.rfind(prefix, 0) != 0)
                continue;
            std::map<std::string, std::string> query(req.params.begin(), req.params.end());
            DemoPage page;
            {
                // The same mutex as in answer(), so a page and an action do not touch the state at
                // once.
                std::lock_guard lock(m_mutex);
                page = handler(*this, req.path, query);
            }
            res.status = page.status;
            res.set_content(page.body.toStdString(), page.contentType.toStdString());
            return;
        }
        res.status = 404;
    });
    // bind_to_any_port returns the port or -1, while bind_to_port returns only success; both end
    // up as the port or -1.
    m_port = port == 0 ? s.bind_to_any_port(host) : (s.bind_to_port(host, port) ? port : -1);
    return m_port;
}

void DemoStore::answerWithFault(std::optional<DemoFaults::Kind> fault, int clientPort,
                                const QByteArray& body, httplib::Response& res) {
    // The content providers below run after this method has returned, so each lambda shares
    // ownership of the bytes.
    auto bytes = std::make_shared<std::string>(body.toStdString());
    const std::string type = kJsonType.toStdString();
    if (!fault) {
        res.set_content(*bytes, type);
        return;
    }
    switch (*fault) {
    case DemoFaults::Kind::Drop:
        connections::shut(m_port, clientPort);
        res.status = 500; // never reaches the client
        return;
    // Holds this worker thread until the stall time is over or stop() sets m_stopping, and closes
    // the connection in both cases. The predicate also catches a stop that came before the wait.
    case DemoFaults::Kind::Stall: {
        std::unique_lock lock(m_stopMutex);
        m_stopped.wait_for(lock, std::chrono::milliseconds(m_faults.stallMs()),
                           [this] { return m_stopping; });
        connections::shut(m_port, clientPort);
        res.status = 500;
        return;
    }
    case DemoFaults::Kind::Truncate:
        // Announces the full length but sends half: of 1000 bytes the client gets 500. Returning
        // false makes httplib give up on the rest.
        res.set_content_provider(bytes->size(), type,
                                 [bytes](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0)
                                         sink.write(bytes->data(), bytes->size() / 2);
                                     return false; // the connection closes short of its length
                                 });
        return;
    case DemoFaults::Kind::Slow:
        // httplib calls again with the advanced offset until the length is reached. At 512 bytes
        // per 40 ms, a body of 2048 bytes takes four calls and at least 160 ms; min() keeps the
        // last piece inside the buffer.
        res.set_content_provider(
            bytes->size(), type, [bytes](size_t offset, size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                sink.write(bytes->data() + offset, std::min<size_t>(512, bytes->size() - offset));
                return true;
            });
        return;
    case DemoFaults::Kind::Html500: // answered before the action runs
        return;
    }
}

// Blocks the calling thread. Without a successful bind() m_port is not positive, and it returns
// false at once.
bool DemoStore::serve() {
    return m_server && m_port > 0 && m_server->listen_after_bind();
}

int DemoStore::listenInBackground(const std::string& host) {
    if (bind(host, 0) <= 0)
        return -1;
    // The detached thread uses this object, so the store must outlive the serving.
    std::thread([this] { serve(); }).detach();
    // Waits until the server reports that it runs, so the caller can send requests on return; 500
    // rounds of 10 ms give up after about five seconds.
    for (int i = 0; i < 500 && !(m_server && m_server->is_running()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return m_server && m_server->is_running() ? m_port : -1;
}

// The flag is set under the mutex the stalled answers wait on, so none can check it, miss the
// notification and sleep on. The server is null if bind() was not called.
void DemoStore::stop() {
    {
        std::lock_guard lock(m_stopMutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    if (m_server)
        m_server->stop();
}

} // namespace demo
