// Whether the picture on screen is still the one the tree makes, the check
// the window runs instead of a new list each frame: every change a game makes
// to what is shown, fields written straight in included, is seen, as the
// list's signature sees it; a change nobody sees is not; and a tree changed
// back is the same picture again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/renderer.h"
#include "platform/ui/ui.h"

using namespace platform;
using platform::sdl::CanvasView;
using platform::sdl::DrawList;
using platform::sdl::Renderer;

namespace {

// A null parent makes a root object. The object is returned by reference so that a caller can
// chain add<>() on it or use it as the parent of the next one.
GameObject& place(Engine& e, const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject& o = e.create(name, parent);
    o.set_local_position(at.x, at.y);
    o.size = size;
    return o;
}

// A screen with one of each thing the walk draws: pictures, a button with a
// glow shown only while it takes taps, a label, a typing field, a drop-down,
// a hidden panel, and a backdrop for the letter-box bars.
void build(Engine& e) {
    // The children of this canvas are made in the order button, field, list, tile, panel. The
    // cases about raising an object over its siblings depend on that order.
    GameObject& canvas = place(e, "Canvas", nullptr, {0, 0}, {kCanvasWidth, kCanvasHeight});
    canvas.add<Image>().sprite = "bg_menu";
    canvas.draw_hints.set(DrawHint::backdrop);
    GameObject& button = place(e, "button", &canvas, {0, 600}, {600, 200});
    button.add<Image>().sprite = "btn_yellow";
    button.add<Button>();
    place(e, "glow", &button, {0, 0}, {660, 260}).add<Image>().color = {1, 1, 0.6f, 0.5f};
    // The chain above ends in the image's colour, so the glow object itself has to be looked up
    // again by name to set its hint.
    e.find_any("glow")->draw_hints.set(DrawHint::when_interactable);
    GameObject& label = place(e, "label", &button, {0, 0}, {560, 160});
    // Only the words are set here. The label's font, size, colour and boldness stay at the Text
    // defaults, and the undo steps in the case table write those defaults back: size 48, green
    // 0.1, font "latin", not bold.
    label.add<Text>().text = "Play";
    GameObject& field = place(e, "field", &canvas, {0, 200}, {700, 120});
    field.add<Image>().color = {1, 1, 1, 1};
    field.add<InputField>().text = "Guest";
    GameObject& list = place(e, "list", &canvas, {0, -100}, {700, 120});
    list.add<Image>().color = {1, 1, 1, 1};
    auto& dropdown = list.add<Dropdown>();
    dropdown.options = {"India", "USA"};
    GameObject& tile = place(e, "tile", &canvas, {-200, -600}, {300, 300});
    auto& image = tile.add<Image>();
    // The tile has a colour but no sprite, which is why undoing the sprite case clears the name.
    // Its fill amount stays at the default, which the fill case restores as 1.
    image.color = {0.2f, 0.4f, 0.9f, 1};
    image.fill = Image::Fill::radial;
    GameObject& panel = place(e, "panel", &canvas, {0, 0}, {800, 800});
    panel.add<Image>().color = {0, 0, 0, 1};
    // The panel is the last child but inactive, so it adds nothing to the list until a case shows
    // it. That leaves the tile as the last object drawn.
    panel.set_active(false);
}

// Gives each test a fresh engine with the scene above loaded, and a renderer that draws into
// memory, so no window is opened. The surface has the same 216 by 480 size as the view.
class StillShows : public ::testing::Test {
protected:
    StillShows()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 216, 480, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl_(SDL_CreateSoftwareRenderer(surface_)),
          renderer_(std::make_unique<Renderer>(sdl_)) {
        engine.register_scene(1, build);
        engine.load_scene_now(1);
    }
    // The order matters: the Renderer was built on sdl_, and sdl_ draws into surface_, so they go
    // in reverse. The reset has to be explicit because members are destroyed only after this body
    // has run, when sdl_ would already be gone.
    ~StillShows() override {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    // The lookup result is dereferenced at once, so the name must be that of an object in the
    // current scene.
    GameObject& operator[](const std::string& name) { return *engine.find_any(name); }

    Engine engine;
    const CanvasView view = CanvasView::above_banner(216, 480);
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
};

// Runs a table of edits to one living scene. Each row changes something, says whether the picture
// should count as different, and then undoes the change, so rows do not build on one another.
TEST_F(StillShows, EveryChangeToWhatIsShownIsSeenAndAChangeUndoneIsTheSamePicture) {
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        bool seen;
    };
    // These references are taken once and used by many rows. They stay good because no row
    // destroys an object or removes a component.
    Text& label = *(*this)["label"].get<Text>();
    Image& tile = *(*this)["tile"].get<Image>();
    Button& button = *(*this)["button"].get<Button>();
    // Four rows expect no difference. Keeping the button undimmed does nothing while it takes
    // taps, raising the tile leaves it last as before, the panel's colour is not drawn while it is
    // hidden, and raycast_target has no effect on drawing. By contrast, raising the field moves it
    // past the list and the tile, so that row is seen.
    const Case cases[] = {
        {"a picture's colour", [&] { tile.color.r = 0.9f; }, [&] { tile.color.r = 0.2f; }, true},
        {"a picture's sprite", [&] { tile.sprite = "dice_3"; }, [&] { tile.sprite.clear(); }, true},
        {"a picture's fill", [&] { tile.fill_amount = 0.5f; }, [&] { tile.fill_amount = 1; }, true},
        {"a picture hidden", [&] { tile.set_shown(false); }, [&] { tile.set_shown(true); }, true},
        {"a label's words", [&] { label.text = "Wait"; }, [&] { label.text = "Play"; }, true},
        {"a label's colour", [&] { label.color.g = 0.8f; }, [&] { label.color.g = 0.1f; }, true},
        {"a label's size", [&] { label.font_size = 60; }, [&] { label.font_size = 48; }, true},
        {"a label made bold", [&] { label.bold = true; }, [&] { label.bold = false; }, true},
        {"a label's font", [&] { label.font = "arabic"; }, [&] { label.font = "latin"; }, true},
        {"a button that stops taking taps dims and drops its glow", [&] { button.interactable = false; },
         [&] { button.interactable = true; }, true},
        {"a button kept bright", [&] { (*this)["button"].draw_hints.set(DrawHint::undimmed); },
         [&] { (*this)["button"].draw_hints.set(DrawHint::undimmed, false); }, false},
        {"an object moved", [&] { (*this)["tile"].set_local_position(-150, -600); },
         [&] { (*this)["tile"].set_local_position(-200, -600); }, true},
        {"an object turned", [&] { (*this)["tile"].rotate_z(30); }, [&] { (*this)["tile"].rotate_z(-30); }, true},
        {"an object resized", [&] { (*this)["tile"].size.x = 320; }, [&] { (*this)["tile"].size.x = 300; }, true},
        {"an object's pivot", [&] { (*this)["tile"].pivot.y = 0; }, [&] { (*this)["tile"].pivot.y = 0.5f; }, true},
        {"an object raised over its siblings", [&] { (*this)["field"].draw_hints.set(DrawHint::on_top); },
         [&] { (*this)["field"].draw_hints.set(DrawHint::on_top, false); }, true},
        {"the last object raised: its place in the order stays", [&] { (*this)["tile"].draw_hints.set(DrawHint::on_top); },
         [&] { (*this)["tile"].draw_hints.set(DrawHint::on_top, false); }, false},
        {"a panel shown", [&] { (*this)["panel"].set_active(true); }, [&] { (*this)["panel"].set_active(false); },
         true},
        {"what a hidden panel holds", [&] { (*this)["panel"].get<Image>()->color.b = 1; },
         [&] { (*this)["panel"].get<Image>()->color.b = 0; }, false},
        {"a field's text", [&] { (*this)["field"].get<InputField>()->text = "Guest7"; },
         [&] { (*this)["field"].get<InputField>()->text = "Guest"; }, true},
        {"a field selected for typing shows its caret", [&] { engine.set_selected(&(*this)["field"]); },
         [&] { engine.set_selected(nullptr); }, true},
        {"a drop-down's choice", [&] { (*this)["list"].get<Dropdown>()->value = 1; },
         [&] { (*this)["list"].get<Dropdown>()->value = 0; }, true},
        {"the backdrop's picture", [&] { (*this)["Canvas"].get<Image>()->sprite = "bg_game"; },
         [&] { (*this)["Canvas"].get<Image>()->sprite = "bg_menu"; }, true},
        {"a field that draws nothing", [&] { label.raycast_target = true; }, [&] { label.raycast_target = false; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is collected anew for each row, and the assert shows that it matches before
        // anything is touched. Without that, a still_shows that returned false every time would
        // pass all rows marked as seen up to the last check.
        const DrawList drawn = renderer_->collect(engine, view);
        ASSERT_TRUE(renderer_->still_shows(engine, view, drawn));
        c.change();
        // The new list is collected only for its signature; drawn remains the reference for both
        // checks. A changed picture must fail both comparisons and an invisible change must pass
        // both, so the cheap check cannot drift from the signature unnoticed.
        const bool same_signature = renderer_->collect(engine, view).signature == drawn.signature;
        EXPECT_EQ(renderer_->still_shows(engine, view, drawn), !c.seen);
        EXPECT_EQ(same_signature, !c.seen) << "the check and the signature agree";
        c.undo();
        // drawn was collected before the change, so a match here means the check compares what is
        // shown, not whether something was written to. It also proves the undo worked before the
        // next row starts.
        EXPECT_TRUE(renderer_->still_shows(engine, view, drawn));
    }
}

TEST_F(StillShows, ObjectsMadeOrDestroyedAndAnotherWindowSizeAreSeen) {
    const DrawList drawn = renderer_->collect(engine, view);
    // 270 by 600 has the same proportions as 216 by 480, both 0.45, so it is the size alone that
    // differs. The tree has not been touched yet.
    EXPECT_FALSE(renderer_->still_shows(engine, CanvasView::above_banner(270, 600), drawn)) << "a resized window";
    place(engine, "new", engine.find_any("Canvas"), {300, -600}, {100, 100}).add<Image>().color = {0, 1, 0, 1};
    EXPECT_FALSE(renderer_->still_shows(engine, view, drawn)) << "an object made";
    // A second list is needed because the one taken first never held the new object. Destroying
    // the object must make this list stale.
    const DrawList with_new = renderer_->collect(engine, view);
    engine.destroy(*engine.find_any("new"));
    EXPECT_FALSE(renderer_->still_shows(engine, view, with_new)) << "an object destroyed";
    // With the object gone the tree again makes the first picture, so the oldest list is valid
    // once more even though objects came and went in between.
    EXPECT_TRUE(renderer_->still_shows(engine, view, drawn));
    // A list with items appended after the walk's (the window's overlays):
    // only the walk's own items are compared.
    DrawList appended = drawn;
    platform::sdl::DrawItem extra;
    extra.kind = platform::sdl::DrawItem::Kind::rect;
    // The extra rectangle is in the list but has no counterpart in the tree. If it were compared,
    // a window showing an overlay would find its picture outdated on every frame.
    appended.append_over_window({extra});
    EXPECT_TRUE(renderer_->still_shows(engine, view, appended));
}

}  // namespace
