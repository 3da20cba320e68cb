#pragma once

#include "DemoCatalog.h"
#include "DemoFaults.h"
#include "DemoState.h"
#include "Pictures.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
struct Response;
} // namespace httplib

namespace demo {

// One store request as the action handlers see it.
struct DemoRequest {
    std::map<std::string, std::string> form;
    QString base; // "http://host:port", put in front of picture and page addresses
    QString lang; // "fa" or "en"

    // The form field's text, empty when absent.
    QString field(const char* name) const;
    bool has(const char* name) const;
};

// An extra GET page of the demo store (the gateway page, media files).
struct DemoPage {
    int status = 200;
    QByteArray body;
    QString contentType = QStringLiteral("text/html; charset=utf-8");
};

// The demo store: answers the store protocol on loopback from the data files and the catalogue
// it makes at start, with its state (carts, sign-ins, orders...) in memory for the run.
// Languages: "fa" (default) and "en". Each subsystem of the shop installs its actions from its
// own file (see DemoModules.h).
class DemoStore {
public:
    using Action = std::function<QByteArray(DemoStore&, const DemoRequest&)>;
    using Page = std::function<DemoPage(DemoStore&, const std::string& path,
                                        const std::map<std::string, std::string>& query)>;

    explicit DemoStore(const QString& dataDir = QStringLiteral(KORVANA_DEMO_DATA),
                       const QString& fontFile = QStringLiteral(KORVANA_DEMO_FONT));
    ~DemoStore();

    // Serves until stop(); returns false when the port cannot be bound. Port 0 takes a free
    // port, which boundPort() then tells.
    bool listen(const std::string& host, int port);
    // The two halves of listen(): bind (the port, or -1), then serve until stop().
    int bind(const std::string& host, int port);
    bool serve();
    // Binds now and serves on a thread of its own (tests); the port, or -1.
    int listenInBackground(const std::string& host = "127.0.0.1");
    void stop();
    int boundPort() const { return m_port; }

    // The answer body of one action, for the given form; the base address replaces "{base}" in
    // picture addresses.
    QByteArray answer(const std::map<std::string, std::string>& form, const QString& base);
    QByteArray languageTexts(const QString& language) const;
    const Pictures& pictures() const { return *m_pictures; }
    // Faults put on the store's action answers; none until set.
    DemoFaults& faults() { return m_faults; }

    // Registration, from the modules' install functions.
    void on(const QString& action, Action handler);
    // A GET page under `prefix` ("/demo/pay/"), answered for every path that starts with it.
    void page(const std::string& prefix, Page handler);

    // What the handlers share. Handlers run one at a time (answer() holds the store's lock), so
    // they read and write these freely.
    DemoState& state() { return m_state; }
    const DemoCatalog& catalog() const { return m_catalog; }
    const QString& dataDir() const { return m_dataDir; }
    // A data file of data/, localised: {"$t": {"fa": ..., "en": ...}} becomes one text.
    QJsonValue data(const QString& fileName, const QString& lang) const;
    // The store index in `lang` (without its per-run values).
    QJsonObject index(const QString& lang) const;

    // What the store holds for the run, to check a run for lost or doubled things: carts,
    // orders, charges, wishlists, how often each action was carried out and, under "log", every
    // action carried out in turn with its form fields (no passwords or tokens). Also served as
    // the page /demo/records.
    QJsonObject records();

    // The user a request is signed in as: the identity behind its "userToken", or empty.
    QString signedInUser(const DemoRequest& request) const;
    // The key a request's cart and recently viewed list are kept under: the signed-in user, else
    // its "googleID".
    QString userKey(const DemoRequest& request) const;

    // Answer bodies. "{base}" in them is replaced by the request's base address.
    static QByteArray json(const QJsonValue& value);
    static QByteArray ok(const QJsonValue& data);
    static QByteArray failure(const QString& message, std::optional<int> errorCode = {});

private:
    void answerWithFault(std::optional<DemoFaults::Kind> fault, int clientPort,
                         const QByteArray& body, httplib::Response& res);

    QString m_dataDir;
    QJsonObject m_index;
    std::map<QString, QByteArray> m_texts;
    std::unique_ptr<Pictures> m_pictures;
    std::unique_ptr<httplib::Server> m_server;
    std::mutex m_mutex; // handlers run on the server's worker threads
    std::map<QString, Action> m_actions;
    std::map<std::string, Page> m_pages;
    DemoState m_state;
    DemoCatalog m_catalog;
    DemoFaults m_faults;
    static QJsonObject logEntry(const std::map<std::string, std::string>& form);

    std::map<QString, int> m_carriedOut; // actions answered, by name
    QJsonArray m_log;                    // the forms of the actions carried out, in turn
    int m_port = -1;
    std::mutex m_stopMutex; // stalled answers end early when the store stops
    std::condition_variable m_stopped;
    bool m_stopping = false;
};

// Data files write a translated text as {"$t": {"fa": ..., "en": ...}}.
QJsonValue localize(const QJsonValue& v, const QString& lang);

} // namespace demo
