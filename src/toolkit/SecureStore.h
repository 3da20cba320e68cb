#pragma once

#include <QString>

#include <optional>

namespace korvana::toolkit {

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
};

} // namespace korvana::toolkit
