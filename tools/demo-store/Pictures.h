#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <mutex>

namespace demo {

// The pictures of the demo store, drawn once at start: slides (one animated), banners, products,
// categories and logos. Keyed by file name ("slide-2.gif").
class Pictures {
public:
    explicit Pictures(const QString& fontFile);
    // The file's bytes and its content type, or an empty array when there is no such picture.
    // Besides the pictures drawn at start, any "<kind>-<number>.png" (a product, vendor banner,
    // avatar, gateway icon, announcement...) is drawn at its first request and kept.
    QByteArray file(const QString& name, QString* contentType) const;

private:
    QByteArray drawn(const QString& name) const;

    mutable QHash<QString, QByteArray> m_files;
    mutable std::mutex m_mutex; // the server's worker threads ask for pictures
};

} // namespace demo
