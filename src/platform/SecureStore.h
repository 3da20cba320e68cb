#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace korvana::platform {

// The platform's secure credential store (Secret Service through QtKeychain in the application,
// an in-memory fake in tests). Reads are synchronous: the real store loads an entry once and
// answers from memory afterwards. When no secure store is reachable, values live in memory for
// this run only and are never written anywhere else. Values are never logged.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    static SecureStore& shared();
    // Installs a store for the whole process (tests); nullptr goes back to the real store.
    static void setShared(SecureStore* store);

    virtual std::optional<QString> read(const QString& name) = 0;
    virtual void write(const QString& name, const QString& value) = 0;
    virtual void remove(const QString& name) = 0;
};

class MemorySecureStore : public SecureStore {
public:
    std::optional<QString> read(const QString& name) override;
    void write(const QString& name, const QString& value) override;
    void remove(const QString& name) override;

private:
    QHash<QString, QString> m_values;
};

// The real store: Secret Service through QtKeychain. The keychain answers asynchronously, so the
// first read of a name waits for it (a local event loop, at most readTimeoutMs) and every later
// read answers from memory. Writes and removals change memory at once and reach the keychain in
// the background, in order. Once the keychain fails or does not answer in time, the store keeps
// everything in memory for the rest of the run; it never falls back to a plain file.
class KeychainSecureStore : public SecureStore {
public:
    explicit KeychainSecureStore(const QString& service = QStringLiteral("Korvana"),
                                 int readTimeoutMs = 5000);
    ~KeychainSecureStore() override;

    std::optional<QString> read(const QString& name) override;
    void write(const QString& name, const QString& value) override;
    void remove(const QString& name) override;

    // False once the keychain failed or timed out; values then live in memory only.
    bool isReachable() const;
    // Waits until the writes and removals sent so far have reached the keychain; false when they
    // have not within timeoutMs. Also run when the application quits, so a fresh sign-in is kept.
    bool waitForPendingJobs(int timeoutMs);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace korvana::platform
