#include "platform/SecureStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace korvana::platform {

namespace {

SecureStore* g_installed = nullptr;

// Runs a local event loop until done() holds or timeoutMs pass; true when done() holds. The
// keychain answers from another process, so this bound is real time, not the program's Clock: a
// test's virtual clock would leave a keychain that never answers waiting without end.
template <class Done> bool spinUntil(QEventLoop& loop, int timeoutMs, Done done) {
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    while (!done() && timer.isActive())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done();
}

// A job on one entry of the service, freed when it ends. A missing keychain must never turn into
// a plain file holding the token, so there is no insecure fallback.
template <class Job> Job* makeJob(const QString& service, const QString& name) {
    auto* job = new Job(service);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(name);
    return job;
}

} // namespace

SecureStore& SecureStore::shared() {
    if (g_installed)
        return *g_installed;
    static KeychainSecureStore real;
    return real;
}

void SecureStore::setShared(SecureStore* store) {
    g_installed = store;
}

std::optional<QString> MemorySecureStore::read(const QString& name) {
    const auto it = m_values.constFind(name);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

void MemorySecureStore::write(const QString& name, const QString& value) {
    m_values.insert(name, value);
}

void MemorySecureStore::remove(const QString& name) {
    m_values.remove(name);
}

struct KeychainSecureStore::Impl {
    QString service;
    int readTimeoutMs = 0;
    bool reachable = true;
    int pending = 0;
    // Names read or written in this run, with what they hold (nothing = known to be absent).
    QHash<QString, std::optional<QString>> known;
    // Context of the job connections: a job that ends after the store is gone reports to no one.
    QObject context;
    // The loop of waitForPendingJobs, while it runs.
    QEventLoop* waiting = nullptr;

    // Sends a write (value) or a removal (no value) to the keychain without waiting for it.
    void send(const QString& name, const std::optional<QString>& value) {
        if (!reachable)
            return;
        QKeychain::Job* job = nullptr;
        if (value) {
            auto* write = makeJob<QKeychain::WritePasswordJob>(service, name);
            write->setTextData(*value);
            job = write;
        } else {
            job = makeJob<QKeychain::DeletePasswordJob>(service, name);
        }
        ++pending;
        QObject::connect(job, &QKeychain::Job::finished, &context, [this](QKeychain::Job* done) {
            --pending;
            const QKeychain::Error error = done->error();
            // Removing what is not there is no failure.
            if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
                reachable = false;
            if (waiting && pending == 0)
                waiting->quit();
        });
        job->start();
    }
};

KeychainSecureStore::KeychainSecureStore(const QString& service, int readTimeoutMs)
    : d(std::make_unique<Impl>()) {
    d->service = service;
    d->readTimeoutMs = readTimeoutMs;
    if (auto* app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, &d->context,
                         [this] { waitForPendingJobs(d->readTimeoutMs); });
    }
}

KeychainSecureStore::~KeychainSecureStore() = default;

std::optional<QString> KeychainSecureStore::read(const QString& name) {
    const auto knownIt = d->known.constFind(name);
    if (knownIt != d->known.constEnd())
        return *knownIt;
    if (!d->reachable) {
        d->known.insert(name, std::nullopt);
        return std::nullopt;
    }

    // The job may finish after a time-out; it then writes into this shared answer, which nobody
    // reads any more.
    struct Answer {
        bool done = false;
        QKeychain::Error error = QKeychain::NoError;
        QString text;
    };
    auto answer = std::make_shared<Answer>();
    auto* job = makeJob<QKeychain::ReadPasswordJob>(d->service, name);
    QObject::connect(job, &QKeychain::Job::finished, &d->context, [answer](QKeychain::Job* done) {
        answer->done = true;
        answer->error = done->error();
        if (answer->error == QKeychain::NoError)
            answer->text = static_cast<QKeychain::ReadPasswordJob*>(done)->textData();
    });
    // Connected before start(), so a job that finishes at once still ends the wait.
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job->start();
    spinUntil(loop, d->readTimeoutMs, [&answer] { return answer->done; });

    std::optional<QString> value;
    if (!answer->done) {
        // No answer in time: the keychain is not usable in this run.
        d->reachable = false;
    } else if (answer->error == QKeychain::NoError) {
        value = answer->text;
    } else if (answer->error != QKeychain::EntryNotFound) {
        d->reachable = false;
    }
    // A write made while the read was waiting is newer than what the keychain answered.
    const auto racedIt = d->known.constFind(name);
    if (racedIt != d->known.constEnd())
        return *racedIt;
    d->known.insert(name, value);
    return value;
}

void KeychainSecureStore::write(const QString& name, const QString& value) {
    d->known.insert(name, value);
    d->send(name, value);
}

void KeychainSecureStore::remove(const QString& name) {
    d->known.insert(name, std::nullopt);
    d->send(name, std::nullopt);
}

bool KeychainSecureStore::isReachable() const {
    return d->reachable;
}

bool KeychainSecureStore::waitForPendingJobs(int timeoutMs) {
    if (d->pending == 0)
        return true;
    QEventLoop loop;
    d->waiting = &loop;
    const bool done = spinUntil(loop, timeoutMs, [this] { return d->pending == 0; });
    d->waiting = nullptr;
    return done;
}

} // namespace korvana::platform
