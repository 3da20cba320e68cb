#include "platform/SecureStore.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <algorithm>

namespace korvana::platform {

namespace {

SecureStore* g_installed = nullptr;

// A job on one entry of the service, freed when it ends. A missing keychain must never turn into
// a plain file holding the token, so there is no insecure fallback.
template <class Job> Job* makeJob(const QString& service, const QString& name) {
    auto* job = new Job(service);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(name);
    return job;
}

// Whether this session has a secret service at all (running, paused or startable on demand).
// Asked of the bus itself, which answers even while the keychain is stuck. Only a failed job asks,
// so a working keychain costs nothing here.
bool secretServiceExists() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusConnectionInterface* registry = bus.interface();
    if (!registry)
        return false;
    const QString name = QStringLiteral("org.freedesktop.secrets");
    const QDBusReply<bool> running = registry->isServiceRegistered(name);
    if (running.isValid() && running.value())
        return true;
    const QDBusReply<QStringList> startable = registry->activatableServiceNames();
    return startable.isValid() && startable.value().contains(name);
}

// Calls done later from the event loop, never inside the caller's own call.
void later(QObject* context, const SecureStore::Done& done, bool stored) {
    if (!done)
        return;
    QMetaObject::invokeMethod(
        context, [done, stored] { done(stored); }, Qt::QueuedConnection);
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

SecureStore::Known MemorySecureStore::known(const QString& name) const {
    const auto it = m_values.constFind(name);
    if (it == m_values.constEnd())
        return std::optional<QString>();
    return std::optional<QString>(*it);
}

void MemorySecureStore::load(const QString&, Done done) {
    if (done)
        done(true);
}

void MemorySecureStore::store(const QString& name, const std::optional<QString>& value, Done done) {
    if (value)
        m_values.insert(name, *value);
    else
        m_values.remove(name);
    if (done)
        done(true);
}

struct KeychainSecureStore::Impl {
    QString service;
    int readTimeoutMs = 0;
    int removeAttempts = 0;
    bool reachable = true;
    // Jobs under way plus removals waiting to be sent again.
    int pending = 0;
    // Names loaded or changed in this run, with what they hold (nothing = known to be absent).
    QHash<QString, std::optional<QString>> known;
    // The number of the latest change per name: a retry of an older change is dropped.
    QHash<QString, quint64> lastChange;
    quint64 changes = 0;
    // Loads under way, per name, with whoever waits for them.
    struct Load {
        QList<Done> waiting;
    };
    QHash<QString, std::shared_ptr<Load>> loads;
    // Context of the job connections and timers: what ends after the store is gone reports to no
    // one.
    QObject context;
    // The loop of waitForPendingJobs, while it runs.
    QEventLoop* waiting = nullptr;

    void jobEnded() {
        --pending;
        if (waiting && pending == 0)
            waiting->quit();
    }

    // A failure that shows there is no secret service turns the store memory-only for the run.
    void failed() {
        if (reachable && !secretServiceExists())
            reachable = false;
    }

    void finishLoad(const QString& name, const std::shared_ptr<Load>& load, bool answered) {
        const auto it = loads.constFind(name);
        if (it == loads.constEnd() || *it != load)
            return; // timed out before, or already finished
        loads.erase(it);
        for (const Done& done : std::as_const(load->waiting))
            if (done)
                done(answered);
    }

    void send(const QString& name, const std::optional<QString>& value, quint64 change, int attempt,
              const Done& done) {
        QKeychain::Job* job = nullptr;
        if (value) {
            auto* write = makeJob<QKeychain::WritePasswordJob>(service, name);
            write->setTextData(*value);
            job = write;
        } else {
            job = makeJob<QKeychain::DeletePasswordJob>(service, name);
        }
        ++pending;
        QObject::connect(job, &QKeychain::Job::finished, &context,
                         [this, name, value, change, attempt, done](QKeychain::Job* ended) {
                             const QKeychain::Error error = ended->error();
                             // Removing what is not there is no failure.
                             const bool ok = error == QKeychain::NoError ||
                                             (!value && error == QKeychain::EntryNotFound);
                             if (!ok)
                                 failed();
                             if (!ok && !value && reachable && attempt < removeAttempts &&
                                 lastChange.value(name) == change)
                                 retryRemove(name, change, attempt, done);
                             else if (done)
                                 done(ok);
                             jobEnded();
                         });
        job->start();
    }

    // Sends a failed removal again after a growing delay, unless a newer change replaced it. The
    // delay is the program's own wait, so it runs on the Clock; how long a send takes to fail is
    // up to the keychain's bus calls (about 25 s each while it is stuck).
    void retryRemove(const QString& name, quint64 change, int attempt, const Done& done) {
        ++pending;
        Clock::shared().schedule(qint64(removeRetryMs) << (attempt - 1), &context,
                                 [this, name, change, attempt, done] {
                                     if (lastChange.value(name) == change && reachable)
                                         send(name, std::nullopt, change, attempt + 1, done);
                                     else if (done)
                                         done(false);
                                     jobEnded();
                                 });
    }
};

KeychainSecureStore::KeychainSecureStore(const QString& service, int readTimeoutMs,
                                         int removeAttempts)
    : d(std::make_unique<Impl>()) {
    d->service = service;
    d->readTimeoutMs = readTimeoutMs;
    d->removeAttempts = std::max(1, removeAttempts);
    if (auto* app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, &d->context,
                         [this] { waitForPendingJobs(d->readTimeoutMs); });
    }
}

KeychainSecureStore::~KeychainSecureStore() = default;

SecureStore::Known KeychainSecureStore::known(const QString& name) const {
    const auto it = d->known.constFind(name);
    if (it == d->known.constEnd())
        return std::nullopt;
    return *it;
}

void KeychainSecureStore::load(const QString& name, Done done) {
    if (d->known.contains(name)) {
        later(&d->context, done, true);
        return;
    }
    if (!d->reachable) {
        d->known.insert(name, std::nullopt);
        later(&d->context, done, false);
        return;
    }
    if (const auto it = d->loads.constFind(name); it != d->loads.constEnd()) {
        (*it)->waiting.append(std::move(done));
        return;
    }

    auto load = std::make_shared<Impl::Load>();
    load->waiting.append(std::move(done));
    d->loads.insert(name, load);
    auto* job = makeJob<QKeychain::ReadPasswordJob>(d->service, name);
    QObject::connect(
        job, &QKeychain::Job::finished, &d->context, [this, name, load](QKeychain::Job* ended) {
            const QKeychain::Error error = ended->error();
            const bool answered = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
            // A change made meanwhile is newer than the answer. A late answer is
            // still the keychain's word, so it is kept when nothing replaced it.
            if (answered && !d->known.contains(name)) {
                std::optional<QString> value;
                if (error == QKeychain::NoError)
                    value = static_cast<QKeychain::ReadPasswordJob*>(ended)->textData();
                d->known.insert(name, value);
            }
            if (!answered) {
                d->failed();
                if (!d->reachable && !d->known.contains(name))
                    d->known.insert(name, std::nullopt);
            }
            d->finishLoad(name, load, answered);
        });
    // The bound is real time, not the program's Clock: the keychain is another process, and a
    // test's virtual clock would leave a keychain that never answers waited for without end.
    QTimer::singleShot(d->readTimeoutMs, &d->context,
                       [this, name, load] { d->finishLoad(name, load, false); });
    job->start();
}

void KeychainSecureStore::store(const QString& name, const std::optional<QString>& value,
                                Done done) {
    d->known.insert(name, value);
    const quint64 change = ++d->changes;
    d->lastChange.insert(name, change);
    if (!d->reachable) {
        later(&d->context, done, false);
        return;
    }
    d->send(name, value, change, 1, done);
}

bool KeychainSecureStore::isReachable() const {
    return d->reachable;
}

bool KeychainSecureStore::waitForPendingJobs(int timeoutMs) {
    if (d->pending == 0)
        return true;
    // Only at exit and in tests: the one place that waits, as quitting cannot wait otherwise.
    QEventLoop loop;
    d->waiting = &loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    while (d->pending > 0 && timer.isActive())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    d->waiting = nullptr;
    return d->pending == 0;
}

} // namespace korvana::platform
