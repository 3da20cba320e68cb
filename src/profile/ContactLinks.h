#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace korvana {

// The addresses of the about-us card's contact buttons, built only from texts that are what they
// claim to be, so a text from the server can add no header to a mail and no path or parameter to
// a link.
class ContactLinks {
public:
    // "tel:" with the number, when it is digits with at most one leading "+".
    static std::optional<QUrl> phone(const QString& number);
    // The messaging app's address of the channel and its web page, when the name is 5 to 32
    // letters, digits or underscores.
    struct Channel {
        QUrl app;
        QUrl web;
    };
    static std::optional<Channel> telegram(const QString& channel);
    // A "mailto:" address with the recipient and subject percent-encoded; nothing when the
    // recipient is no plain e-mail address.
    static std::optional<QUrl> mail(const QString& recipient, const QString& subject);
};

} // namespace korvana
