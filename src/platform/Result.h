#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace korvana {

// Why a request or a decode did not give its value. Screens only tell failures from successes;
// the kind and the text are for tests and for the developer's debugger, never shown as is.
struct Failure {
    enum class Kind {
        Transfer,   // no usable HTTP answer (refused, dropped, timed out, cut short)
        Decoding,   // an answer arrived but is not the record we expect
        NoToken,    // the action needs a signed-in user and no token is stored
        BadAddress, // no valid address could be formed
    };
    Kind kind = Kind::Transfer;
    QString message;            // for decoding failures: "data.home[3].type: missing"
    int networkError = 0;       // QNetworkReply::NetworkError of a transfer failure
    bool reachedServer = false; // a response head arrived before the failure

    static Failure transfer(QString m, int code = 0, bool reached = false) {
        return {Kind::Transfer, std::move(m), code, reached};
    }
    static Failure decoding(QString m) { return {Kind::Decoding, std::move(m), 0, true}; }
};

// A value or the failure that stood in its way.
template <class T> class Result {
public:
    Result(T value)
        : m_v(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure)
        : m_v(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(m_v); }
    T& value() & { return std::get<0>(m_v); }
    T&& value() && { return std::get<0>(std::move(m_v)); }
    const T* operator->() const { return &std::get<0>(m_v); }
    const Failure& failure() const { return std::get<1>(m_v); }

private:
    std::variant<T, Failure> m_v;
};

} // namespace korvana
