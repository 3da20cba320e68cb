#pragma once

#include "platform/Result.h"
#include "records/product/ProductItemDataDescription.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace korvana {

namespace toolkit {
class MediaPlayer;
}

// A product's introduction: its blocks of text, pictures, audio and video, one table section
// each, loaded with "getContent". Audio and video play in a full-window player.
class ProductDescVC : public toolkit::ViewController,
                      public toolkit::TableViewDataSource,
                      public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit ProductDescVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    QList<ProductItemDataDescription> items;
    std::optional<quint64> id;

    void setupViews();
    void loadContent();
    // The tapped button's tag is the section, and so the index into items, of its block.
    void playButtonTapped(QWidget* sender);
    void handleContentAnswer(Result<QList<ProductItemDataDescription>> answer);

    // The player presented last, while it is there.
    QPointer<toolkit::MediaPlayer> player;

    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*,
                                       const toolkit::IndexPath& path) override;

protected:
    void viewDidLoad() override;

private Q_SLOTS:
};

} // namespace korvana
