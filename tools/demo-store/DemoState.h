#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <map>
#include <set>
#include <vector>

namespace demo {

// The demo store's state for the run, shared by the subsystems' actions. Keys named "user" are a
// user key (the signed-in identity, else the install's "googleID"; see DemoStore::userKey).
struct DemoState {
    // Sign-in: tokens handed out, to the identity they sign in.
    std::map<QString, QString> tokens;
    // Store setting: sign-in by password (false) or by a text-message code (true).
    bool codeMode = false;
    // Sign-in accounts by identity (an e-mail address or a mobile number).
    struct Account {
        QString password;
        QString name;
        QString username;
        QString email;
        quint64 id = 0;
        bool phoneConfirmed = true;
    };
    std::map<QString, Account> accounts;
    // Tokens handed out with a code that is not verified yet, to their identity.
    std::map<QString, QString> pendingTokens;
    quint64 nextAccountId = 801;

    // Cart lines per user: product or variation id -> quantity, in the order added.
    std::map<QString, std::vector<std::pair<quint64, qint64>>> carts;

    // Wishlist per user: product ids.
    std::map<QString, std::set<quint64>> wishlists;

    // Recently viewed products per user, newest first.
    std::map<QString, std::vector<quint64>> lastViewed;

    // Saved addresses per user: "billing" and "shipping" field lists.
    std::map<QString, QJsonObject> addresses;

    // Orders per user, newest first, as the order history shows them.
    std::map<QString, QJsonArray> orders;
    quint64 nextOrderId = 5001;

    // The shipping method id of each user's last payment page, as the app sent it.
    std::map<QString, QString> shippingMethods;

    // Wallet credit per user, and whether the wallet pays part of the next order.
    std::map<QString, qint64> credit;
    std::map<QString, bool> walletInUse;

    // Every charge made (orders paid and wallet top-ups), so a run can be checked for doubles.
    QJsonArray charges;
};

} // namespace demo
