#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QUrl>

#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace korvana::test {

// A tiny picture server on 127.0.0.1 for the image tests: serves registered bodies by path,
// counts the requests of each path, and can hold a path's answers until released (a slow
// server). Unknown paths get 404.
class ImageTestServer {
public:
    ImageTestServer() {
        m_server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            ++m_hits[req.path];
            m_cv.wait(lock, [&] { return m_stopping || !m_held.count(req.path); });
            const auto it = m_bodies.find(req.path);
            if (it == m_bodies.end()) {
                res.status = 404;
                res.set_content("missing", "text/plain");
                return;
            }
            res.set_content(it->second.first, it->second.second);
        });
        // One request per connection: the shared loader outlives each server, and an idle
        // kept-alive connection would hold the server's shutdown for its whole timeout.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() before the accept loop has started would be lost and the join would hang.
        while (!m_server.is_running())
            std::this_thread::yield();
    }

    ~ImageTestServer() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_cv.notify_all();
        m_server.stop();
        m_thread.join();
    }

    void serve(const QString& path, const QByteArray& body, const char* type = "image/png") {
        std::lock_guard lock(m_mutex);
        m_bodies[path.toStdString()] = {body.toStdString(), type};
    }
    void hold(const QString& path) {
        std::lock_guard lock(m_mutex);
        m_held.insert(path.toStdString());
    }
    void release(const QString& path) {
        {
            std::lock_guard lock(m_mutex);
            m_held.erase(path.toStdString());
        }
        m_cv.notify_all();
    }
    int hits(const QString& path) {
        std::lock_guard lock(m_mutex);
        const auto it = m_hits.find(path.toStdString());
        return it == m_hits.end() ? 0 : it->second;
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stopping = false;
    std::map<std::string, std::pair<std::string, std::string>> m_bodies;
    std::map<std::string, int> m_hits;
    std::set<std::string> m_held;
};

// PNG bytes of a picture of one colour.
inline QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QByteArray pngBytes(QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return pngBytes(image);
}

// A looping 1x1 GIF of two frames, red then blue, 100 ms each, written out by hand.
inline QByteArray twoFrameGif() {
    // clang-format off
    static const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, // screen, 2 colours
        0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,                                     // red, blue
        0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', // loop forever
        0x03, 0x01, 0x00, 0x00, 0x00,
        0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00,                         // 100 ms
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,             // frame 1
        0x02, 0x02, 0x44, 0x01, 0x00,                                           // clear, 0, end
        0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00,
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,             // frame 2
        0x02, 0x02, 0x4C, 0x01, 0x00,                                           // clear, 1, end
        0x3B,
    };
    // clang-format on
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

} // namespace korvana::test
