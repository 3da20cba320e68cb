/*
 * Shows the pre-order card, holds each field to its rules while the user types, and sends the
 * request. The constructor creates the widgets and viewDidLoad() wires them through setupViews().
 * Each edit goes through shouldChangeCharacters(), which asks BackOrderRules about the text it
 * would give. A tap on the accept button checks the whole form, posts it through Service and hands
 * the answer to handleBackorderAnswer(), which closes the card only after a success has been
 * confirmed. The product id must be set from outside before sending.
 */
#include "details/ui/BackOrderVC.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "details/BackOrderRules.h"
#include "records/details/BackOrderItem.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/View.h"
#include "ui/AlertController.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/GlobalLoading.h"
#include "ui/Images.h"

namespace korvana {

namespace {

// Builds one input of the card. The tag is the BackOrderRules::Field value by which
// shouldChangeCharacters() later picks the rule, so it must match the field: a tag outside that
// enum lets any text in.
AnimatedTextField* input(QWidget* parent, const char* placeholderKey,
                         toolkit::TextField::KeyboardType keyboard, int tag) {
    auto* field = new AnimatedTextField(parent);
    field->setPlaceholder(localizedText(QString::fromLatin1(placeholderKey)));
    field->setKeyboardType(keyboard);
    field->setTextAlignment(leadingTextAlignment(field));
    toolkit::setTag(field, tag);
    return field;
}

} // namespace

BackOrderVC::BackOrderVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    using Keyboard = toolkit::TextField::KeyboardType;
    bgView = new QWidget(this);
    // A plain QWidget paints its palette's window colour only with this switched on; without it
    // the white set below would not show.
    bgView->setAutoFillBackground(true);
    QPalette p = bgView->palette();
    p.setColor(QPalette::Window, Qt::white);
    bgView->setPalette(p);
    toolkit::Layout::setRoundedClip(bgView, 5);

    titleLabel = new toolkit::Label(localizedText(QStringLiteral("backorder")), bgView);
    titleLabel->setTextAlignment(toolkit::TextAlignment::Center);
    titleLabel->setFont(Fonts::bold(13));
    titleLabel->setTextColor(appGrayColor());

    nameTextField = input(bgView, "nameandfamily", Keyboard::Default, BackOrderRules::Name);
    mobileTextField =
        input(bgView, "mobile", Keyboard::AsciiCapableNumberPad, BackOrderRules::Mobile);
    countTextField =
        input(bgView, "wantedcount", Keyboard::AsciiCapableNumberPad, BackOrderRules::Count);
    mailTextField = input(bgView, "email", Keyboard::EmailAddress, BackOrderRules::Mail);
    descTextField = input(bgView, "description", Keyboard::Default, BackOrderRules::Description);

    closeButton = new toolkit::Button(bgView);
    closeButton->setImage(Images::named(QStringLiteral("close")), toolkit::Button::State::Normal,
                          true);
    closeButton->setTintColor(appGrayColor());
    closeButton->setContentEdgeInsets(QMargins(5, 5, 5, 5));
    closeButton->setAccessibleName(localizedText(QStringLiteral("back")));

    acceptButton = new toolkit::Button(localizedText(QStringLiteral("sendrequest")), bgView);
    acceptButton->setBackgroundColor(appGreenColor());
    acceptButton->setTitleColor(Qt::white);
    acceptButton->setFont(Fonts::bold(14));
}

void BackOrderVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

// Meant to run once per screen, from viewDidLoad(): a second call would connect textChanged again
// for each field.
void BackOrderVC::setupViews() {
    QColor dim = appGrayColor();
    // Only the backdrop is made translucent, through its own colour; the card is a child with an
    // opaque white fill.
    dim.setAlphaF(0.35f);
    setBackgroundColor(dim);
    closeButton->onTap([this] { closeButtonTapped(); });
    acceptButton->onTap([this] { acceptButtonTapped(); });
    AnimatedTextField* fields[] = {nameTextField, mobileTextField, countTextField, mailTextField,
                                   descTextField};
    for (AnimatedTextField* field : fields) {
        field->setDelegate(this);
        // textChanged fires only on a change, so the starting text is stored by hand. Afterwards
        // the connection keeps the entry in step with the field, including text set from code.
        m_accepted.insert(field, field->text());
        connect(field, &QLineEdit::textChanged, this,
                [this, field](const QString& text) { m_accepted.insert(field, text); });
    }
    toolkit::Layout::onLayout(this, [this] {
        // The card keeps 15 free on each side: a width of 375 gives a card 345 wide at x 15. The
        // qMax guards against a negative width while the screen is still tiny.
        const int cardW = qMax(0, width() - 30);
        bgView->setGeometry((width() - cardW) / 2, (height() - 350) / 2, cardW, 350);
        titleLabel->setGeometry(0, 8, cardW, 25);
        closeButton->setGeometry(cardW - 5 - 35, 5, 35, 35);
        // Starts below the title, at 41. With a step of 53 the five inputs land at 41, 94, 147,
        // 200 and 253; the last ends at 298, leaving 17 above the button at 315. Another input
        // would need a taller card, and the 350 is written out in both setGeometry calls.
        int top = 8 + 25 + 8;
        AnimatedTextField* inputs[] = {nameTextField, mobileTextField, countTextField,
                                       mailTextField, descTextField};
        for (AnimatedTextField* field : inputs) {
            field->setGeometry(8, top, qMax(0, cardW - 16), 45);
            top += 45 + 8;
        }
        acceptButton->setGeometry(0, 350 - 35, cardW, 35);
    });
}

void BackOrderVC::closeButtonTapped() {
    dismiss(true);
}

// Reads the fields once into a form, so the values that are checked are the ones sent. Only the
// first failing input gets a message per tap; e-mail and description are not checked here, as both
// may be empty.
void BackOrderVC::acceptButtonTapped() {
    const BackOrderRules::Form form{nameTextField->text(), mobileTextField->text(),
                                    countTextField->text(), mailTextField->text(),
                                    descTextField->text()};
    switch (BackOrderRules::check(form)) {
    case BackOrderRules::Check::Name:
        nameTextField->setErrorMessage(localizedText(QStringLiteral("enternameandfamily")));
        return;
    case BackOrderRules::Check::Mobile:
        mobileTextField->setErrorMessage(localizedText(QStringLiteral("entermobile")));
        return;
    case BackOrderRules::Check::Count:
        countTextField->setErrorMessage(localizedText(QStringLiteral("entercount")));
        return;
    case BackOrderRules::Check::Ok:
        break;
    }
    // The product page always sets the id; without one there is nothing to ask for.
    if (!id)
        return;
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    // The card may be destroyed before the answer comes, so the completion holds a QPointer, which
    // turns null then, and not a bare this.
    QPointer<BackOrderVC> self(this);
    // Captured by the completion so that the hold on the button lasts until the answer. It is
    // released after the handler, and outside the test of self, so the release does not depend on
    // the card still existing.
    const auto guard = toolkit::ActionGuard::hold(acceptButton);
    Service::shared().backorderForm(*id, form.name, form.mobile, form.count,
                                    BackOrderRules::optionalText(form.mail),
                                    BackOrderRules::optionalText(form.description),
                                    [self, guard](Result<BackOrderItem> answer) {
                                        if (self)
                                            self->handleBackorderAnswer(std::move(answer));
                                        guard.release();
                                    });
}

void BackOrderVC::handleBackorderAnswer(Result<BackOrderItem> answer) {
    // Ends the indicator that acceptButtonTapped() started. It comes before the branches so that
    // each early return below leaves it hidden.
    GlobalLoading::shared().hide();
    const QString confirm = localizedText(QStringLiteral("confirm"));
    if (!answer) {
        AlertController::shared().show(apiErrorText(), confirm);
        return;
    }
    // The request itself went through, but the server reports no success. The card stays open with
    // its texts, as it does after a failed request, so the user can try again.
    if (!answer.value().status) {
        AlertController::shared().show(localizedText(QStringLiteral("error")), confirm);
        return;
    }
    // The alert outlives this call, and the card may be gone by the time the user confirms, hence
    // a second guarded pointer.
    QPointer<BackOrderVC> self(this);
    AlertController::shared().show(localizedText(QStringLiteral("requestsucceed")), confirm,
                                   [self] {
                                       if (self)
                                           self->dismiss(true);
                                   });
}

// Clears the message left by a refused send as soon as the user returns to the field. Fields
// without a floating label have no such message and are passed over.
bool BackOrderVC::textFieldShouldBeginEditing(toolkit::TextField* field) {
    if (auto* floating = qobject_cast<toolkit::FloatingLabelTextField*>(field))
        floating->setErrorMessage(QString());
    return true;
}

// Return only ends the editing; it neither moves to the next input nor sends the form.
bool BackOrderVC::textFieldShouldReturn(toolkit::TextField* field) {
    field->resignFirstResponder();
    return true;
}

// Judges the whole resulting text, not the inserted part alone. With "09" stored in the mobile
// field, inserting "1" at position 2 gives "091", which passes; inserting it at 0 gives "109",
// which is refused.
bool BackOrderVC::shouldChangeCharacters(toolkit::TextField* field, int position, int length,
                                         const QString& replacement) {
    return BackOrderRules::accepts(
        toolkit::tag(field),
        BackOrderRules::changed(m_accepted.value(field), position, length, replacement));
}

} // namespace korvana
