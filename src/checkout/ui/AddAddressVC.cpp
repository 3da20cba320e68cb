/*
 * Builds a form from the address fields in the store settings and keeps the user's answers in a
 * list that runs parallel to them. A row number is the link between the two: it is put on each
 * text field as a tag, and the editing callbacks read it back to find the entry to change. Cells
 * are only a view of that list, so saving reads the list and not the widgets. A save passes
 * validation first, then goes to the service, and the form leaves the navigation stack only on a
 * positive answer.
 */
#include "checkout/ui/AddAddressVC.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "checkout/ui/AddAddressTVCell.h"
#include "checkout/ui/AddAddressTVMapCell.h"
#include "client/Service.h"
#include "records/checkout/EditAddressItem.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationController.h"
#include "toolkit/View.h"
#include "ui/AddressDropdownCell.h"
#include "ui/AlertController.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/GlobalLoading.h"
#include "ui/rows/HomeScreen.h"

namespace korvana {

namespace {

const QString kFieldCell = QStringLiteral("AddAddressTVCell");
const QString kMapCell = QStringLiteral("AddAddressTVMapCell");

void alert(const QString& message) {
    AlertController::shared().show(message, localizedText(QStringLiteral("confirm")));
}

QList<IndexItemAddressFieldsItem> fieldsOfKind(bool billing) {
    // Without store settings the form has no fields; it still shows and saves the coordinates.
    if (!appSetting() || !appSetting()->addressFields)
        return {};
    return billing ? appSetting()->addressFields->billing : appSetting()->addressFields->shipping;
}

} // namespace

AddAddressVC::AddAddressVC(bool edit, bool billing,
                           const std::optional<QList<address::SavedValue>>& selected,
                           QWidget* parent)
    : toolkit::ViewController(parent)
    , isEdit(edit)
    , isBilling(billing) {
    acceptButton = new toolkit::Button(this);
    acceptButton->setBackgroundColor(appGreenColor());
    acceptButton->setTitleColor(Qt::white);
    acceptButton->setFont(Fonts::bold(14));
    acceptButton->setTitle(localizedText(QStringLiteral("savedata")));

    tableView = new toolkit::TableView(this);
    tableView->setContentInset(QMarginsF(0, 0, 0, 8));
    tableView->setBackgroundColor(Qt::white);
    tableView->setSeparatorsVisible(false);
    tableView->setBounces(false);
    tableView->registerCell<AddAddressTVCell>(kFieldCell);
    tableView->registerCell<AddAddressTVMapCell>(kMapCell);

    // The fields must be in place before the prefill, which works from them and yields the
    // starting values and coordinates. After this, entry n of `selectedItems` belongs to entry n
    // of `items`; rows, tags and validation all depend on the two lists keeping the same order.
    items = fieldsOfKind(isBilling);
    const address::Prefill start = address::prefill(items, selected, isBilling);
    selectedItems = start.values;
    lat = start.lat;
    lng = start.lng;
}

void AddAddressVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void AddAddressVC::setupViews() {
    setTitle(localizedText(isEdit ? QStringLiteral("editaddress") : QStringLiteral("addaddress")));
    QPointer<AddAddressVC> self(this);
    acceptButton->onTap([self] {
        if (self)
            self->acceptButtonTapped();
    });
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    // The button keeps a 45-point strip at the bottom and the table gets the rest: at a height of
    // 600 the table ends at 555, where the button begins. The lower bound of 0 keeps the table's
    // height from going negative in a view shorter than 45.
    toolkit::Layout::onLayout(this, [this] {
        acceptButton->setGeometry(0, height() - 45, width(), 45);
        tableView->setGeometry(0, 0, width(), std::max(0, height() - 45));
    });
}

// The extra row is the picture, so its index equals `items.size()`. With no fields it is row 0 and
// the only one, and `heightForRow` and `cellForRow` use the same comparison to recognise it.
int AddAddressVC::numberOfRows(toolkit::TableView*, int) {
    return int(items.size()) + 1;
}

qreal AddAddressVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    return path.row < items.size() ? 55 : 0.4 * HomeScreen::width();
}

toolkit::TableViewCell* AddAddressVC::cellForRow(toolkit::TableView* table,
                                                 const toolkit::IndexPath& path) {
    if (path.row >= items.size())
        return table->dequeueReusableCell(kMapCell, path);
    // A dequeued cell may have served another row, so item, text and tag are all set again here.
    // The text comes from `selectedItems`, which is how an entry survives its row being scrolled
    // away.
    auto* cell = static_cast<AddAddressTVCell*>(table->dequeueReusableCell(kFieldCell, path));
    cell->setItem(items[path.row]);
    cell->textField->setText(selectedItems.value(path.row));
    toolkit::setTag(cell->textField, path.row);
    cell->textField->setDelegate(this);
    return cell;
}

bool AddAddressVC::textFieldShouldBeginEditing(toolkit::TextField* field) {
    return showOptions(field);
}

// Decides whether a tapped field may open for typing. A typed field gets true and nothing else
// happens; for the others a drop-down is shown and false keeps the keyboard editing from starting.
// A tag outside the list also gives false.
bool AddAddressVC::showOptions(toolkit::TextField* field) {
    const int row = toolkit::tag(field);
    if (row < 0 || row >= items.size())
        return false;
    const IndexItemAddressFieldsItem& item = items[row];
    if (address::isTyped(item))
        return true;
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // Deletion is deferred to the event loop, so the old list is still valid while this call goes
    // on. `dropDown` is pointed at the new list right after.
    if (dropDown)
        dropDown->deleteLater();
    dropDown = new toolkit::DropDown(this);
    dropDown->setAnchorView(field);
    dropDown->setDirection(toolkit::DropDown::Direction::Any);
    dropDown->setCellFactory([](QWidget* parent) { return new AddressDropdownCell(parent); });
    dropDown->setDataSource(address::optionsFor(item, states()));
    QPointer<AddAddressVC> self(this);
    QPointer<toolkit::TextField> target(field);
    // The choice is stored by row first, so it counts even if the field is gone. The field's text
    // is changed only while its tag is still this row, since a reused cell may by now show a
    // different one.
    dropDown->setSelectionAction([self, target, row](int, const QString& text) {
        if (!self || row >= self->selectedItems.size())
            return;
        self->selectedItems[row] = text;
        if (target && toolkit::tag(target) == row)
            target->setText(text);
    });
    dropDown->show();
    return false;
}

// Stores the text on every accepted edit, so a save needs no end of editing to see the latest
// value. A refused edit returns false and leaves the stored entry as it was.
bool AddAddressVC::shouldChangeCharacters(toolkit::TextField* field, int position, int length,
                                          const QString& replacement) {
    const int row = toolkit::tag(field);
    if (row < 0 || row >= selectedItems.size())
        return false;
    // The field has taken the edit when it asks: its text is the proposed one.
    Q_UNUSED(position);
    Q_UNUSED(length);
    Q_UNUSED(replacement);
    const QString proposed = field->text();
    if (!address::acceptsTyped(proposed))
        return false;
    selectedItems[row] = proposed;
    return true;
}

bool AddAddressVC::textFieldShouldReturn(toolkit::TextField* field) {
    field->resignFirstResponder();
    return true;
}

void AddAddressVC::acceptButtonTapped() {
    save();
}

// Validation gives a message for input that can't be sent, and nothing is shown as loading or
// requested in that case. Otherwise the texts are turned into the request before the overlay
// appears, and the answer ends in `handleSaveAnswer`.
void AddAddressVC::save() {
    if (const std::optional<QString> message = address::validate(items, selectedItems, states())) {
        alert(*message);
        return;
    }
    const QString fields = address::fieldsText(items, selectedItems, states(), isBilling, lat, lng);
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<AddAddressVC> self(this);
    const auto guard = toolkit::ActionGuard::hold(acceptButton);
    // The form may be destroyed before the answer arrives. The overlay is shared by the whole
    // application, so it has to be hidden here as well when no form is left to do it; the guard on
    // the button is released on both paths.
    Service::shared().editAddress(fields, isBilling, [self, guard](Result<EditAddressItem> answer) {
        if (self)
            self->handleSaveAnswer(answer);
        else
            GlobalLoading::shared().hide();
        guard.release();
    });
}

// Failures are told apart in two steps: no usable answer shows the API error text, an answer with
// a false status shows the general one. Both keep the form open with its entries, so the user can
// try again.
void AddAddressVC::handleSaveAnswer(const Result<EditAddressItem>& answer) {
    GlobalLoading::shared().hide();
    if (!answer.ok()) {
        alert(apiErrorText());
        return;
    }
    if (!answer.value().status) {
        alert(localizedText(QStringLiteral("error")));
        return;
    }
    if (toolkit::NavigationController* stack = navigationController())
        stack->popViewController(true);
}

} // namespace korvana
