#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace korvana {

struct IndexItem;
struct CartItem;
struct ProductItemDataDescription;
struct SingleCommentItem;
struct BackOrderItem;
struct ConfirmShippingItem;
struct EditAddressItem;
struct PaymentMethodItem;
struct GoPaymentItem;
struct ApplyWalletItem;
struct AddToWishlistItem;
struct LoginItem;
struct RegisterVCItem;
struct ForgetPassItem;
struct VerifyItem;
struct ProductItem;
struct LayeredCategoryItem;
struct ParentCategoryItem;
struct SubCategoryItem;
struct SubCategoryParent;
struct VendorStoreItem;
struct WhishlistItem;
struct AnnouncementItemParent;
struct LastViewItem;
struct AboutItem;
struct ProfileVCItem;
struct OrderHistoryItem;
struct WalletChargeItem;
// The raw answer of the actions whose records the later screens bring; each such method moves to
// its own record as that screen's records are written.
struct JsonAnswer;

// Sent as "master_vendor_id"; no code changes it.
inline constexpr qint64 masterVendorId = 0;

// The store server's base address, scheme and host without a trailing slash. Starts from the
// build setting at every start and lives in memory only.
QString baseURL();

template <class T> using Completion = std::function<void(Result<T>)>;

// The store client: one method per server action. Each builds the action's form with the
// common values read at that moment, installs a fresh retrier, posts the form and decodes the
// answer whatever its HTTP status. The completion runs exactly once, on the main thread, never
// inside the call. Service keeps nothing between requests and interprets nothing of an answer.
//
// The actions that need a signed-in user send nothing when no token is stored and deliver
// Failure::Kind::NoToken. A base address from which no address forms gives BadAddress.
class Service {
public:
    static Service& shared();

    // Turns an "http://" base address into "https://"; any other address stays as it is.
    static void switchToHttps();
    // Points every later request at another server (tests, the demo store).
    static void setBaseURLForTesting(const QString& url);

    void forgetPass(const QString& identity, Completion<ForgetPassItem> completion);
    void verify(const QString& code, const QString& userToken, const QString& userName,
                Completion<VerifyItem> completion);
    void index(Completion<IndexItem> completion);
    // The interface texts of a language, by position.
    void languageTexts(const QString& language, Completion<QStringList> completion);
    void wishlist(Completion<WhishlistItem> completion);
    void retrieveCart(Completion<CartItem> completion);
    void removeFromCart(quint64 id, Completion<CartItem> completion);
    // cartLines: the cart as a JSON object already written as text; addressKind 1 is billing.
    void confirmShipping(const QString& cartLines, qint64 addressKind,
                         Completion<ConfirmShippingItem> completion);
    void announcements(qint64 page, Completion<AnnouncementItemParent> completion);
    void parentCategoryArchive(quint64 id, Completion<ParentCategoryItem> completion);
    // fields: the address form as a JSON object already written as text.
    void editAddress(const QString& fields, bool billing, Completion<EditAddressItem> completion);
    void lastViewed(Completion<LastViewItem> completion);
    void vendorStore(quint64 vendorId, const QString& sort, qint64 page, bool onlyAvailable,
                     Completion<VendorStoreItem> completion);
    // The answer body is a JSON array.
    void getContent(quint64 productId, Completion<QList<ProductItemDataDescription>> completion);
    void setPassword(const QString& key, const QString& userToken,
                     Completion<VerifyItem> completion);
    void about(Completion<AboutItem> completion);
    void single(quint64 productId, Completion<ProductItem> completion);
    void removeFromWishlist(quint64 productId, Completion<AddToWishlistItem> completion);
    void addToWishlist(quint64 productId, Completion<AddToWishlistItem> completion);
    void addToCart(quint64 productId, qint64 quantity, std::optional<quint64> variationId,
                   Completion<CartItem> completion);
    void search(const QString& query, Completion<SubCategoryItem> completion);
    void layeredCategories(Completion<LayeredCategoryItem> completion);
    void subCategoryArchive(quint64 id, qint64 page, bool onlyAvailable, const QString& sort,
                            Completion<SubCategoryParent> completion);
    void singleComment(quint64 productId, qint64 page, Completion<SingleCommentItem> completion);
    // The server's "Register"; `register` itself is a reserved word in C++.
    void registerUser(const QString& identity, const QString& password, const QString& name,
                      const QString& state, Completion<RegisterVCItem> completion);
    void doLogin(const QString& identity, const QString& password,
                 Completion<LoginItem> completion);
    void getProfile(Completion<ProfileVCItem> completion);
    void orderHistory(Completion<OrderHistoryItem> completion);
    void paymentMethod(const QString& shippingMethodId, Completion<PaymentMethodItem> completion);
    // The delivery day and hour go out only when both are given.
    void goPayment(const QString& paymentMethod, const QString& orderNote,
                   std::optional<qint64> deliveryDay, const std::optional<QString>& deliveryTime,
                   Completion<GoPaymentItem> completion);
    void backorderForm(quint64 productId, const QString& name, const QString& phone,
                       const QString& quantity, const std::optional<QString>& email,
                       const std::optional<QString>& description,
                       Completion<BackOrderItem> completion);
    // The two coupon actions deliver the answer body as text, whatever it holds.
    void applyCoupon(const QString& couponCode, Completion<QString> completion);
    void removeCoupon(Completion<QString> completion);
    void walletCharge(qint64 amount, const QString& paymentMethod,
                      Completion<WalletChargeItem> completion);
    void spyWallet(Completion<ApplyWalletItem> completion);
    void applyWallet(Completion<ApplyWalletItem> completion);

    // The per-request set-up: no stored answer is ever used, and a new retrier with an empty
    // count replaces the one installed before.
    static void prepareSession();

private:
    Service() = default;
};

} // namespace korvana
