/*
 * Keeps small settings behind one process-wide access point: standard() hands out the installed
 * store if there is one, else a file store built on first use. The file store forwards its calls
 * to a QSettings object whose custom format, readJson and writeJson, turns the whole key map into
 * one JSON object and back. The in-memory store answers the same calls from a plain map.
 */
#include "platform/UserDefaults.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSettings>

namespace korvana::platform {

namespace {

// Not owned: setStandard() only keeps the pointer, so an installed store has to be replaced or
// reset with nullptr before it is destroyed.
UserDefaults* g_installed = nullptr;

bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
    // The file is small; anything that is not one JSON object leaves the store empty rather than
    // half read.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(device.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    // QJsonValue::toVariant gives a JSON integer back as qint64, a fraction as double, a text as
    // QString, true/false as bool: the types that were written.
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), it.value().toVariant());
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) {
        QJsonValue value = QJsonValue::fromVariant(it.value());
        // Types without a JSON form (bytes, dates) keep their text form instead of turning null.
        if (value.isNull() && it.value().isValid() && it.value().canConvert<QString>())
            value = it.value().toString();
        // Keys stay flat: "window/width" becomes one member of that name, not an object inside
        // another, and readJson relies on the same shape.
        object.insert(it.key(), value);
    }
    return device.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat() {
    // Registered once per process and kept, because every registerFormat call takes another of
    // QSettings' limited custom format slots.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

} // namespace

UserDefaults& UserDefaults::standard() {
    if (g_installed)
        return *g_installed;
    static FileUserDefaults real;
    return real;
}

void UserDefaults::setStandard(UserDefaults* defaults) {
    g_installed = defaults;
}

std::optional<QString> UserDefaults::string(const QString& key) const {
    const QVariant stored = value(key);
    // The type is checked first because toString() would also convert a stored number, turning 5
    // into "5".
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    return stored.toString();
}

QVariant MemoryUserDefaults::value(const QString& key) const {
    return m_values.value(key);
}

void MemoryUserDefaults::setValue(const QString& key, const QVariant& value) {
    m_values.insert(key, value);
}

void MemoryUserDefaults::remove(const QString& key) {
    m_values.remove(key);
}

bool MemoryUserDefaults::contains(const QString& key) const {
    return m_values.contains(key);
}

FileUserDefaults::FileUserDefaults()
    : m_settings(std::make_unique<QSettings>(jsonFormat(), QSettings::UserScope,
                                             QStringLiteral("Korvana"),
                                             QStringLiteral("Korvana"))) {}

FileUserDefaults::FileUserDefaults(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, jsonFormat())) {}

// Defined here, where QSettings is a complete type, as the unique_ptr needs in order to delete it.
FileUserDefaults::~FileUserDefaults() = default;

QVariant FileUserDefaults::value(const QString& key) const {
    return m_settings->value(key);
}

void FileUserDefaults::setValue(const QString& key, const QVariant& value) {
    m_settings->setValue(key, value);
}

void FileUserDefaults::remove(const QString& key) {
    // QSettings also removes the keys below this one: removing "a" takes "a/b" with it.
    m_settings->remove(key);
}

bool FileUserDefaults::contains(const QString& key) const {
    return m_settings->contains(key);
}

void FileUserDefaults::synchronize() {
    // Besides writing, this picks up changes that another process made to the file.
    m_settings->sync();
}

QString FileUserDefaults::fileName() const {
    return m_settings->fileName();
}

} // namespace korvana::platform
