#pragma once

// cpp-httplib offers no way to leave a request unanswered or to frame an answer its own way, so
// these find the server's end of a connection among the process's own descriptors (by the
// server's and the client's ports) and act on the socket directly.

#include <QByteArray>

#include <arpa/inet.h>
#include <cstdlib>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace demo::connections {

inline int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Calls f with the descriptor of each connection of the server on serverPort to clientPort; a
// client port of -1 finds every connection of the server.
template <class F> void forEach(int serverPort, int clientPort, F&& f) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0')
            continue;
        struct stat st {};
        if (fstat(int(fd), &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        sockaddr_storage local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        if (getsockname(int(fd), reinterpret_cast<sockaddr*>(&local), &localLen) != 0 ||
            getpeername(int(fd), reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0)
            continue;
        if (portOf(local) == serverPort && (clientPort < 0 || portOf(peer) == clientPort)) {
            f(int(fd));
            if (clientPort >= 0)
                break;
        }
    }
    closedir(dir);
}

// Shuts the connection: the client sees it close after whatever was written to it.
inline void shut(int serverPort, int clientPort) {
    forEach(serverPort, clientPort, [](int fd) { ::shutdown(fd, SHUT_RDWR); });
}

// Writes bytes straight to the connection, then shuts it.
inline void writeAndShut(int serverPort, int clientPort, const QByteArray& bytes) {
    forEach(serverPort, clientPort, [&](int fd) {
        qsizetype at = 0;
        while (at < bytes.size()) {
            const ssize_t n =
                ::send(fd, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            at += n;
        }
        ::shutdown(fd, SHUT_RDWR);
    });
}

} // namespace demo::connections
