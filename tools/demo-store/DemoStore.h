#pragma once

#include "Pictures.h"

#include <QJsonObject>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace demo {

// The demo store: answers the store protocol on loopback from the data files, with its state (the
// cart count so far) in memory. Languages: "fa" (default) and "en".
class DemoStore {
public:
    explicit DemoStore(const QString& dataDir = QStringLiteral(KORVANA_DEMO_DATA),
                       const QString& fontFile = QStringLiteral(KORVANA_DEMO_FONT));
    ~DemoStore();

    // Serves until stop(); returns false when the port cannot be bound.
    bool listen(const std::string& host, int port);
    void stop();

    // The answer body of one action, for the given form; the base address replaces "{base}" in
    // picture addresses.
    QByteArray answer(const std::map<std::string, std::string>& form, const QString& base);
    QByteArray languageTexts(const QString& language) const;
    const Pictures& pictures() const { return *m_pictures; }

private:
    QJsonObject localized(const QString& language) const;

    QString m_dataDir;
    QJsonObject m_index;
    std::map<QString, QByteArray> m_texts;
    std::unique_ptr<Pictures> m_pictures;
    std::unique_ptr<httplib::Server> m_server;
    std::mutex m_mutex; // handlers run on the server's worker threads
    int m_cartCount = 3;
};

} // namespace demo
