/*
 * Puts a hidden centre picture on the board and hands the board's new `ThemeSelection` the images
 * of the board, background, panels and homes; it runs after those are built, since the pointers
 * are read once, here.
 */
#include "scenes/game/game_theme.h"

#include "game/menu/ThemeSelection.h"
#include "scenes/kit/kit.h"

namespace scenes {

using namespace platform;

void add_game_theme(Engine& e, LocalGameScene& s) {
    if (!s.board || !s.canvas) return;
    // Under the pawns and the goal's star: just above the squares.
    GameObject& centre = kit::image(e, *s.board, "boardCenter", "board_center", {0, 0, 0}, {300, 300});
    // `squares` is the board's first child, index 0, so the picture moves from the end of the list
    // to index 1.
    if (s.squares) centre.set_sibling_index(s.squares->sibling_index() + 1);
    centre.set_active(false);

    auto& ts = s.board->add<ThemeSelection>();
    ts.board = s.board->get<Image>();
    ts.bg = s.canvas->get<Image>();
    ts.boardCenter = centre.get<Image>();
    // Seats count 0 red, 1 green, 2 yellow, 3 blue; a seat without a panel gives null.
    auto panel = [&](int seat) { return s.panels[static_cast<std::size_t>(seat)] ? s.panels[static_cast<std::size_t>(seat)]->get<Image>() : nullptr; };
    auto home = [&](int seat) { return s.homes[static_cast<std::size_t>(seat)] ? s.homes[static_cast<std::size_t>(seat)]->get<Image>() : nullptr; };
    ts.redpanel = panel(0), ts.greenpanel = panel(1), ts.yellowpane = panel(2), ts.bluepanel = panel(3);
    ts.redhome = home(0), ts.greenhome = home(1), ts.yellowhome = home(2), ts.bluehome = home(3);
}

}  // namespace scenes
