// Window input as the engine receives it: SDL events for mouse, touch and
// keys, made by hand, through the front end's input layer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/input.h"
#include "platform/ui/ui.h"
#include "support/demo_scene.h"

using namespace platform;
using platform::sdl::CanvasView;
using platform::sdl::DrawItem;
using platform::sdl::Input;

namespace {

// which tells the mouse devices apart; 0 stands for an ordinary mouse and SDL_TOUCH_MOUSEID for
// one that SDL makes from touches. Coordinates are cut to whole numbers, as SDL's button events
// hold integers.
SDL_Event mouse(Uint32 type, Vec2 px, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = static_cast<int>(px.x);
    e.button.y = static_cast<int>(px.y);
    return e;
}

// Touch positions are fractions of the window, 0 to 1, not pixels. The id ties a finger's release
// to its press.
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

// Members are built in declaration order, so the engine exists before the input layer that is
// bound to it, and the view is ready when the constructor body passes it on.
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

// Canvas units with the origin in the middle and y pointing up, so a negative y is in the lower
// half.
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
        // The result says that the event was taken, not that it hit something: it is true for
        // presses away from the button as well.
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
    // SDL can send a mouse copy of a touch. Acting on it too would deliver one tap twice.
    EXPECT_FALSE(d.input.handle(mouse(SDL_MOUSEBUTTONDOWN, p, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(d.input.handle(mouse(SDL_MOUSEBUTTONUP, p, SDL_TOUCH_MOUSEID)));
    // Finger 8 was never the pointer, so its release must not end the press that finger 7 still
    // holds.
    EXPECT_FALSE(d.input.handle(finger(SDL_FINGERUP, 0.1f, 0.1f, 8)));
    d.input.handle(finger(SDL_FINGERUP, nx, ny, 7));
    EXPECT_EQ(d.label(), "Taps: 1");
}

TEST(Input, HighDensityScreensScaleWindowPointsToPixels) {
    Demo d;
    d.view = CanvasView::fit(1080, 2400);
    // The two scales turn window points into pixels: 1080 / 540 = 2 and 2400 / 1200 = 2.
    d.input.set_view(d.view, 2, 2);  // the window is 540 x 1200 points
    const Vec2 p = d.view.to_pixels(kButton);
    // Events arrive in points, so the pixel position is halved here and the input layer doubles it
    // again before the hit test.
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
        // Goes through the whole Key range, so a code that also set a second key would fail, not
        // just one that missed its own.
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
        // The callbacks below hold this and write to its members, so a Form must stay at the
        // address where it was built.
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
    // No option has index -1, so a change shows that the callback ran.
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
    // Three characters are in the field and the limit is 6, so 123 fits and 45 is dropped. The
    // limit counts characters: the accented letter takes two bytes in UTF-8, and a limit in bytes
    // would leave room for just 12.
    f.input.handle(typed("12345"));
    EXPECT_EQ(f.field->text, "Ra\u00e9123") << "cut to the field's limit";
    // The end-edit callback has already run with the new text, although the field is still
    // selected.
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
    // No event tells the input layer that the field was switched off; sync() is where it finds
    // out.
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
    // The field is 150 high around y 0 and the rows have its height, so row 0 spans -75 to -225
    // and row 1 spans -225 to -375, with -300 in its middle.
    EXPECT_FALSE(f.input.dropdown_open());
    EXPECT_EQ(f.chosen, 1);
    EXPECT_EQ(f.dropdown->value, 1);
    // A tap outside the open list closes it and reaches nothing else.
    f.tap({0, 0});
    ASSERT_TRUE(f.input.dropdown_open());
    // This point is on the name field, so a tap passed through would start typing.
    f.tap({0, 500});
    EXPECT_FALSE(f.input.dropdown_open());
    EXPECT_FALSE(f.input.typing()) << "the tap that closed the list did not select the field";
    EXPECT_EQ(f.dropdown->value, 1);
    EXPECT_TRUE(f.input.overlay().empty());
}

// A drop-down with as many options as the profile editor's flags, where the
// editor has it, or anywhere else on the canvas.
struct LongList {
    explicit LongList(int options = 61, Vec2 at = {-70, -250}, Vec2 size = {580, 110}) : input(engine) {
        // The scene function refers to the constructor's parameters, so it has to run before the
        // constructor returns; load_scene_now below sees to that.
        engine.register_scene(1, [&](Engine& e) {
            GameObject& root = e.create("Canvas");
            GameObject& f = e.create("flag", &root);
            f.set_local_position(at.x, at.y);
            f.size = size;
            f.add<Image>();
            auto& dd = f.add<Dropdown>();
            for (int i = 0; i < options; ++i) dd.options.push_back("Country " + std::to_string(i));
            dropdown = &dd;
        });
        engine.load_scene_now(1);
        input.set_view(view, 1, 1);
    }
    void press(Vec2 canvas) { input.handle(mouse(SDL_MOUSEBUTTONDOWN, view.to_pixels(canvas))); }
    void release(Vec2 canvas) { input.handle(mouse(SDL_MOUSEBUTTONUP, view.to_pixels(canvas))); }
    void tap(Vec2 canvas) {
        press(canvas);
        release(canvas);
    }
    void open() {
        tap(dropdown->object().world_matrix().apply(0, 0));
        ASSERT_TRUE(input.dropdown_open());
    }
    // Positive notches move towards earlier options, negative ones towards later options.
    void wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        EXPECT_TRUE(input.handle(e));
    }
    // A press on the list, moved by `dy` canvas units in steps, and let go.
    void drag(Vec2 from, float dy) {
        // Four equal moves reach the full distance: a dy of 400 passes 100, 200, 300 and 400. The
        // moves come between press and release so that the gesture reads as a drag and not as a
        // tap.
        press(from);
        for (int step = 1; step <= 4; ++step) {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.state = SDL_BUTTON_LMASK;
            const Vec2 p = view.to_pixels({from.x, from.y + dy * static_cast<float>(step) / 4});
            e.motion.x = static_cast<int>(p.x);
            e.motion.y = static_cast<int>(p.y);
            input.handle(e);
        }
        release({from.x, from.y + dy});
    }
    // Where the open list draws an option's row now, in canvas units.
    std::optional<Vec2> drawn(int option) const {
        // Rows scrolled out of view are not in the overlay, so an empty result means the option is
        // hidden. The text must match in full, so Country 1 is not mistaken for Country 10.
        for (const DrawItem& item : input.overlay())
            if (item.kind == DrawItem::Kind::text && item.text == "Country " + std::to_string(option)) {
                const Vec2 c = item.to_pixels.apply((item.x0 + item.x1) / 2, (item.y0 + item.y1) / 2);
                return view.to_canvas(c.x, c.y);
            }
        return std::nullopt;
    }
    // The rows' box as drawn, in canvas units (the list's middle).
    Vec2 middle() const {
        // Needs an open list, as both end rows have to be drawn. With first row 10 and 7 rows
        // shown, the last is 16 and the middle falls on row 13.
        const auto first = drawn(input.first_shown()), last = drawn(input.first_shown() + input.rows_shown() - 1);
        return {(first->x + last->x) / 2, (first->y + last->y) / 2};
    }
    Engine engine;
    CanvasView view = CanvasView::fit(540, 1200);
    Input input;
    Dropdown* dropdown = nullptr;
};

// Every drawn part of the open list lies on the canvas, clear of its field.
void expect_list_on_canvas(const LongList& l, const std::string& what) {
    const GameObject& field = l.dropdown->object();
    const float field_low = field.local_position().y - field.size.y / 2, field_high = field_low + field.size.y;
    for (const DrawItem& item : l.input.overlay()) {
        if (item.kind != DrawItem::Kind::text) continue;
        const Vec2 a = item.to_pixels.apply(item.x0, item.y0), b = item.to_pixels.apply(item.x1, item.y1);
        // Pixel y grows downwards and canvas y upwards, so the lower canvas corner takes the
        // larger pixel y.
        const Vec2 lo = l.view.to_canvas(std::min(a.x, b.x), std::max(a.y, b.y));
        const Vec2 hi = l.view.to_canvas(std::max(a.x, b.x), std::min(a.y, b.y));
        EXPECT_GE(lo.y, -kCanvasHeight / 2) << what << ": " << item.text << " is below the canvas";
        EXPECT_LE(hi.y, kCanvasHeight / 2) << what << ": " << item.text << " is above the canvas";
        // A row may lie wholly below or wholly above the field; the half unit allows for rounding
        // when the two touch.
        EXPECT_TRUE(hi.y <= field_low + 0.5f || lo.y >= field_high - 0.5f) << what << ": " << item.text << " covers its field";
    }
}

TEST(Input, ADropDownListOpensWhereItFits) {
    struct Case {
        const char* what;
        int options;
        Vec2 at;
        bool below, scrolls;
    };
    // Three rows of 110 below a field at y -1050 would run from -1105 down to -1435, so that list
    // has to open upwards. With 61 options neither side holds them, and the list scrolls.
    const Case cases[] = {
        {"a short list with room below", 3, {0, 0}, true, false},
        {"a short list near the bottom opens above", 3, {0, -1050}, false, false},
        {"the flags in the editor take the roomier side, above", 61, {-70, -250}, false, true},
        {"the flags near the top take the room below", 61, {0, 900}, true, true},
    };
    for (const auto& c : cases) {
        LongList l(c.options, c.at);
        l.open();
        expect_list_on_canvas(l, c.what);
        const auto first = l.drawn(l.input.first_shown());
        ASSERT_TRUE(first) << c.what;
        EXPECT_EQ(first->y < c.at.y, c.below) << c.what;
        EXPECT_EQ(l.input.rows_shown() < c.options, c.scrolls) << c.what;
        if (c.scrolls) {
            EXPECT_GE(l.input.rows_shown(), 6) << c.what << ": the side with more room holds more rows";
        }
    }
}

TEST(Input, EveryOptionOfALongDropDownCanBeReachedAndPicked) {
    struct Means {
        const char* name;
        // Brings the option into the open list's rows; false when it cannot.
        std::function<bool(LongList&, int)> bring;
    };
    const Means means[] = {
        {"the wheel",
         [](LongList& l, int option) {
             // A turn is one notch towards the option. The limit of 100 turns makes a list that
             // stops moving fail instead of looping for ever.
             for (int turn = 0; turn < 100 && !l.drawn(option); ++turn) l.wheel(option < l.input.first_shown() ? 1 : -1);
             return l.drawn(option).has_value();
         }},
        {"a drag",
         [](LongList& l, int option) {
             const float row = l.dropdown->object().size.y;
             for (int turn = 0; turn < 100 && !l.drawn(option); ++turn) {
                 // A finger moving up brings the later options in.
                 const float rows = static_cast<float>(l.input.rows_shown() - 1) / 2;
                 // From the middle, half of the shown rows less one ends on the centre of the
                 // outermost row: with 7 rows the drag is 3 rows long, so the pointer stays on the
                 // list.
                 l.drag(l.middle(), option < l.input.first_shown() ? -rows * row : rows * row);
                 if (!l.input.dropdown_open()) return false;
             }
             return l.drawn(option).has_value();
         }},
    };
    const int kOptions = 61;
    for (const Means& m : means) {
        for (int option = 0; option < kOptions; ++option) {
            LongList l(kOptions);
            // Set before opening, because the list opens around the current value. Option 1 starts
            // from 48 and option 60 from 35, so targets are approached from both sides.
            l.dropdown->value = (option * 37 + 11) % kOptions;  // start somewhere else
            l.open();
            ASSERT_TRUE(l.drawn(l.dropdown->value)) << "the current option is in view when the list opens";
            ASSERT_TRUE(m.bring(l, option)) << m.name << " does not bring option " << option << " into view";
            expect_list_on_canvas(l, m.name);
            l.tap(*l.drawn(option));
            EXPECT_FALSE(l.input.dropdown_open()) << m.name << ", option " << option;
            EXPECT_EQ(l.dropdown->value, option) << m.name;
        }
    }
    // The keys move through the options and Enter picks the one they reached.
    for (int option = 0; option < kOptions; ++option) {
        LongList l(kOptions);
        l.open();
        // Home gives a known start at option 0; a Down moves one on, so three of them reach option
        // 3.
        l.input.handle(key(SDLK_HOME));
        for (int i = 0; i < option; ++i) l.input.handle(key(SDLK_DOWN));
        EXPECT_TRUE(l.drawn(option)) << "the keys' option is in view";
        l.input.handle(key(SDLK_RETURN));
        EXPECT_FALSE(l.input.dropdown_open());
        EXPECT_EQ(l.dropdown->value, option) << "keys";
    }
    LongList l(kOptions);
    l.open();
    // End goes to option 60. The page and the single step back are then undone by the page and the
    // step forward, which lands on 60 again.
    for (SDL_Keycode k : {SDLK_END, SDLK_PAGEUP, SDLK_UP, SDLK_PAGEDOWN, SDLK_DOWN}) l.input.handle(key(k));
    l.input.handle(key(SDLK_RETURN));
    EXPECT_EQ(l.dropdown->value, kOptions - 1) << "End, a page up and back down stop at the last option";
}

TEST(Input, ADragScrollsTheListWithoutPickingAndATapOutsideClosesIt) {
    LongList l;
    l.open();
    const int first = l.input.first_shown();
    const int value = l.dropdown->value;
    const Vec2 middle = l.middle();
    // The distance is 3 * 110 = 330 units upwards, starting on a row, so a release read as a tap
    // would pick something.
    l.drag(middle, l.dropdown->object().size.y * 3);
    EXPECT_TRUE(l.input.dropdown_open()) << "a drag keeps the list open";
    EXPECT_EQ(l.input.first_shown(), first + 3) << "three rows up bring three later options in";
    EXPECT_EQ(l.dropdown->value, value) << "the drag picked nothing";
    // x 450 lies to the right of the field, which spans -360 to 220.
    l.tap({450, 1100});
    EXPECT_FALSE(l.input.dropdown_open());
    EXPECT_EQ(l.dropdown->value, value);
}

}  // namespace
