#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace korvana::toolkit {

// The phone's key/value store of small settings. The running application uses QSettings; tests
// install an in-memory store. Values keep their type: string() answers only for a stored text.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    static UserDefaults& standard();
    // Installs a store for the whole process (tests); nullptr goes back to the QSettings store.
    static void setStandard(UserDefaults* defaults);

    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
    virtual bool contains(const QString& key) const = 0;
    // Writes pending changes to storage now.
    virtual void synchronize() = 0;

    // The stored text, or nothing when the key is absent or holds another type.
    std::optional<QString> string(const QString& key) const;
};

// Keeps everything in memory (tests).
class MemoryUserDefaults : public UserDefaults {
public:
    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    bool contains(const QString& key) const override;
    void synchronize() override { ++syncCount; }
    int syncCount = 0;

private:
    QVariantMap m_values;
};

} // namespace korvana::toolkit
