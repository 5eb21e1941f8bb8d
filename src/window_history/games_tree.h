#pragma once

// The tree of the games list. It reads the next page of games only as it is scrolled to its
// end: a plain tree view reads one more at every laying out of its rows as well, so each
// reload would read two.

#include <QTreeView>

namespace tolvan::window {

class GamesModel;

class GamesTree final : public QTreeView {
    Q_OBJECT

  public:
    explicit GamesTree(QWidget* parent = nullptr);

    void SetGames(GamesModel* model);
    void doItemsLayout() override;

  private:
    GamesModel* games_ = nullptr;
};

}  // namespace tolvan::window
