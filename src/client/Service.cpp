/*
 * Turns each call of the store client into one form post and hands the decoded answer, or a
 * failure, to the caller's completion. A Service method fills a Request field by field and passes
 * it to post(), mostly through sendRecord(). post() stops at a missing token; otherwise it renews
 * the retrier, takes the retry mode from the action table and picks, by the size of the answer,
 * the thread that decodes it. The base address, the settings and the request manager are shared by
 * all calls.
 */
#include "client/Service.h"

#include "base/Setting.h"
#include "client/NetworkRetrier.h"
#include "client/ServerAction.h"
#include "platform/FormEncoder.h"
#include "platform/RequestManager.h"
#include "records/JsonReader.h"
#include "records/catalogue/LayeredCategoryItem.h"
#include "records/catalogue/ParentCategoryItem.h"
#include "records/catalogue/SubCategoryItem.h"
#include "records/catalogue/VendorStoreItem.h"
#include "records/checkout/ApplyWalletItem.h"
#include "records/checkout/CartItem.h"
#include "records/checkout/ConfirmShippingItem.h"
#include "records/checkout/EditAddressItem.h"
#include "records/checkout/GoPaymentItem.h"
#include "records/checkout/PaymentMethodItem.h"
#include "records/details/BackOrderItem.h"
#include "records/details/SingleCommentItem.h"
#include "records/home/IndexItem.h"
#include "records/product/ProductItem.h"
#include "records/product/ProductItemDataDescription.h"
#include "records/profile/AboutItem.h"
#include "records/profile/AddToWishlistItem.h"
#include "records/profile/AnnouncementItemParent.h"
#include "records/profile/LastViewItem.h"
#include "records/profile/OrderHistoryItem.h"
#include "records/profile/ProfileVCItem.h"
#include "records/profile/WalletChargeItem.h"
#include "records/profile/WhishlistItem.h"
#include "records/signin/ForgetPassItem.h"
#include "records/signin/LoginItem.h"
#include "records/signin/RegisterVCItem.h"
#include "records/signin/VerifyItem.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QThreadPool>
#include <QUrl>

#include <memory>

namespace korvana {

namespace {

using platform::Form;
using platform::HttpResponse;
using platform::RequestManager;

// Holds the one copy of the base address, set from KORVANA_BASE_URL on first use. It is handed out
// by reference because switchToHttps() and setBaseURLForTesting() change it in place.
QString& baseAddress() {
    static QString address = QStringLiteral(KORVANA_BASE_URL);
    return address;
}

// Builds one action's form in the order its fields go out. The common values are read at the
// moment their field is added.
class Request {
public:
    explicit Request(const QString& action)
        : m_action(action) {
        text("action", action);
    }

    Request& text(const char* name, const QString& value) {
        m_form.setText(QString::fromLatin1(name), value);
        return *this;
    }
    Request& number(const char* name, qint64 value) {
        m_form.setInt(QString::fromLatin1(name), value);
        return *this;
    }
    Request& id(const char* name, quint64 value) {
        m_form.setUInt(QString::fromLatin1(name), value);
        return *this;
    }
    Request& flag(const char* name, bool value) {
        m_form.setBool(QString::fromLatin1(name), value);
        return *this;
    }
    Request& googleID() { return text("googleID", Setting::shared().userKey()); }
    // Read when the field is added, so a request carries the language that was current while it
    // was being built, even if the setting changes before the answer comes.
    Request& language() { return text("kva_lang", currentLanguage()); }
    Request& masterVendor() { return number("master_vendor_id", masterVendorId); }
    // The stored token, else the empty text; the field goes out either way.
    Request& storedToken() {
        return text("userToken", Setting::shared().token().value_or(QString()));
    }
    // The stored token, which must be there: without one nothing is sent.
    Request& requiredToken() {
        if (const std::optional<QString> token = Setting::shared().token())
            return text("userToken", *token);
        // The chain carries on and the remaining fields are still added; post() reads this flag
        // and stops before anything goes out.
        m_missingToken = true;
        return *this;
    }

    const QString& action() const { return m_action; }
    const Form& form() const { return m_form; }
    bool missingToken() const { return m_missingToken; }

private:
    // Kept beside the form because post() needs the plain name twice: to look up the retry mode
    // and to word the failure for a missing token.
    QString m_action;
    Form m_form;
    // Once set it is not cleared, so a Request built without a token cannot be sent later; a new
    // one has to be built.
    bool m_missingToken = false;
};

template <class T> void deliverLater(Completion<T> completion, Failure failure) {
    // Callers rely on the completion never running inside their call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [completion = std::move(completion), failure = std::move(failure)] {
            // A caller may pass an empty completion; the failure is then dropped.
            if (completion)
                completion(failure);
        },
        Qt::QueuedConnection);
}

// Answers too large for the reader's shared parser are decoded on a worker thread: parsing a
// document of many megabytes and building its records takes tens of milliseconds, during which
// the window would answer no input. The completion still runs on the main thread, from its event
// loop. Nearly every answer is far smaller and is decoded at once where it arrives.
template <class T>
void decodeAside(HttpResponse response, std::function<Result<T>(const HttpResponse&)> decode,
                 Completion<T> completion) {
    // The lambda is mutable because it empties the response and moves the completion and the
    // result onwards. It owns all three captures, so nothing here refers back to the caller's
    // stack, which may be gone by the time the worker starts.
    QThreadPool::globalInstance()->start([response = std::move(response),
                                          decode = std::move(decode),
                                          completion = std::move(completion)]() mutable {
        Result<T> result = decode(response);
        // Its bytes go here, not on the main thread.
        response = HttpResponse();
        // The application object lives on the main thread, so a queued call on it is what brings
        // the result back from the worker.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [completion = std::move(completion), result = std::move(result)]() mutable {
                // Not tested for emptiness here: post() drops an answer that has no completion
                // before it gets this far.
                completion(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

// The one way out for every request. The decoder gets the whole response and runs where the answer
// arrives when the body is small, but on a pool thread when it is large, so a decoder passed in
// here must not depend on running on the main thread.
template <class T>
void post(const Request& request, const QString& address,
          std::function<Result<T>(const HttpResponse&)> decode, Completion<T> completion) {
    // Tested before prepareSession(), so a call without a token leaves the manager's cache and its
    // installed retrier as they were.
    if (request.missingToken()) {
        deliverLater(std::move(completion),
                     Failure{Failure::Kind::NoToken,
                             QStringLiteral("no stored token for ") + request.action(), 0, false});
        return;
    }
    Service::prepareSession();
    platform::RequestOptions options;
    // An action that is not in the table counts as state-changing. For goPayment this is true, so
    // a failure after the request went out is not retried; for search it is false, so any failure
    // before a response may be retried, up to the retrier's limit of four.
    options.changesState = retryMode(request.action()) == RetryMode::ChangesState;
    RequestManager::shared().post(
        QUrl(address), request.form(), options,
        [decode = std::move(decode),
         completion = std::move(completion)](Result<HttpResponse> result) {
            // Without a completion the answer is dropped before the work of decoding it; the
            // request itself has still been sent.
            if (!completion)
                return;
            // A failure is passed on undecoded. A body of exactly largestSharedAnswer bytes is
            // still decoded here, and one byte more sends it to the pool. This lambda is not
            // mutable, so its captures are const and decodeAside() receives copies of the decoder
            // and the completion.
            if (!result)
                completion(result.failure());
            else if (result.value().body.size() > json::largestSharedAnswer)
                decodeAside<T>(std::move(result.value()), decode, completion);
            else
                completion(decode(result.value()));
        });
}

// Put together anew for each request, so a switch to https applies from the next post on, while a
// request already handed to the manager keeps the address it was given.
QString apiAddress() {
    return baseURL() + QStringLiteral("/korvanaApi");
}

// Fits decodeAnswer(), which takes only the body, to the decoder signature post() expects. The
// content type plays no part for records, unlike in plainText().
template <class T> Result<T> decodeBody(const HttpResponse& response) {
    return decodeAnswer<T>(response.body);
}

// Any body is the answer, as text: in the charset the server names, else UTF-8.
Result<QString> plainText(const HttpResponse& response) {
    // Lower-casing lets the search below find the parameter however the server spells it. The
    // charset name is lowered with it, which does no harm because QStringDecoder matches names
    // without regard to case.
    const QByteArray type = response.contentType.toLower();
    const qsizetype at = type.indexOf("charset=");
    if (at >= 0) {
        // Skips the 8 characters of "charset=". With the type text/html; Charset="ISO-8859-1"; x=1
        // this leaves "iso-8859-1"; x=1, the cut at the semicolon leaves the quoted name, and
        // removing the quotes leaves iso-8859-1.
        QByteArray charset = type.mid(at + 8);
        const qsizetype end = charset.indexOf(';');
        if (end >= 0)
            charset.truncate(end);
        // Has to come before the quote test: a space between the closing quote and the semicolon
        // would otherwise hide that quote and leave both in the name.
        charset = charset.trimmed();
        // The size test is for a lone quote, which both starts and ends the text: it would give a
        // length of -1, which mid() takes to mean everything up to the end.
        if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
            charset = charset.mid(1, charset.size() - 2);
        QStringDecoder decoder(charset.constData());
        // An unknown or empty charset name gives an invalid decoder, and the body is then read as
        // UTF-8 below.
        if (decoder.isValid())
            return QString(decoder.decode(response.body));
    }
    // Bytes that are not valid UTF-8 become replacement characters instead of an error, so this
    // function yields text for any body, an empty one included.
    return QString::fromUtf8(response.body);
}

// Posts to the store's action address and decodes the answer into the action's record.
template <class T> void sendRecord(const Request& request, Completion<T> completion) {
    post<T>(request, apiAddress(), &decodeBody<T>, std::move(completion));
}

} // namespace

QString baseURL() {
    return baseAddress();
}

Service& Service::shared() {
    static Service service;
    return service;
}

void Service::switchToHttps() {
    // Only the scheme changes: replacing every "http" in the text would also rewrite a host
    // that happens to contain those letters.
    QString& address = baseAddress();
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        address = QStringLiteral("https://") + address.mid(7);
}

// The text is stored as given, and paths that begin with a slash are appended to it directly, so
// it should come without a trailing slash; with one, the action address would contain
// "//korvanaApi".
void Service::setBaseURLForTesting(const QString& url) {
    baseAddress() = url;
}

// post() runs this before each request it sends. The new retrier starts with an empty table, so
// retries granted under the earlier one do not count against the limit of four in this one.
void Service::prepareSession() {
    RequestManager& manager = RequestManager::shared();
    manager.clearCache();
    manager.setRetrier(std::make_shared<NetworkRetrier>());
}

void Service::forgetPass(const QString& identity, Completion<ForgetPassItem> completion) {
    Request r(QStringLiteral("forgetPass"));
    r.text("email", identity).googleID().language();
    sendRecord(r, std::move(completion));
}

// The token comes from the caller, not from the settings, so this request never fails for want of
// a stored token. setPassword() works the same way.
void Service::verify(const QString& code, const QString& userToken, const QString& userName,
                     Completion<VerifyItem> completion) {
    Request r(QStringLiteral("verify"));
    r.text("userToken", userToken)
        .text("code", code)
        .text("username", userName)
        .googleID()
        .language();
    sendRecord(r, std::move(completion));
}

// Goes out with or without a stored token, since storedToken() does not mark the request as
// missing one.
void Service::index(Completion<IndexItem> completion) {
    Request r(QStringLiteral("index"));
    r.text("currentVersion", QStringLiteral("1.0"))
        .storedToken()
        .googleID()
        .masterVendor()
        .language();
    post<IndexItem>(r, apiAddress(), &decodeBody<IndexItem>, std::move(completion));
}

// Sends the language passed in, not the current one, so texts can be fetched for a language before
// it is switched to.
void Service::languageTexts(const QString& language, Completion<QStringList> completion) {
    Request r(QStringLiteral("korvanaApiText"));
    r.text("kva_lang", language);
    // The texts live beside the API, not under it.
    post<QStringList>(
        r, baseURL() + QStringLiteral("/KWMLApi/Language/get"),
        [](const HttpResponse& response) { return decodeTextList(response.body); },
        std::move(completion));
}

// With no stored token nothing is posted and the completion gets a NoToken failure from the event
// loop. The same holds for every method here that calls requiredToken().
void Service::wishlist(Completion<WhishlistItem> completion) {
    Request r(QStringLiteral("Wishlist"));
    r.requiredToken().language();
    sendRecord(r, std::move(completion));
}

// Sends no token at all: the user key from the settings is the only thing in the form that tells
// one cart from another.
void Service::retrieveCart(Completion<CartItem> completion) {
    Request r(QStringLiteral("retrive_cart"));
    r.googleID().language();
    sendRecord(r, std::move(completion));
}

void Service::removeFromCart(quint64 id, Completion<CartItem> completion) {
    Request r(QStringLiteral("removeFromCart"));
    r.id("id", id).storedToken().googleID().language();
    sendRecord(r, std::move(completion));
}

void Service::confirmShipping(const QString& cartLines, qint64 addressKind,
                              Completion<ConfirmShippingItem> completion) {
    Request r(QStringLiteral("ConfirmShipping"));
    // Only the value 1 selects billing; any other number, 0 and 2 among them, is sent as shipping.
    r.text("product_count", cartLines)
        .text("addressType",
              addressKind == 1 ? QStringLiteral("billing") : QStringLiteral("shipping"))
        .requiredToken()
        .googleID()
        .language();
    sendRecord(r, std::move(completion));
}

void Service::announcements(qint64 page, Completion<AnnouncementItemParent> completion) {
    Request r(QStringLiteral("Announcements"));
    r.number("page", page).language();
    sendRecord(r, std::move(completion));
}

// Shares the action "archive" with subCategoryArchive(). The level field, 2 here and 3 there,
// tells the two requests apart, and each caller's completion type decides which record the answer
// becomes.
void Service::parentCategoryArchive(quint64 id, Completion<ParentCategoryItem> completion) {
    Request r(QStringLiteral("archive"));
    r.text("level", QStringLiteral("2")).id("id", id).language();
    sendRecord(r, std::move(completion));
}

void Service::editAddress(const QString& fields, bool billing,
                          Completion<EditAddressItem> completion) {
    Request r(QStringLiteral("edit_address"));
    r.text("addressType", billing ? QStringLiteral("billing") : QStringLiteral("shipping"))
        .text("fields", fields)
        .requiredToken()
        .googleID()
        .language();
    // The choice goes out twice and both places must agree: billing gives addressType=billing with
    // billing_status=active, otherwise addressType=shipping with shipping_status=active. Only the
    // status field of the chosen kind is sent.
    r.text(billing ? "billing_status" : "shipping_status", QStringLiteral("active"));
    sendRecord(r, std::move(completion));
}

void Service::lastViewed(Completion<LastViewItem> completion) {
    Request r(QStringLiteral("lastViewed"));
    r.googleID().number("count", 40).language();
    sendRecord(r, std::move(completion));
}

// The "exist" field is added for false as well as for true, so the server is told the choice in
// either case.
void Service::vendorStore(quint64 vendorId, const QString& sort, qint64 page, bool onlyAvailable,
                          Completion<VendorStoreItem> completion) {
    Request r(QStringLiteral("vendorStore"));
    r.id("vendor_id", vendorId)
        .number("page", page)
        .flag("exist", onlyAvailable)
        .text("sort", sort)
        .language();
    sendRecord(r, std::move(completion));
}

// The completion's type fixes what the answer is decoded into, here a list of descriptions instead
// of a single record.
void Service::getContent(quint64 productId,
                         Completion<QList<ProductItemDataDescription>> completion) {
    Request r(QStringLiteral("getContent"));
    r.id("id", productId).language();
    sendRecord(r, std::move(completion));
}

void Service::setPassword(const QString& key, const QString& userToken,
                          Completion<VerifyItem> completion) {
    Request r(QStringLiteral("setPassword"));
    r.text("userToken", userToken).text("key", key).googleID().language();
    sendRecord(r, std::move(completion));
}

void Service::about(Completion<AboutItem> completion) {
    Request r(QStringLiteral("about"));
    r.storedToken().googleID().language();
    sendRecord(r, std::move(completion));
}

void Service::single(quint64 productId, Completion<ProductItem> completion) {
    Request r(QStringLiteral("single"));
    r.googleID().id("id", productId).storedToken().language();
    sendRecord(r, std::move(completion));
}

void Service::removeFromWishlist(quint64 productId, Completion<AddToWishlistItem> completion) {
    Request r(QStringLiteral("removeFromWishlist"));
    r.requiredToken().id("product_id", productId).language();
    sendRecord(r, std::move(completion));
}

void Service::addToWishlist(quint64 productId, Completion<AddToWishlistItem> completion) {
    Request r(QStringLiteral("addToWishlist"));
    r.requiredToken().id("product_id", productId).language();
    sendRecord(r, std::move(completion));
}

void Service::addToCart(quint64 productId, qint64 quantity, std::optional<quint64> variationId,
                        Completion<CartItem> completion) {
    Request r(QStringLiteral("add_to_cart"));
    r.id("product_id", productId)
        .number("quantity", quantity)
        .storedToken()
        .googleID()
        .masterVendor()
        .language();
    // The field is left out altogether when the caller gives no variation, which is not the same
    // as sending an id of 0.
    if (variationId)
        r.id("variation_id", *variationId);
    sendRecord(r, std::move(completion));
}

void Service::search(const QString& query, Completion<SubCategoryItem> completion) {
    Request r(QStringLiteral("search"));
    r.text("query", query).language();
    sendRecord(r, std::move(completion));
}

void Service::layeredCategories(Completion<LayeredCategoryItem> completion) {
    Request r(QStringLiteral("layeredCategories"));
    r.language();
    sendRecord(r, std::move(completion));
}

void Service::subCategoryArchive(quint64 id, qint64 page, bool onlyAvailable, const QString& sort,
                                 Completion<SubCategoryParent> completion) {
    Request r(QStringLiteral("archive"));
    r.text("level", QStringLiteral("3"))
        .id("id", id)
        .number("page", page)
        .flag("exist", onlyAvailable)
        .text("sort", sort)
        .language();
    sendRecord(r, std::move(completion));
}

void Service::singleComment(quint64 productId, qint64 page,
                            Completion<SingleCommentItem> completion) {
    Request r(QStringLiteral("singleComment"));
    r.id("id", productId).number("page", page).language();
    sendRecord(r, std::move(completion));
}

// The vendor number and the token are fixed values here, not read through masterVendor() and
// storedToken(), so a token still stored from an earlier sign-in is not sent with a new
// registration.
void Service::registerUser(const QString& identity, const QString& password, const QString& name,
                           const QString& state, Completion<RegisterVCItem> completion) {
    Request r(QStringLiteral("Register"));
    r.text("email", identity)
        .text("password", password)
        .googleID()
        .number("master_vendor_id", 0)
        .text("userToken", QString())
        .text("name", name)
        .text("state", state)
        .language();
    sendRecord(r, std::move(completion));
}

void Service::doLogin(const QString& identity, const QString& password,
                      Completion<LoginItem> completion) {
    Request r(QStringLiteral("doLogin"));
    r.text("email", identity).text("password", password).googleID().language();
    sendRecord(r, std::move(completion));
}

void Service::getProfile(Completion<ProfileVCItem> completion) {
    Request r(QStringLiteral("getProfile"));
    r.requiredToken().language();
    sendRecord(r, std::move(completion));
}

void Service::orderHistory(Completion<OrderHistoryItem> completion) {
    Request r(QStringLiteral("orderHistory"));
    r.requiredToken().language();
    sendRecord(r, std::move(completion));
}

void Service::paymentMethod(const QString& shippingMethodId,
                            Completion<PaymentMethodItem> completion) {
    Request r(QStringLiteral("paymentMethod"));
    r.text("shipping_method_id", shippingMethodId).requiredToken().googleID().language();
    sendRecord(r, std::move(completion));
}

void Service::goPayment(const QString& paymentMethod, const QString& orderNote,
                        std::optional<qint64> deliveryDay,
                        const std::optional<QString>& deliveryTime,
                        Completion<GoPaymentItem> completion) {
    Request r(QStringLiteral("goPayment"));
    r.text("paymentMethod", paymentMethod)
        .text("orderNote", orderNote)
        .requiredToken()
        .googleID()
        .masterVendor()
        .language();
    // The delivery day and time go out as a pair or not at all: a day without a time, or a time
    // without a day, is dropped and the payment request is sent without either.
    if (deliveryDay && deliveryTime) {
        r.text("dayTimestamp", QString::number(*deliveryDay)).text("first_second", *deliveryTime);
    }
    sendRecord(r, std::move(completion));
}

void Service::backorderForm(quint64 productId, const QString& name, const QString& phone,
                            const QString& quantity, const std::optional<QString>& email,
                            const std::optional<QString>& description,
                            Completion<BackOrderItem> completion) {
    Request r(QStringLiteral("backorderForm"));
    r.id("id", productId)
        .text("name", name)
        .text("phone", phone)
        .text("quantity", quantity)
        .storedToken()
        .googleID()
        .language();
    // The two optional fields are independent: each is added only when given, and a present but
    // empty text still counts as given.
    if (email)
        r.text("email", *email);
    if (description)
        r.text("description", *description);
    sendRecord(r, std::move(completion));
}

// The answer is handed over as text through plainText(), so the completion's success means only
// that an answer came, not that the coupon was accepted; the caller has to read the text.
// removeCoupon() behaves the same way.
void Service::applyCoupon(const QString& couponCode, Completion<QString> completion) {
    Request r(QStringLiteral("applyCoupon"));
    r.requiredToken().text("couponCode", couponCode).googleID().language();
    post<QString>(r, apiAddress(), &plainText, std::move(completion));
}

void Service::removeCoupon(Completion<QString> completion) {
    Request r(QStringLiteral("removeCoupon"));
    r.requiredToken().googleID().language();
    post<QString>(r, apiAddress(), &plainText, std::move(completion));
}

// Declared state-changing, so it is sent again only if the first try never reached the server;
// otherwise the caller gets the failure and decides what to do.
void Service::walletCharge(qint64 amount, const QString& paymentMethod,
                           Completion<WalletChargeItem> completion) {
    Request r(QStringLiteral("walletCharge"));
    r.text("paymentMethod", paymentMethod)
        .number("woo_wallet_balance_to_add", amount)
        .requiredToken()
        .googleID()
        .language();
    sendRecord(r, std::move(completion));
}

// The table declares this state-changing too, so despite its name it is not repeated once the
// request has gone out. It shares its form fields and its record type with applyWallet(), and only
// the action differs.
void Service::spyWallet(Completion<ApplyWalletItem> completion) {
    Request r(QStringLiteral("spyWallet"));
    r.requiredToken().googleID().language();
    sendRecord(r, std::move(completion));
}

void Service::applyWallet(Completion<ApplyWalletItem> completion) {
    Request r(QStringLiteral("applyWallet"));
    r.requiredToken().googleID().language();
    sendRecord(r, std::move(completion));
}

} // namespace korvana
