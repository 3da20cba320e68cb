#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace demo {

// The pictures of the demo store, drawn once at start: slides (one animated), banners, products,
// categories and logos. Keyed by file name ("slide-2.gif").
class Pictures {
public:
    explicit Pictures(const QString& fontFile);
    // The file's bytes and its content type, or an empty array when there is no such picture.
    QByteArray file(const QString& name, QString* contentType) const;

private:
    QHash<QString, QByteArray> m_files;
};

} // namespace demo
