// Everything a player must reach in a game is drawn whole on the canvas at
// every window shape players use: the die (and its glow) at each of the four
// seats' places, the four panels, and the top bar's buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdl/renderer.h"
#include "platform/ui/ui.h"
#include "support/game_fixture.h"

using namespace platform;
using platform::sdl::CanvasView;
using platform::sdl::DrawItem;
using platform::sdl::Renderer;

namespace {

struct Shape {
    int w, h;
};

// Starts inside out, so the first point folded in with min and max becomes both corners at once.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
// Maps all four corners, not just two, so an item that is turned or mirrored still gets its true
// bounding box: after a quarter turn the item's top-left corner is no longer the box's.
Box pixels_of(const DrawItem& item) {
    Box r;
    for (Vec2 p : {item.to_pixels.apply(item.x0, item.y0), item.to_pixels.apply(item.x1, item.y0),
                   item.to_pixels.apply(item.x0, item.y1), item.to_pixels.apply(item.x1, item.y1)}) {
        r.x0 = std::min(r.x0, p.x), r.x1 = std::max(r.x1, p.x);
        r.y0 = std::min(r.y0, p.y), r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

class OnScreen : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, GetParam().w, GetParam().h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        renderer_ = std::make_unique<Renderer>(sdl_);
    }
    // Runs even when an assertion in SetUp stopped it early, hence the null checks. The renderer
    // goes first because it was built on sdl_, and sdl_ goes before the surface it draws into.
    void TearDown() override {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // Every drawn item whose sprite passes `pick` lies inside the canvas.
    int expect_inside(const platform::Engine& e, const std::string& what, bool (*pick)(const std::string&)) {
        const CanvasView v = CanvasView::fit(GetParam().w, GetParam().h);
        // Only collects the draw list; nothing is rendered, so the check is on where items would
        // land, not on pixels.
        const auto list = renderer_->collect(e, v);
        int found = 0;
        for (const DrawItem& item : list.items) {
            if (item.kind != DrawItem::Kind::image || !pick(item.sprite)) continue;
            ++found;
            const Box b = pixels_of(item);
            // One pixel of slack on each side takes up rounding. In a 1400x800 window the scale is
            // 800/2400, the canvas is 360 wide and starts at 520, so x may run from 519 to 881.
            EXPECT_GE(b.x0, v.left - 1) << what << ": " << item.sprite << " leaves the canvas on the left";
            EXPECT_GE(b.y0, v.top - 1) << what << ": " << item.sprite << " leaves the canvas at the top";
            EXPECT_LE(b.x1, v.left + v.canvas_w() + 1) << what << ": " << item.sprite << " leaves it on the right";
            EXPECT_LE(b.y1, v.top + v.canvas_h() + 1) << what << ": " << item.sprite << " leaves it at the bottom";
        }
        // The caller must check this count: with no matching item the loop passes without testing
        // anything.
        return found;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

bool is_die_or_glow(const std::string& s) { return s.rfind("dice_", 0) == 0 || s == "pawn_highlight"; }
bool is_panel_or_control(const std::string& s) {
    return s.rfind("panel_", 0) == 0 || s == "icon_back" || s == "icon_settings" || s == "button_green";
}

TEST_P(OnScreen, TheDiceAtEverySeatAndTheControlsAreWhole) {
    testsupport::LocalGame g("red:person green:person yellow:person blue:person", testsupport::results_game());
    // Seven is four panels plus the back, settings and green buttons.
    EXPECT_GE(expect_inside(g.engine, "the panels and the top bar", is_panel_or_control), 7);
    GameObject* die = g.engine.find("dice");
    ASSERT_NE(die, nullptr);
    die->get<Button>()->interactable = true;  // with its glow
    for (int seat = 1; seat <= 4; ++seat) {
        GameObject* anchor = g.engine.find("dice" + std::to_string(seat) + "position");
        ASSERT_NE(anchor, nullptr);
        die->set_local_position(anchor->local_position());
        // Exactly two items, the die's face and its glow; one alone means that the glow was not
        // drawn.
        EXPECT_EQ(expect_inside(g.engine, "the die at seat " + std::to_string(seat), is_die_or_glow), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, OnScreen,
                         ::testing::Values(Shape{540, 1200}, Shape{1080, 2400}, Shape{414, 921}, Shape{1400, 800}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
