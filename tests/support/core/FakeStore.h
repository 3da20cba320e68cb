#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace korvana::test {

// A store server for tests: cpp-httplib on 127.0.0.1 with an ephemeral port, served from its own
// thread. Answers are registered per "action" (the form field every request carries), every
// request is recorded, and an action can be made to misbehave: close the connection without an
// answer, answer 500 with an HTML page, hold its answer back, or cut its body short.
class FakeStore {
public:
    struct Answer {
        QByteArray body;
        int status = 200;
        QByteArray contentType = QByteArrayLiteral("application/json; charset=utf-8");
        QList<QPair<QByteArray, QByteArray>> headers = {}; // further header lines, e.g. Location
    };

    struct Request {
        QString path;
        QList<QPair<QString, QString>> fields; // decoded, in the order they were sent
        QByteArray body;                       // as received
        QList<QPair<QString, QString>> headers;
        int remotePort = 0; // the client's end of the connection it came over

        QString action() const { return field(QStringLiteral("action")).value_or(QString()); }
        std::optional<QString> field(const QString& name) const;
        QStringList fieldNames() const;
        std::optional<QString> header(const QString& name) const; // case-insensitive
    };

    // Runs on the server's thread: it may read only what it captured and the request.
    using Handler = std::function<Answer(const Request&)>;

    enum class Mode {
        Answer,   // the registered answer
        Drop,     // close the connection without sending anything
        Html500,  // status 500 with an HTML error page
        Stall,    // hold the answer until releaseStalls(), the stall time, or shutdown
        Truncate, // declare the full Content-Length, send half the body, close
        // The same answer framed in other ways servers frame it:
        Chunked,        // chunked transfer coding, connection kept alive
        LengthClose,    // Content-Length and "Connection: close", then close
        CloseDelimited, // HTTP/1.1 without a length, "Connection: close": the close ends the body
        Http10,         // an HTTP/1.0 answer without a length: the close ends the body
        SilentClose,    // Content-Length, no word of closing, then close: the client thinks the
                        // connection is still open for its next request
        Drip,           // Content-Length, then one byte of the body every drip time
    };

    FakeStore();
    ~FakeStore();
    FakeStore(const FakeStore&) = delete;
    FakeStore& operator=(const FakeStore&) = delete;

    // "http://127.0.0.1:<port>", no trailing slash.
    QString url() const;
    int port() const;

    void setAnswer(const QString& action, Answer answer);
    void setAnswer(const QString& action, const QByteArray& body, int status = 200);
    void setHandler(const QString& action, Handler handler);
    // For actions with nothing registered; a 404 with an empty body unless set.
    void setDefaultAnswer(Answer answer);

    // How the action behaves from now on.
    void setMode(const QString& action, Mode mode);
    // How its next `times` requests behave, before its steady mode applies again.
    void failNext(const QString& action, Mode mode, int times = 1);
    // A stalled answer is held at most this long (negative: until released or shutdown).
    void setStallMs(int ms);
    // The real time between two bytes of a dripped body.
    void setDripMs(int ms);
    // Body bytes dripped so far (the head goes out before the first).
    int drippedBytes() const;
    void releaseStalls();
    int stalledNow() const;

    std::vector<Request> requests() const;
    std::vector<Request> requests(const QString& action) const;
    int count(const QString& action) const;
    int total() const;
    std::optional<Request> last(const QString& action) const;
    void clearRequests();

    // Stops listening: later requests to url() are refused.
    void stop();
    // An address on 127.0.0.1 where nothing listens.
    static QString refusedUrl();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace korvana::test

namespace korvana::test {

// A server on 127.0.0.1 with an ephemeral port that hands every connection to a function on a
// thread of its own, for answers no HTTP library frames: a body without end, a head sent a byte at
// a time. Nothing of an answer is kept: a handler writes what it makes as it goes.
class RawServer {
public:
    // One accepted connection, as its handler sees it.
    class Connection {
    public:
        // Reads the request's head and its body (by Content-Length); false when the connection
        // closed or the server stopped first.
        bool readRequest();
        // The last request read, head and body as received.
        const QByteArray& request() const { return m_request; }
        // Writes all of data; false when the client has gone or the server stops.
        bool write(const QByteArray& data);
        // Waits this long in real time; false when the server stops meanwhile.
        bool pause(int ms);

    private:
        friend class RawServer;
        Connection(RawServer& server, int fd)
            : m_server(server)
            , m_fd(fd) {}
        RawServer& m_server;
        int m_fd;
        QByteArray m_request;
    };

    // Runs on the connection's thread; the connection closes when it returns.
    using Handler = std::function<void(Connection&)>;

    explicit RawServer(Handler handler);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    // "http://127.0.0.1:<port>", no trailing slash.
    QString url() const;
    int port() const;
    // Connections accepted so far.
    int connections() const;
    // Bytes handlers have written so far, over every connection.
    qint64 bytesWritten() const;
    // Stops accepting, wakes every handler (their writes and pauses fail) and waits for them.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace korvana::test
