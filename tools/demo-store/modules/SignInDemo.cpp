/*
 * Answers the demo store's sign-in requests, by password or by a code that is written to stderr.
 * Accounts, pending tokens and valid tokens live in the shared DemoState. A password sign-in puts
 * a new token straight into tokens, while sendCode parks one in pendingTokens until verify moves
 * it over. installSignInDemo creates the two starting accounts and reads the code mode before it
 * registers the handlers, which consult that mode on each request.
 */
#include "DemoModules.h"
#include "DemoStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace demo {

namespace {

// The demo accounts: an e-mail account for password sign-in and a mobile account for code
// sign-in, whose number is not confirmed until its first code is verified.
const QString kDemoEmail = QStringLiteral("demo@example.com");
const QString kDemoMobile = QStringLiteral("09120000000");
// Every code the demo store "sends"; it shows only in the store's own log.
const QString kDemoCode = QStringLiteral("12345");

// Persian is the fallback for every language but "en". The literals are decoded as UTF-8, so this
// source has to be saved in that encoding.
QString lang(const DemoRequest& r, const char* fa, const char* en) {
    return r.lang == QLatin1String("en") ? QString::fromUtf8(en) : QString::fromUtf8(fa);
}

// A refusal as the sign-in answers carry it: no "data" beside the error, which the sign-in
// records would otherwise have to read as an account.
QByteArray refuse(const QString& message, std::optional<int> errorCode = {}) {
    QJsonObject error{{QStringLiteral("message"), message}};
    if (errorCode)
        error.insert(QStringLiteral("errorCode"), *errorCode);
    return DemoStore::json(
        QJsonObject{{QStringLiteral("status"), false}, {QStringLiteral("error"), error}});
}

// A random UUID in its 36-character form, so tokens do not repeat in practice and can serve as map
// keys.
QString newToken() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QJsonObject userJson(const DemoState::Account& a, const QString& token) {
    return {{QStringLiteral("id"), qint64(a.id)},
            {QStringLiteral("username"), a.username},
            {QStringLiteral("email"), a.email},
            {QStringLiteral("userToken"), token}};
}

// "Sends" a code: a pending token for the identity, valid once the code is verified.
QByteArray sendCode(DemoStore& s, const QString& identity) {
    const DemoState::Account& account = s.state().accounts.at(identity);
    const QString token = newToken();
    s.state().pendingTokens[token] = identity;
    std::fprintf(stderr, "demo store: verification code %s sent to %s\n",
                 kDemoCode.toUtf8().constData(), identity.toUtf8().constData());
    return DemoStore::ok(QJsonObject{{QStringLiteral("user"), userJson(account, token)}});
}

// Issues a token that is valid at once, so callers must have finished their checks. The user
// object differs from the one sendCode returns: id is taken out and name is added.
QByteArray signedIn(DemoStore& s, const DemoRequest& r, const QString& identity) {
    const DemoState::Account& a = s.state().accounts.at(identity);
    const QString token = newToken();
    s.state().tokens[token] = identity;
    adoptGuestCart(s, r.field("googleID"), identity);
    QJsonObject user = userJson(a, token);
    user.remove(QStringLiteral("id"));
    user.insert(QStringLiteral("name"), a.name);
    return DemoStore::ok(QJsonObject{{QStringLiteral("user"), user}});
}

} // namespace

void installSignInDemo(DemoStore& store) {
    DemoState& state = store.state();
    // KORVANA_DEMO_CODE_MODE=1 makes the store sign in by text-message code.
    const char* mode = std::getenv("KORVANA_DEMO_CODE_MODE");
    // Only the first character counts: unset, empty or starting with 0 leaves code mode off, and
    // anything else turns it on.
    state.codeMode = mode && *mode && *mode != '0';
    // The values fill the account in member order: password, name, username, email, id and
    // phoneConfirmed.
    state.accounts[kDemoEmail] = {QStringLiteral("demo1234"),
                                  QStringLiteral("Demo Shopper"),
                                  kDemoEmail,
                                  kDemoEmail,
                                  state.nextAccountId++,
                                  true};
    // With no password and an unconfirmed number, this account cannot use doLogin until verify has
    // confirmed it.
    state.accounts[kDemoMobile] = {QString(), QStringLiteral("Demo Mobile"), kDemoMobile,
                                   QString(), state.nextAccountId++,         false};

    store.on(QStringLiteral("doLogin"), [](DemoStore& s, const DemoRequest& r) {
        const QString identity = r.field("email");
        auto it = s.state().accounts.find(identity);
        if (it == s.state().accounts.end())
            return refuse(lang(r, "حسابی با این مشخصات نیست", "No such account"));
        // Checked before the mode and the password, so an unconfirmed account gets -60 whatever
        // password it sends.
        if (!it->second.phoneConfirmed)
            return refuse(lang(r, "شماره همراه تایید نشده است", "Mobile number not confirmed"),
                          -60);
        // Code mode carries the app's placeholder password: the code decides instead.
        if (s.state().codeMode)
            return DemoStore::json(QJsonObject{{QStringLiteral("status"), true}});
        // The empty test matters for accounts without a password, such as the demo mobile one:
        // comparing alone would let an empty password match.
        if (it->second.password.isEmpty() || it->second.password != r.field("password"))
            return refuse(lang(r, "رمز عبور اشتباه است", "Wrong password"));
        return signedIn(s, r, identity);
    });

    store.on(QStringLiteral("forgetPass"), [](DemoStore& s, const DemoRequest& r) {
        const QString identity = r.field("email");
        if (!s.state().accounts.count(identity))
            return refuse(lang(r, "حسابی با این مشخصات نیست", "No such account"));
        return sendCode(s, identity);
    });

    store.on(QStringLiteral("verify"), [](DemoStore& s, const DemoRequest& r) {
        auto& pending = s.state().pendingTokens;
        // A wrong code leaves the pending entry in place, so the same token can be tried again.
        auto it = pending.find(r.field("userToken"));
        if (it == pending.end() || r.field("code") != kDemoCode)
            return refuse(lang(r, "کد تایید اشتباه است", "Wrong verification code"));
        // The identity is copied because erase below destroys the entry it comes from.
        const QString identity = it->second;
        // The token the client already holds becomes the valid one, which is why the answer need
        // not return any. Erasing the pending entry makes it single-use: a second verify with the
        // same token is refused.
        s.state().tokens[it->first] = identity;
        adoptGuestCart(s, r.field("googleID"), identity);
        s.state().accounts[identity].phoneConfirmed = true;
        pending.erase(it);
        return DemoStore::json(QJsonObject{{QStringLiteral("status"), true}});
    });

    // The old password is not asked for, so a user who forgot it can come here after forgetPass
    // and verify. An empty key is refused because doLogin never accepts an empty password.
    store.on(QStringLiteral("setPassword"), [](DemoStore& s, const DemoRequest& r) {
        const QString identity = s.signedInUser(r);
        if (identity.isEmpty() || r.field("key").isEmpty())
            return refuse(lang(r, "تغییر رمز ممکن نشد", "Password not changed"));
        s.state().accounts[identity].password = r.field("key");
        return DemoStore::json(QJsonObject{{QStringLiteral("status"), true}});
    });

    store.on(QStringLiteral("Register"), [](DemoStore& s, const DemoRequest& r) {
        const QString identity = r.field("email");
        if (identity.isEmpty())
            return refuse(lang(r, "مشخصات را وارد کنید", "Enter your details"));
        if (s.state().accounts.count(identity))
            return refuse(lang(r, "این حساب پیش‌تر ثبت شده است",
                               "This account already exists"));
        // An identity without an @ counts as a mobile number: its email stays empty and it starts
        // unconfirmed. One with an @ is used as the email and starts confirmed.
        const bool mobile = !identity.contains(QLatin1Char('@'));
        DemoState::Account account{
            r.field("password"),           r.field("name"),           identity,
            mobile ? QString() : identity, s.state().nextAccountId++, !mobile};
        s.state().accounts[identity] = account;
        // In code mode e-mail accounts take this path too, although they are already confirmed.
        if (s.state().codeMode || mobile) {
            QByteArray sent = sendCode(s, identity);
            // The finished answer is parsed again to add the verify flag. The objects read from it
            // are copies, so data has to be put back into body before sending.
            QJsonObject body = QJsonDocument::fromJson(sent).object();
            QJsonObject data = body.value(QLatin1String("data")).toObject();
            data.insert(QStringLiteral("verify"), true);
            body.insert(QStringLiteral("data"), data);
            return DemoStore::json(body);
        }
        return signedIn(s, r, identity);
    });

    // Makes every token handed out so far invalid, so the next signed-in request answers -12.
    store.on(QStringLiteral("demoExpireTokens"), [](DemoStore& s, const DemoRequest&) {
        // Pending tokens are left alone, so a code that is still waiting can be verified
        // afterwards and gives a valid token again.
        s.state().tokens.clear();
        return DemoStore::json(QJsonObject{{QStringLiteral("status"), true}});
    });
}

} // namespace demo
