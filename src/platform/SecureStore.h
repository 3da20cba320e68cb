#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvana::platform {

// The platform's secure credential store (Secret Service through QtKeychain in the application,
// an in-memory fake in tests). Nothing here waits: a value is loaded once, in the background, and
// answered from memory afterwards; changes go to memory at once and to the store behind it. When
// no secure store exists, values live in memory for this run only and are never written anywhere
// else. Values are never logged.
class SecureStore {
public:
    // Told whether the store itself now holds (or answered) what was asked.
    using Done = std::function<void(bool stored)>;
    // What this run knows a name to hold: nothing while it is not loaded (or its last load failed),
    // else the value, nothing inside meaning the name is known to be absent.
    using Known = std::optional<std::optional<QString>>;

    virtual ~SecureStore() = default;

    static SecureStore& shared();
    // Installs a store for the whole process (tests); nullptr goes back to the real store.
    static void setShared(SecureStore* store);

    virtual Known known(const QString& name) const = 0;
    // Loads name from the store; done(true) once known(name) holds what the store holds, false
    // when the store failed or did not answer in time (the next load asks again). A store that
    // answers from memory may call done at once.
    virtual void load(const QString& name, Done done) = 0;
    // Writes a value, or removes the name when there is none: memory changes at once.
    virtual void store(const QString& name, const std::optional<QString>& value, Done done) = 0;

    // What memory holds, without asking the store.
    std::optional<QString> read(const QString& name) const {
        return known(name).value_or(std::nullopt);
    }
    void write(const QString& name, const QString& value, Done done = {}) {
        store(name, value, std::move(done));
    }
    void remove(const QString& name, Done done = {}) { store(name, std::nullopt, std::move(done)); }
};

// Keeps everything in memory and answers at once (tests).
class MemorySecureStore : public SecureStore {
public:
    Known known(const QString& name) const override;
    void load(const QString& name, Done done) override;
    void store(const QString& name, const std::optional<QString>& value, Done done) override;

private:
    QHash<QString, QString> m_values;
};

// The real store: Secret Service through QtKeychain, whose jobs run one after another. A load
// that fails or gets no answer within readTimeoutMs leaves the name unknown and is asked again at
// the next load. Writes and removals always go to the keychain while a secret service exists; a
// removal that fails is sent again (a sign-out must not leave the token behind) and reports
// success only once the keychain let go of it. The store counts as unreachable only when the
// session has no secret service at all; it never falls back to a plain file.
class KeychainSecureStore : public SecureStore {
public:
    // removeAttempts: how many times a removal is sent before it is reported failed.
    explicit KeychainSecureStore(const QString& service = QStringLiteral("Korvana"),
                                 int readTimeoutMs = 3000,
                                 int removeAttempts = defaultRemoveAttempts);
    ~KeychainSecureStore() override;

    Known known(const QString& name) const override;
    void load(const QString& name, Done done) override;
    void store(const QString& name, const std::optional<QString>& value, Done done) override;

    // False once a failure showed that no secret service exists; values then live in memory only.
    bool isReachable() const;
    // Waits until the writes and removals sent so far have reached the keychain; false when they
    // have not within timeoutMs. Run when the application quits, so a fresh sign-in is kept.
    bool waitForPendingJobs(int timeoutMs);
    // Delay on the Clock before a failed removal is sent again; doubled each time.
    static constexpr int removeRetryMs = 500;
    static constexpr int defaultRemoveAttempts = 6;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace korvana::platform
