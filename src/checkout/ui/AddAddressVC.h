#pragma once

#include "checkout/AddressForm.h"
#include "records/home/IndexItem.h"
#include "toolkit/TableView.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

#include <QPointer>
#include <QStringList>

#include <optional>

namespace korvana {

struct EditAddressItem;
template <class T> class Result;
namespace toolkit {
class Button;
class DropDown;
} // namespace toolkit

// The address form: one row per address field of the chosen kind in the store settings, then a
// picture row. "text" fields are typed; every other field is picked from a drop-down (the states
// for the two state fields). Saving checks the fields in order and sends them as one JSON text.
class AddAddressVC : public toolkit::ViewController,
                     public toolkit::TableViewDataSource,
                     public toolkit::TableViewDelegate,
                     public toolkit::TextField::Delegate {
    Q_OBJECT
public:
    // `selected`: the saved address being edited, by field id and in its order; none for a new
    // address.
    AddAddressVC(bool isEdit, bool isBilling,
                 const std::optional<QList<address::SavedValue>>& selected,
                 QWidget* parent = nullptr);

    toolkit::Button* acceptButton = nullptr;
    toolkit::TableView* tableView = nullptr;
    QStringList selectedItems;
    QList<IndexItemAddressFieldsItem> items;
    bool isEdit = false;
    bool isBilling = false;
    // The saved coordinates, sent back as they were loaded.
    QString lat;
    QString lng;
    // The open drop-down list, while one is open.
    QPointer<toolkit::DropDown> dropDown;

    void save();
    bool showOptions(toolkit::TextField* field);

    int numberOfRows(toolkit::TableView*, int section) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*,
                                       const toolkit::IndexPath& path) override;

    bool textFieldShouldBeginEditing(toolkit::TextField* field) override;
    bool shouldChangeCharacters(toolkit::TextField* field, int position, int length,
                                const QString& replacement) override;
    bool textFieldShouldReturn(toolkit::TextField* field) override;

protected:
    void viewDidLoad() override;

private:
    void setupViews();
    void acceptButtonTapped();
    void handleSaveAnswer(const Result<EditAddressItem>& answer);
};

} // namespace korvana
