/*
 * An arrow only shifts the content through scroll(); update() then pulls it back into range and
 * sets which rows and arrows are shown.
 */
#include "scenes/menu/views/friend_rows_window.h"

#include <algorithm>
#include <utility>

namespace scenes {

using namespace platform;

namespace {

// The content's anchor is not a row.
bool is_row(const GameObject& child) { return child.name() != "empty_gm" && !child.destroyed(); }

}  // namespace

void FriendRowsWindow::scroll(int rows) {
    if (GameObject* c = content.get()) c->set_local_position(0, c->local_position().y + kStep * static_cast<float>(rows));
}

void FriendRowsWindow::update() {
    GameObject* c = content.get();
    if (!c) return;
    int rows = 0;
    // Rows hidden by an earlier pass still count, otherwise the range would shrink as rows leave
    // the window.
    for (auto& child : c->children())
        if (is_row(*child)) ++rows;
    // Six rows give 70 + 250 * 2 = 570; with four or fewer this equals kTop, so both arrows hide.
    const float lowest = kTop + kStep * static_cast<float>(std::max(0, rows - kVisible));
    const float y = std::clamp(c->local_position().y, kTop, lowest);
    if (y != c->local_position().y) c->set_local_position(0, y);
    for (auto [arrow, usable] : {std::pair{up.get(), y > kTop}, std::pair{down.get(), y < lowest}})
        if (arrow && arrow->active_self() != usable) arrow->set_active(usable);
    const float scale = c->local_scale().y;
    for (auto& child : c->children()) {
        if (!is_row(*child)) continue;
        // Row places are scaled by the content before the test; shown ones lie between 330 and
        // -670.
        const float at = y + scale * child->local_position().y;
        const bool inside = at <= kTop + 260 && at >= kTop + 260 - kStep * kVisible;
        if (child->active_self() != inside) child->set_active(inside);
    }
}

}  // namespace scenes
