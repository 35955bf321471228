// Window input as the engine receives it: SDL events for mouse, touch and
// keys, made by hand, through the front end's input layer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/input.h"
#include "platform/ui/ui.h"
#include "support/demo_scene.h"

using namespace platform;
using platform::sdl::CanvasView;
using platform::sdl::Input;

namespace {

SDL_Event mouse(Uint32 type, Vec2 px, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = static_cast<int>(px.x);
    e.button.y = static_cast<int>(px.y);
    return e;
}

SDL_Event finger(Uint32 type, float nx, float ny, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

SDL_Event key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

struct Demo {
    Demo() : input(engine) {
        engine.register_scene(testsupport::kDemoScene, testsupport::build_demo_scene);
        engine.load_scene_now(testsupport::kDemoScene);
        input.set_view(view, 1, 1);
    }
    std::string label() { return engine.find("label")->get<Text>()->text; }
    Vec2 px(Vec2 canvas) const { return view.to_pixels(canvas); }
    Engine engine;
    CanvasView view = CanvasView::fit(540, 1200);
    Input input;
};

constexpr Vec2 kButton{0, -1050};
constexpr Vec2 kAway{0, 300};

TEST(Input, PressAndReleaseOnTheButtonClickIt) {
    struct Case {
        const char* what;
        Vec2 down, up;
        const char* label;
    };
    const Case cases[] = {
        {"press and release on it", kButton, kButton, "Taps: 1"},
        {"near its edge", {250, -1000}, {250, -1000}, "Taps: 1"},
        {"released elsewhere", kButton, kAway, "Taps: 0"},
        {"pressed elsewhere", kAway, kButton, "Taps: 0"},
        {"just outside", {300, -1050}, {300, -1050}, "Taps: 0"},
    };
    for (const auto& c : cases) {
        Demo d;
        EXPECT_TRUE(d.input.handle(mouse(SDL_MOUSEBUTTONDOWN, d.px(c.down))));
        EXPECT_TRUE(d.input.handle(mouse(SDL_MOUSEBUTTONUP, d.px(c.up))));
        EXPECT_EQ(d.label(), c.label) << c.what;
    }
}

TEST(Input, ATouchTapsOnceAndItsMouseCopyIsIgnored) {
    Demo d;
    const Vec2 p = d.px(kButton);
    const float nx = p.x / 540, ny = p.y / 1200;
    d.input.handle(finger(SDL_FINGERDOWN, nx, ny, 7));
    // A second finger while the first is down does not act as another pointer.
    EXPECT_FALSE(d.input.handle(finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8)));
    EXPECT_FALSE(d.input.handle(mouse(SDL_MOUSEBUTTONDOWN, p, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(d.input.handle(mouse(SDL_MOUSEBUTTONUP, p, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(d.input.handle(finger(SDL_FINGERUP, 0.1f, 0.1f, 8)));
    d.input.handle(finger(SDL_FINGERUP, nx, ny, 7));
    EXPECT_EQ(d.label(), "Taps: 1");
}

TEST(Input, HighDensityScreensScaleWindowPointsToPixels) {
    Demo d;
    d.view = CanvasView::fit(1080, 2400);
    d.input.set_view(d.view, 2, 2);  // the window is 540 x 1200 points
    const Vec2 p = d.view.to_pixels(kButton);
    d.input.handle(mouse(SDL_MOUSEBUTTONDOWN, {p.x / 2, p.y / 2}));
    d.input.handle(mouse(SDL_MOUSEBUTTONUP, {p.x / 2, p.y / 2}));
    EXPECT_EQ(d.label(), "Taps: 1");
}

TEST(Input, KeysBecomeTheBackAndDigitKeys) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, Key::back}, {SDLK_AC_BACK, Key::back}, {SDLK_1, Key::alpha1}, {SDLK_2, Key::alpha2},
        {SDLK_3, Key::alpha3},    {SDLK_4, Key::alpha4},     {SDLK_5, Key::alpha5}, {SDLK_6, Key::alpha6},
        {SDLK_KP_6, Key::alpha6},
    };
    for (const auto& c : cases) {
        Demo d;
        EXPECT_TRUE(d.input.handle(key(c.code)));
        d.engine.step();
        for (int k = 0; k < static_cast<int>(Key::count); ++k)
            EXPECT_EQ(d.engine.key_down(static_cast<Key>(k)), static_cast<Key>(k) == c.key) << c.code << " " << k;
    }
    Demo d;
    EXPECT_FALSE(d.input.handle(key(SDLK_7)));
    EXPECT_FALSE(d.input.handle(key(SDLK_a)));
}

// A scene with an input field and a drop-down.
struct Form {
    Form() : input(engine) {
        engine.register_scene(1, [this](Engine& e) {
            GameObject& root = e.create("Canvas");
            GameObject& f = e.create("name", &root);
            f.set_local_position(0, 500);
            f.size = {800, 150};
            f.add<Image>();
            auto& input_field = f.add<InputField>();
            input_field.character_limit = 6;
            input_field.on_end_edit.add([this](const std::string& t) { edits.push_back(t); });
            field = &input_field;
            GameObject& l = e.create("language", &root);
            l.set_local_position(0, 0);
            l.size = {800, 150};
            l.add<Image>();
            auto& dd = l.add<Dropdown>();
            dd.options = {"English", "Hindi", "Arabic"};
            dd.on_value_changed.add([this](int v) { chosen = v; });
            dropdown = &dd;
        });
        engine.load_scene_now(1);
        input.set_view(view, 1, 1);
    }
    void tap(Vec2 canvas) {
        input.handle(mouse(SDL_MOUSEBUTTONDOWN, view.to_pixels(canvas)));
        input.handle(mouse(SDL_MOUSEBUTTONUP, view.to_pixels(canvas)));
    }
    Engine engine;
    CanvasView view = CanvasView::fit(540, 1200);
    Input input;
    InputField* field = nullptr;
    Dropdown* dropdown = nullptr;
    std::vector<std::string> edits;
    int chosen = -1;
};

TEST(Input, TypingGoesIntoTheSelectedFieldOnly) {
    Form f;
    EXPECT_FALSE(f.input.handle(typed("x"))) << "nothing is selected yet";
    f.tap({0, 500});
    EXPECT_TRUE(f.input.typing());
    f.input.handle(typed("Ra"));
    f.input.handle(typed("\u00e9j"));
    EXPECT_EQ(f.field->text, "Ra\u00e9j");
    f.input.handle(key(SDLK_BACKSPACE));
    EXPECT_EQ(f.field->text, "Ra\u00e9") << "backspace takes a whole character";
    f.input.handle(typed("12345"));
    EXPECT_EQ(f.field->text, "Ra\u00e9123") << "cut to the field's limit";
    EXPECT_EQ(f.edits.back(), "Ra\u00e9123");
    // Digits while typing are text, not the alpha keys.
    f.engine.step();
    EXPECT_FALSE(f.engine.key_down(Key::alpha1));
    // The first back closes the keyboard; the next one is the game's.
    f.input.handle(key(SDLK_ESCAPE));
    EXPECT_FALSE(f.input.typing());
    f.engine.step();
    EXPECT_FALSE(f.engine.key_down(Key::back));
    f.input.handle(key(SDLK_ESCAPE));
    f.engine.step();
    EXPECT_TRUE(f.engine.key_down(Key::back));
    // A field that stops taking input stops the typing.
    f.tap({0, 500});
    EXPECT_TRUE(f.input.typing());
    f.field->interactable = false;
    f.input.sync();
    EXPECT_FALSE(f.input.typing());
}

TEST(Input, ADropDownOpensItsListAndAPickSetsTheValue) {
    Form f;
    f.tap({0, 0});
    ASSERT_TRUE(f.input.dropdown_open());
    EXPECT_FALSE(f.input.overlay().empty());
    // The list opens below the field, one row per option: option 1 is the second row.
    f.tap({0, -300});
    EXPECT_FALSE(f.input.dropdown_open());
    EXPECT_EQ(f.chosen, 1);
    EXPECT_EQ(f.dropdown->value, 1);
    // A tap outside the open list closes it and reaches nothing else.
    f.tap({0, 0});
    ASSERT_TRUE(f.input.dropdown_open());
    f.tap({0, 500});
    EXPECT_FALSE(f.input.dropdown_open());
    EXPECT_FALSE(f.input.typing()) << "the tap that closed the list did not select the field";
    EXPECT_EQ(f.dropdown->value, 1);
    EXPECT_TRUE(f.input.overlay().empty());
}

}  // namespace
