#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

namespace korvana::platform {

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

// The application's store: one JSON file in the user's configuration folder, read and written
// through QSettings. JSON keeps texts, integers, doubles, booleans, lists and maps as what they
// were (QSettings' own INI files read every number back as a text); other value types are
// written in their text form. A file that cannot be read starts an empty store.
class FileUserDefaults : public UserDefaults {
public:
    // The store of this user and application.
    FileUserDefaults();
    // A store kept in the given file (tests).
    explicit FileUserDefaults(const QString& filePath);
    ~FileUserDefaults() override;

    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    bool contains(const QString& key) const override;
    void synchronize() override;

    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace korvana::platform
