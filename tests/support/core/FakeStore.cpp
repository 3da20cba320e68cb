/*
 * Runs two small HTTP servers on loopback inside the test process. FakeStore uses httplib: a
 * worker thread records the request, picks an answer or handler by the request's action, then
 * delivers it in a mode that may delay, reframe or cut it short. RawServer works on bare sockets
 * and gives each served connection its own thread and a caller-supplied handler. In both, the test
 * thread and the server threads meet at a mutex, and stop() sets a flag, wakes the waiters and
 * joins the threads before the object goes away.
 */
#include "FakeStore.h"

#include "Connections.h"

#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace korvana::test {

namespace connections = demo::connections;

namespace {

QString decodeFormPart(QByteArray part) {
    // Must come before percent-decoding, so that an encoded plus survives: "a%2Bb+c" becomes "a+b
    // c".
    part.replace('+', ' ');
    return QUrl::fromPercentEncoding(part);
}

QList<QPair<QString, QString>> decodeForm(const QByteArray& body) {
    QList<QPair<QString, QString>> fields;
    // Splitting an empty array still yields one empty part, which would show up as a field with an
    // empty name.
    if (body.isEmpty())
        return fields;
    for (const QByteArray& pair : body.split('&')) {
        // Only the first '=' separates, so "a=b=c" gives the value "b=c". A part without '='
        // becomes a name with a null value. Order and duplicates are kept.
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            fields.append({decodeFormPart(pair), QString()});
        else
            fields.append({decodeFormPart(pair.left(eq)), decodeFormPart(pair.mid(eq + 1))});
    }
    return fields;
}

// The head of an answer framed by hand; extra holds any framing lines of its own.
QByteArray rawHead(const char* version, int status, const QByteArray& contentType,
                   const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& extra) {
    QByteArray head = QByteArray(version) + ' ' + QByteArray::number(status) +
                      (status == 200 ? " OK\r\n" : " Answer\r\n");
    head += "Content-Type: " + contentType + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    // Each line in extra must already end in CRLF, because all that follows it here is the blank
    // line closing the head.
    return head + extra + "\r\n";
}

const QByteArray htmlErrorPage = QByteArrayLiteral(
    "<!DOCTYPE html><html><head><title>500 Internal Server Error</title></head>"
    "<body><h1>Internal Server Error</h1><p>The server encountered an error.</p></body></html>");

} // namespace

// The first of several equal names wins. A field sent as "a=" returns an empty string, while an
// absent one returns nullopt.
std::optional<QString> FakeStore::Request::field(const QString& name) const {
    for (const auto& [key, value] : fields)
        if (key == name)
            return value;
    return std::nullopt;
}

QStringList FakeStore::Request::fieldNames() const {
    QStringList names;
    for (const auto& field : fields)
        names.append(field.first);
    return names;
}

// HTTP header names ignore case, so "content-type" finds "Content-Type", unlike the exact match in
// field().
std::optional<QString> FakeStore::Request::header(const QString& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

struct FakeStore::Impl {
    httplib::Server server;
    std::thread thread;
    // Set before the server thread starts and not changed afterwards, so it is read without the
    // mutex.
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable released;
    // A counter rather than a flag, so that a release frees the requests stalled at that moment
    // and not later ones. A stall that began at 3 ends when this becomes 4; the next one notes 4
    // and waits for 5.
    quint64 releaseGeneration = 0;
    bool stopping = false;
    // Negative means a stall has no time limit and ends by releaseStalls() or stop().
    int stallMs = -1;
    int dripMs = 50;
    int dripped = 0;
    int stalled = 0;

    std::vector<Request> requests;
    std::map<QString, Answer> answers;
    std::map<QString, Handler> handlers;
    std::map<QString, Mode> modes;
    // One-shot modes, used up from the front before the standing mode in modes is consulted.
    std::map<QString, std::deque<Mode>> nextModes;
    Answer defaultAnswer{QByteArray(), 404, QByteArrayLiteral("text/plain")};

    void handle(const httplib::Request& raw, httplib::Response& res);
};

// Runs on httplib's worker threads, possibly several at once. The first switch handles modes that
// ignore the configured answer or delay it; the second decides how the finished answer is framed
// and sent.
void FakeStore::Impl::handle(const httplib::Request& raw, httplib::Response& res) {
    Request request;
    request.path = QString::fromStdString(raw.path);
    request.body = QByteArray::fromStdString(raw.body);
    request.fields = decodeForm(request.body);
    request.remotePort = raw.remote_port;
    for (const auto& [key, value] : raw.headers)
        request.headers.append({QString::fromStdString(key), QString::fromStdString(value)});
    const QString action = request.action();

    Mode mode = Mode::Answer;
    Handler handler;
    Answer answer = defaultAnswer;
    {
        std::lock_guard lock(mutex);
        // Recorded before the mode takes effect, so dropped and still-stalled requests are counted
        // too.
        requests.push_back(request);
        // The deque stays in the map once drained, hence the check for empty before falling back
        // to the standing mode.
        if (auto it = nextModes.find(action); it != nextModes.end() && !it->second.empty()) {
            mode = it->second.front();
            it->second.pop_front();
        } else if (auto m = modes.find(action); m != modes.end()) {
            mode = m->second;
        }
        // A handler outranks a fixed answer. The choice is copied here, so a setter called while
        // this request is stalled affects later requests only.
        if (auto h = handlers.find(action); h != handlers.end())
            handler = h->second;
        else if (auto a = answers.find(action); a != answers.end())
            answer = a->second;
    }

    switch (mode) {
    case Mode::Drop:
        connections::shut(port, raw.remote_port);
        res.status = 500; // never reaches the client
        return;
    case Mode::Html500:
        res.status = 500;
        res.set_content(htmlErrorPage.toStdString(), "text/html; charset=utf-8");
        return;
    case Mode::Stall: {
        std::unique_lock lock(mutex);
        ++stalled;
        // Noted under the same lock that the wait gives up, so a release cannot slip in between
        // unnoticed. Other requests proceed while this one waits.
        const quint64 generation = releaseGeneration;
        auto done = [&] { return stopping || releaseGeneration != generation; };
        if (stallMs < 0)
            released.wait(lock, done);
        else
            released.wait_for(lock, std::chrono::milliseconds(stallMs), done);
        --stalled;
        break;
    }
    default:
        break;
    }

    // Called after any stall and without the mutex, so a handler may itself use the setters and
    // getters of this store.
    if (handler)
        answer = handler(request);

    const QByteArray length = "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    switch (mode) {
    case Mode::Truncate: {
        // The provider runs after this function has returned, so the lambda shares ownership of
        // the body to keep it alive.
        auto body = std::make_shared<std::string>(answer.body.toStdString());
        // Half of a body shorter than two bytes is nothing, so a 25-byte JSON text takes its
        // place: 25 bytes are announced and 12 sent.
        if (body->size() < 2)
            *body = R"({"status":true,"data":{}})";
        res.status = answer.status;
        res.set_content_provider(
            body->size(), answer.contentType.toStdString(),
            [body](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0)
                    sink.write(body->data(), body->size() / 2);
                return false; // abandon the rest: the connection closes short of its length
            });
        return;
    }
    case Mode::Chunked: {
        auto body = std::make_shared<std::string>(answer.body.toStdString());
        res.status = answer.status;
        for (const auto& [name, value] : answer.headers)
            res.set_header(name.toStdString(), value.toStdString());
        res.set_chunked_content_provider(
            answer.contentType.toStdString(), [body](size_t offset, httplib::DataSink& sink) {
                // Two chunks, to make the coding show.
                const size_t half = body->size() / 2;
                // offset counts the body bytes already sent. For 5 bytes the calls send 2, then 3,
                // then finish at offset 5. A single byte has a half of 0 and goes out as one
                // chunk; an empty body finishes at once.
                if (offset == 0 && half > 0)
                    sink.write(body->data(), half);
                else if (offset < body->size())
                    sink.write(body->data() + offset, body->size() - offset);
                else
                    sink.done();
                return true;
            });
        return;
    }
    // This mode and the next three write their own bytes to the socket, bypassing res, to control
    // the framing exactly. Here the client gets both a length and notice of the close.
    case Mode::LengthClose:
        connections::writeAndShut(port, raw.remote_port,
                                  rawHead("HTTP/1.1", answer.status, answer.contentType,
                                          answer.headers, length + "Connection: close\r\n") +
                                      answer.body);
        return;
    // No length is given, so the client can recognise the end of the body only by the connection
    // closing.
    case Mode::CloseDelimited:
        connections::writeAndShut(port, raw.remote_port,
                                  rawHead("HTTP/1.1", answer.status, answer.contentType,
                                          answer.headers, "Connection: close\r\n") +
                                      answer.body);
        return;
    // Neither a length nor a Connection header: under HTTP/1.0 the close itself ends the body.
    case Mode::Http10:
        connections::writeAndShut(
            port, raw.remote_port,
            rawHead("HTTP/1.0", answer.status, answer.contentType, answer.headers, {}) +
                answer.body);
        return;
    // The head gives a length but does not announce the close, so an HTTP/1.1 client may take the
    // connection for reusable.
    case Mode::SilentClose:
        connections::writeAndShut(
            port, raw.remote_port,
            rawHead("HTTP/1.1", answer.status, answer.contentType, answer.headers, length) +
                answer.body);
        return;
    case Mode::Drip: {
        auto body = std::make_shared<std::string>(answer.body.toStdString());
        res.status = answer.status;
        res.set_content_provider(body->size(), answer.contentType.toStdString(),
                                 [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                     int wait = 0;
                                     {
                                         std::unique_lock lock(mutex);
                                         // Read again for each byte, so setDripMs() also affects a
                                         // body under way. At the default 50 ms, 100 bytes take
                                         // about 5 seconds.
                                         wait = dripMs;
                                         // Only stopping ends this wait early; the notification
                                         // from releaseStalls() wakes it, but the predicate sends
                                         // it back to sleep. Returning false aborts the transfer.
                                         if (released.wait_for(lock,
                                                               std::chrono::milliseconds(wait),
                                                               [&] { return stopping; }))
                                             return false;
                                         ++dripped;
                                     }
                                     // Sent with the mutex released, so a slow client does not
                                     // hold up other requests or the test thread.
                                     return sink.write(body->data() + offset, 1);
                                 });
        return;
    }
    default:
        break;
    }
    // Ordinary delivery, also reached by Stall once its wait is over, so a stalled client still
    // gets the complete answer.
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        res.set_header(name.toStdString(), value.toStdString());
    res.set_content(answer.body.toStdString(), answer.contentType.toStdString());
}

FakeStore::FakeStore()
    : d(std::make_unique<Impl>()) {
    // A client that has gone away must not kill the test with SIGPIPE when we write to it.
    std::signal(SIGPIPE, SIG_IGN);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        d->handle(req, res);
    };
    d->server.Post(".*", handler);
    d->server.Get(".*", handler);
    d->server.set_keep_alive_timeout(5);
    // Binding here, before the thread starts, means the port is known when the constructor
    // returns.
    d->port = d->server.bind_to_any_port("127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // Waits until the server runs, so that a stop() right after construction does not overtake its
    // start.
    while (!d->server.is_running())
        std::this_thread::yield();
}

FakeStore::~FakeStore() {
    stop();
}

// The flag goes first so stalled and dripping workers give up; otherwise the join could wait on
// them. The joinable check lets the destructor call this again after an explicit stop.
void FakeStore::stop() {
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->released.notify_all();
    d->server.stop();
    // Workers wait on kept-alive connections for seconds; closing them lets shutdown be quick.
    if (d->thread.joinable()) {
        connections::shut(d->port, -1);
        d->thread.join();
    }
}

QString FakeStore::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

int FakeStore::port() const {
    return d->port;
}

void FakeStore::setAnswer(const QString& action, Answer answer) {
    std::lock_guard lock(d->mutex);
    // A handler left in place would hide the new answer. setHandler() needs no such step, since
    // its handler already takes precedence.
    d->handlers.erase(action);
    d->answers[action] = std::move(answer);
}

void FakeStore::setAnswer(const QString& action, const QByteArray& body, int status) {
    setAnswer(action, Answer{body, status});
}

void FakeStore::setHandler(const QString& action, Handler handler) {
    std::lock_guard lock(d->mutex);
    d->handlers[action] = std::move(handler);
}

void FakeStore::setDefaultAnswer(Answer answer) {
    std::lock_guard lock(d->mutex);
    d->defaultAnswer = std::move(answer);
}

void FakeStore::setMode(const QString& action, Mode mode) {
    std::lock_guard lock(d->mutex);
    d->modes[action] = mode;
}

// Entries add up over calls and come before the standing mode. With Chunked set, failNext(action,
// Mode::Drop, 2) drops two requests and the third is chunked again.
void FakeStore::failNext(const QString& action, Mode mode, int times) {
    std::lock_guard lock(d->mutex);
    for (int i = 0; i < times; ++i)
        d->nextModes[action].push_back(mode);
}

// Read when a stall begins; one already waiting keeps its old limit.
void FakeStore::setStallMs(int ms) {
    std::lock_guard lock(d->mutex);
    d->stallMs = ms;
}

void FakeStore::setDripMs(int ms) {
    std::lock_guard lock(d->mutex);
    d->dripMs = ms;
}

int FakeStore::drippedBytes() const {
    std::lock_guard lock(d->mutex);
    return d->dripped;
}

void FakeStore::releaseStalls() {
    {
        std::lock_guard lock(d->mutex);
        // Changed under the mutex so that a worker between checking its condition and going to
        // sleep cannot miss the notification.
        ++d->releaseGeneration;
    }
    d->released.notify_all();
}

// Lets a test wait until a request has really stalled; a release issued before that would not free
// it.
int FakeStore::stalledNow() const {
    std::lock_guard lock(d->mutex);
    return d->stalled;
}

// Returns a copy, since workers may append to the list at any moment.
std::vector<FakeStore::Request> FakeStore::requests() const {
    std::lock_guard lock(d->mutex);
    return d->requests;
}

std::vector<FakeStore::Request> FakeStore::requests(const QString& action) const {
    std::lock_guard lock(d->mutex);
    std::vector<Request> out;
    for (const Request& r : d->requests)
        if (r.action() == action)
            out.push_back(r);
    return out;
}

int FakeStore::count(const QString& action) const {
    // Takes no lock of its own: requests() locks the mutex, which is not recursive, so locking
    // here as well would deadlock. The same holds for last().
    return int(requests(action).size());
}

int FakeStore::total() const {
    std::lock_guard lock(d->mutex);
    return int(d->requests.size());
}

std::optional<FakeStore::Request> FakeStore::last(const QString& action) const {
    auto list = requests(action);
    if (list.empty())
        return std::nullopt;
    return list.back();
}

// Empties the record only; answers, handlers, modes and the drip count stay as they are.
void FakeStore::clearRequests() {
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

QString FakeStore::refusedUrl() {
    // Bind an ephemeral port and let it go: nothing listens there for the rest of the test.
    int port = 1;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0) {
        // The port field stays 0, which asks the system for a free port; getsockname() then tells
        // which one. If a step fails, the result falls back to port 1.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &len) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
    }
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace korvana::test

namespace korvana::test {

struct RawServer::Impl {
    Handler handler;
    int listener = -1;
    int port = 0;
    std::thread acceptor;
    std::vector<std::thread> workers;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    // Counts accepted connections over the server's life, not those currently open.
    int connections = 0;
    qint64 written = 0;
    // Descriptors stay listed, and unclosed, until stop(), so their numbers cannot be reused for
    // something else while stop() may still shut them down.
    std::vector<int> open;

    bool isStopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }
};

bool RawServer::Connection::readRequest() {
    m_request.clear();
    // Total size of head plus body, or -1 until the head is complete. With a 100-byte head and
    // "Content-Length: 20" it becomes 120; without that header the request ends with its head.
    qint64 expected = -1;
    char buffer[4096];
    while (expected < 0 || m_request.size() < expected) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        // Covers a client that closed early as well as stop() shutting the socket down.
        if (n <= 0)
            return false;
        m_request.append(buffer, qsizetype(n));
        if (expected < 0) {
            const qsizetype end = m_request.indexOf("\r\n\r\n");
            if (end < 0)
                continue;
            expected = end + 4;
            for (const QByteArray& line : m_request.left(end).split('\n')) {
                const QByteArray trimmed = line.trimmed();
                // 15 is the length of "content-length:". An unparsable number converts to 0,
                // leaving the body empty.
                if (trimmed.toLower().startsWith("content-length:"))
                    expected += trimmed.mid(15).trimmed().toLongLong();
            }
        }
    }
    return true;
}

bool RawServer::Connection::write(const QByteArray& data) {
    qsizetype sent = 0;
    while (sent < data.size()) {
        // Checked before each send, so a handler streaming a long body ends soon after stop().
        if (m_server.d->isStopping())
            return false;
        const ssize_t n =
            ::send(m_fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
        // Locked only after send(), which can block; holding the mutex across it would keep stop()
        // from shutting the socket down.
        std::lock_guard lock(m_server.d->mutex);
        m_server.d->written += n;
    }
    return true;
}

// Returns true when the full time has passed and false when the server is stopping, so a handler
// can use it as its loop condition.
bool RawServer::Connection::pause(int ms) {
    std::unique_lock lock(m_server.d->mutex);
    return !m_server.d->wake.wait_for(lock, std::chrono::milliseconds(ms),
                                      [this] { return m_server.d->stopping; });
}

RawServer::RawServer(Handler handler)
    : d(std::make_unique<Impl>()) {
    std::signal(SIGPIPE, SIG_IGN);
    d->handler = std::move(handler);
    d->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof address;
    // On failure the port stays 0 and no acceptor is started, a state stop() can still clean up.
    if (d->listener < 0 ||
        ::bind(d->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(d->listener, 16) != 0 ||
        ::getsockname(d->listener, reinterpret_cast<sockaddr*>(&address), &len) != 0)
        return;
    d->port = ntohs(address.sin_port);
    d->acceptor = std::thread([this] {
        for (;;) {
            const int fd = ::accept(d->listener, nullptr, nullptr);
            // stop() shuts the listener down to make accept() fail. A connection accepted after
            // the flag was set is closed without being served.
            if (fd < 0 || d->isStopping()) {
                if (fd >= 0)
                    ::close(fd);
                return;
            }
            std::lock_guard lock(d->mutex);
            ++d->connections;
            d->open.push_back(fd);
            // When the handler returns, the worker shuts the socket down so the client sees the
            // end, but leaves closing the descriptor to stop().
            d->workers.emplace_back([this, fd] {
                Connection connection(*this, fd);
                d->handler(connection);
                ::shutdown(fd, SHUT_RDWR);
            });
        }
    });
}

RawServer::~RawServer() {
    stop();
}

// Must not be called from a handler, since a worker cannot join itself.
void RawServer::stop() {
    {
        std::lock_guard lock(d->mutex);
        if (d->stopping)
            return;
        d->stopping = true;
        // Wakes handlers blocked in a read or a write.
        for (int fd : d->open)
            ::shutdown(fd, SHUT_RDWR);
    }
    d->wake.notify_all();
    if (d->listener >= 0)
        ::shutdown(d->listener, SHUT_RDWR);
    // The acceptor is joined first because it alone adds to workers and open; after that both
    // lists are stable and can be walked without the lock.
    if (d->acceptor.joinable())
        d->acceptor.join();
    for (std::thread& worker : d->workers)
        worker.join();
    // Closed only after every worker has ended, so no handler is left using a descriptor.
    for (int fd : d->open)
        ::close(fd);
    if (d->listener >= 0)
        ::close(d->listener);
}

QString RawServer::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

int RawServer::port() const {
    return d->port;
}

int RawServer::connections() const {
    std::lock_guard lock(d->mutex);
    return d->connections;
}

// Counts bytes the system accepted for sending, which the client may not have read yet. It can be
// polled while a handler is still writing.
qint64 RawServer::bytesWritten() const {
    std::lock_guard lock(d->mutex);
    return d->written;
}

} // namespace korvana::test
