/*
 * Wraps each layout of the tree in HoldPages, so it reads no page; until SetGames names a model,
 * nothing is held.
 */
#include "window_history/games_tree.h"

#include "window_history/games_model.h"

namespace tolvan::window {

GamesTree::GamesTree(QWidget* parent) : QTreeView(parent) {}

void GamesTree::SetGames(GamesModel* model) {
    games_ = model;
    setModel(model);
}

void GamesTree::doItemsLayout() {
    if (games_ != nullptr) games_->HoldPages(true);
    QTreeView::doItemsLayout();
    if (games_ != nullptr) games_->HoldPages(false);
}

}  // namespace tolvan::window
