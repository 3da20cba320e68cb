#pragma once

#include "platform/Result.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

#include <QHash>

#include <optional>

namespace korvana {

class AnimatedTextField;
struct BackOrderItem;

namespace toolkit {
class Button;
class Label;
} // namespace toolkit

// The pre-order request for a product on back-order: a card over the dimmed product page with
// name, mobile number, wanted count, e-mail and description, sent with "backorderForm". No
// sign-in is needed.
class BackOrderVC : public toolkit::ViewController, public toolkit::TextField::Delegate {
    Q_OBJECT
public:
    explicit BackOrderVC(QWidget* parent = nullptr);

    QWidget* bgView = nullptr;
    toolkit::Label* titleLabel = nullptr;
    AnimatedTextField* nameTextField = nullptr;
    AnimatedTextField* mobileTextField = nullptr;
    AnimatedTextField* countTextField = nullptr;
    AnimatedTextField* mailTextField = nullptr;
    AnimatedTextField* descTextField = nullptr;
    toolkit::Button* closeButton = nullptr;
    toolkit::Button* acceptButton = nullptr;
    std::optional<quint64> id;

    void setupViews();
    void closeButtonTapped();
    void acceptButtonTapped();
    void handleBackorderAnswer(Result<BackOrderItem> answer);

    bool textFieldShouldBeginEditing(toolkit::TextField* field) override;
    bool textFieldShouldReturn(toolkit::TextField* field) override;
    bool shouldChangeCharacters(toolkit::TextField* field, int position, int length,
                                const QString& replacement) override;

protected:
    void viewDidLoad() override;

private:
    // Each input's text before the edit being judged: while the field asks, it already shows
    // the edit, so the rule is applied to the text kept here.
    QHash<const toolkit::TextField*, QString> m_accepted;
};

} // namespace korvana
