// The renderer drawing into a picture in memory (SDL's software renderer,
// no display needed): drawing order, inactive objects, fills, turned
// objects, texts, caching and partial redraws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/renderer.h"
#include "platform/ui/ui.h"
#include "support/pixels.h"

using namespace platform;
using platform::sdl::CanvasView;
using platform::sdl::DrawList;
using platform::sdl::Renderer;

namespace {

// A software renderer drawing into a surface of the given size.
class Canvas {
public:
    // Each member uses one built before it: the surface, the SDL renderer on it, then the game's
    // renderer on that. The view is fitted to the same size, so canvas points and pixels agree.
    Canvas(int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl_(SDL_CreateSoftwareRenderer(surface_)),
          renderer_(std::make_unique<Renderer>(sdl_)),
          view_(CanvasView::fit(w, h)) {}
    // Tears down in the reverse order of building. The reset must be explicit, because renderer_
    // would otherwise be destroyed only after this body has freed the SDL renderer it was given.
    ~Canvas() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    // Returns the list so that a test can pass it back as `previous` in the next call. Without a
    // previous list the whole picture is drawn.
    DrawList draw(const Engine& engine, const DrawList* previous = nullptr) {
        DrawList list = renderer_->collect(engine, view_);
        renderer_->render(list, previous);
        return list;
    }
    testsupport::Picture picture() const { return testsupport::from_surface(surface_); }
    // Reads the colour at a canvas point, with the origin in the middle and y up. In a 216x480
    // picture the scale is 0.2, so (50, 0) is pixel (118, 240). Each call takes the picture
    // afresh, so it shows the latest draw.
    testsupport::Rgba at_canvas(float x, float y) const {
        const Vec2 p = view_.to_pixels({x, y});
        return picture().at(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    Renderer& renderer() { return *renderer_; }
    const CanvasView& view() const { return view_; }

private:
    // The order of these members is the order of construction, which the initialiser list relies
    // on.
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
    CanvasView view_;
};

// A headless engine with a scene made by `build`.
struct Scene {
    // The scene is loaded before the constructor returns, so `build` has run by then: pointers it
    // sets are ready, and locals it captures by reference need only outlive this call.
    explicit Scene(std::function<void(Engine&)> build) {
        engine.register_scene(1, std::move(build));
        engine.load_scene_now(1);
    }
    // The name must exist in the scene, as the pointer is dereferenced directly. find_any is used
    // so that objects switched off can be reached too.
    GameObject& operator[](const std::string& name) { return *engine.find_any(name); }
    Engine engine;
};

// `at` is the centre, relative to the parent: a size of 400 at x 100 spans -100 to 300.
GameObject& block(Engine& e, const std::string& name, GameObject* parent, Vec2 at, Vec2 size, Color color) {
    GameObject& o = e.create(name, parent);
    o.set_local_position(at.x, at.y);
    o.size = size;
    auto& image = o.add<Image>();
    image.color = color;  // no sprite: a plain rectangle of the colour
    return o;
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Allows 40 levels per channel: for pure green, 216 passes and 215 does not, while red and blue
// must stay below 40. That leaves room for rounding but keeps the three test colours apart.
bool near(testsupport::Rgba c, Color want) {
    auto close = [](int got, float w) { return std::abs(got - static_cast<int>(w * 255)) < 40; };
    return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
}
// Black is what the picture shows where nothing was drawn, so this is the test for empty places.
bool black(testsupport::Rgba c) { return c.r < 20 && c.g < 20 && c.b < 20; }

TEST(CanvasView, FitsTheCanvasAndMapsBothWays) {
    struct Case {
        int w, h;
        float scale, left, top;
    };
    // The scale is the smaller of w/1080 and h/2400, and the rest is split into equal bars. For
    // 300x300 that is 300/2400 = 0.125, a canvas 135 wide, and (300 - 135) / 2 = 82.5 on the left.
    const Case cases[] = {
        {540, 1200, 0.5f, 0, 0},        // the canvas's own shape
        {1080, 1200, 0.5f, 270, 0},     // wider: bars left and right
        {540, 2000, 0.5f, 0, 400},      // taller: bars above and below
        {300, 300, 0.125f, 82.5f, 0},
    };
    for (const auto& c : cases) {
        const CanvasView v = CanvasView::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.left, c.left) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.top, c.top) << c.w << "x" << c.h;
        const Vec2 centre = v.to_pixels({0, 0});
        EXPECT_FLOAT_EQ(centre.x, c.w / 2.0f);
        EXPECT_FLOAT_EQ(centre.y, c.h / 2.0f);
        const Vec2 top_left = v.to_pixels({-kCanvasWidth / 2, kCanvasHeight / 2});  // y up
        EXPECT_FLOAT_EQ(top_left.x, c.left);
        EXPECT_FLOAT_EQ(top_left.y, c.top);
        // Ten pixels right and twenty down from the corner. At scale 0.5 that is 20 canvas units
        // right and 40 down, and down is subtracted because canvas y points up.
        const Vec2 back = v.to_canvas(top_left.x + 10, top_left.y + 20);
        EXPECT_NEAR(back.x, -kCanvasWidth / 2 + 10 / c.scale, 1e-2);
        EXPECT_NEAR(back.y, kCanvasHeight / 2 - 20 / c.scale, 1e-2);
    }
}

TEST(Renderer, DrawsInHierarchyAndSiblingOrderAndSkipsInactiveObjects) {
    Scene s([](Engine& e) {
        GameObject& root = e.create("Canvas");
        // The first block spans x -200 to 200 and the second -100 to 300. So x 50 lies in both and
        // shows which is on top, -150 lies only in the first and 250 only in the second.
        block(e, "first", &root, {0, 0}, {400, 400}, kRed);
        block(e, "second", &root, {100, 0}, {400, 400}, kBlue);
        GameObject& parent = block(e, "parent", &root, {0, -600}, {400, 400}, kRed);
        block(e, "child", &parent, {0, 0}, {200, 200}, kGreen);
    });
    Canvas c(216, 480);
    c.draw(s.engine);
    EXPECT_TRUE(near(c.at_canvas(50, 0), kBlue)) << "a later sibling covers an earlier one";
    EXPECT_TRUE(near(c.at_canvas(-150, 0), kRed));
    EXPECT_TRUE(near(c.at_canvas(0, -600), kGreen)) << "a child covers its parent";
    EXPECT_TRUE(near(c.at_canvas(150, -600), kRed));

    // Index 1 puts it after the second block, so it is now drawn later and covers the overlap.
    s["first"].set_sibling_index(1);
    c.draw(s.engine);
    EXPECT_TRUE(near(c.at_canvas(50, 0), kRed)) << "reordered siblings swap";

    s["parent"].set_active(false);
    // Hides the image alone and leaves its object active, the other way of not being drawn.
    s["second"].get<Image>()->set_shown(false);
    c.draw(s.engine);
    EXPECT_TRUE(black(c.at_canvas(0, -600))) << "an inactive parent hides its children";
    EXPECT_TRUE(black(c.at_canvas(250, 0))) << "a hidden image is not drawn";
}

TEST(Renderer, FillsAndTurnsFollowTheObject) {
    struct Case {
        const char* what;
        Image::Fill fill;
        float amount;
        float turn;            // degrees about z
        Vec2 filled, empty;    // canvas points inside and outside the fill
    };
    // The bar spans -200 to 200 both ways. Half filled from the left it covers x -200 to 0, so
    // -100 is inside and 100 outside. Turned by 90 degrees, counter-clockwise, the point (-100, 0)
    // lands on (0, -100), the bottom. A coordinate of 1e4 means that the case has no such point.
    const Case cases[] = {
        {"horizontal fill grows from the left", Image::Fill::horizontal, 0.5f, 0, {-100, 0}, {100, 0}},
        {"vertical fill grows from the bottom", Image::Fill::vertical, 0.5f, 0, {0, -100}, {0, 100}},
        {"radial fill starts at twelve o'clock, clockwise", Image::Fill::radial, 0.25f, 0, {100, 100}, {-100, 100}},
        {"radial half fill covers the right half", Image::Fill::radial, 0.5f, 0, {100, -100}, {-100, -100}},
        {"turned half a turn, the left half lands on the right", Image::Fill::horizontal, 0.5f, 180, {100, 0},
         {-100, 0}},
        {"a quarter turn puts the left half at the bottom", Image::Fill::horizontal, 0.5f, 90, {0, -100}, {0, 100}},
        {"an empty fill draws nothing", Image::Fill::horizontal, 0.0f, 0, {1e4f, 1e4f}, {-100, 0}},
        {"no fill mode draws it whole", Image::Fill::none, 0.1f, 0, {100, 0}, {1e4f, 1e4f}},
    };
    for (const auto& k : cases) {
        Scene s([&](Engine& e) {
            GameObject& root = e.create("Canvas");
            GameObject& o = block(e, "bar", &root, {0, 0}, {400, 400}, kGreen);
            o.set_local_euler({0, 0, k.turn});
            o.get<Image>()->fill = k.fill;
            o.get<Image>()->fill_amount = k.amount;
        });
        Canvas c(216, 480);
        c.draw(s.engine);
        // Skips the 1e4 markers, which lie far outside the picture and must not be read from it.
        if (k.filled.x < 1e3f) {
            EXPECT_TRUE(near(c.at_canvas(k.filled.x, k.filled.y), kGreen)) << k.what;
        }
        if (k.empty.x < 1e3f) {
            EXPECT_TRUE(black(c.at_canvas(k.empty.x, k.empty.y))) << k.what;
        }
    }
}

// A big picture turned a quarter (the board turned to the player's seat on a
// phone's full window) shows the same picture turned, every part of it.
TEST(Renderer, ABigPictureTurnedAQuarterShowsWhole) {
    // 270 and -90 are the same turn written in two ways and must draw alike.
    for (float turn : {90.0f, 270.0f, -90.0f}) {
        SCOPED_TRACE(turn);
        Scene s([turn](Engine& e) {
            GameObject& root = e.create("Canvas");
            root.size = {kCanvasWidth, kCanvasHeight};
            GameObject& board = e.create("board", &root);
            board.size = {1040, 1040};
            board.add<Image>().sprite = "board_theme3";
            board.set_local_euler({0, 0, turn});
        });
        Canvas turned(1080, 2400), upright(1080, 2400);
        const DrawList list = turned.draw(s.engine);
        // Only the board has an image here, so the last item in the list is the board and this is
        // its transform.
        const Affine m = list.items.back().to_pixels;
        s["board"].set_local_euler({0, 0, 0});
        const DrawList flat = upright.draw(s.engine);
        const Affine m0 = flat.items.back().to_pixels;
        const auto a = turned.picture(), b = upright.picture();
        int differ = 0, samples = 0;
        // Steps of 50 from -500 to 500 give 21 x 21 = 441 points, all within the board's half size
        // of 520.
        for (float ly = -500; ly <= 500; ly += 50)
            for (float lx = -500; lx <= 500; lx += 50) {
                // The same point of the board goes through both transforms, so both pixels should
                // show the same spot of the picture, wherever the turn has put it.
                const Vec2 p = m.apply(lx, ly), q = m0.apply(lx, ly);
                const auto x = a.at(static_cast<int>(p.x), static_cast<int>(p.y));
                const auto y = b.at(static_cast<int>(q.x), static_cast<int>(q.y));
                ++samples;
                // The comparison binds before +=, so this adds one for each point whose three
                // channel differences sum to more than 60.
                differ += std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b) > 60;
            }
        // Resampling may shift a few points on sharp edges: of 441, at most 21 may differ. A
        // missing strip or quarter of the board would fail far more.
        EXPECT_LT(differ, samples / 20) << "of " << samples << " points";
    }
}

TEST(Renderer, AFlippedSpriteIsMirrored) {
    // The left half of a horizontally half-filled bar shows where the sprite's left side went.
    Scene s([](Engine& e) {
        GameObject& root = e.create("Canvas");
        GameObject& o = block(e, "bar", &root, {0, 0}, {400, 400}, kGreen);
        // Scaling x by -1 mirrors the bar about its centre, so the filled part from -200 to 0
        // appears at 0 to 200.
        o.set_local_scale(Vec3{-1, 1, 1});
        o.get<Image>()->fill = Image::Fill::horizontal;
        o.get<Image>()->fill_amount = 0.5f;
    });
    Canvas c(216, 480);
    c.draw(s.engine);
    EXPECT_TRUE(near(c.at_canvas(100, 0), kGreen));
    EXPECT_TRUE(black(c.at_canvas(-100, 0)));
}

TEST(Renderer, LabelsChangePixelsInEveryScriptAndBothKinds) {
    struct Case {
        const char* what;
        const char* text;
        const char* font;
        TextKind kind;
    };
    const Case cases[] = {
        {"Latin, distance-field", "Ludo King", "latin", TextKind::distance_field},
        {"Latin, plain", "Ludo King", "latin", TextKind::plain},
        {"Cyrillic", "\u041b\u0443\u0434\u043e", "cyrillic", TextKind::plain},
        {"Devanagari", "\u0932\u0942\u0921\u094b", "devanagari", TextKind::plain},
        {"shaped Arabic", "\ufee1\ufeae\ufea3\ufe91\ufe8e", "arabic", TextKind::plain},
        {"Chinese", "\u98de\u884c\u68cb", "cjk", TextKind::distance_field},
    };
    for (const auto& k : cases) {
        // Set while the scene is built and owned by it, so it is valid only as long as this pass's
        // scene.
        Text* label = nullptr;
        Scene s([&](Engine& e) {
            GameObject& root = e.create("Canvas");
            GameObject& o = e.create("label", &root);
            o.size = {1000, 300};
            label = &o.add<Text>(k.kind);
            label->font = k.font;
            label->font_size = 160;
            label->color = {1, 1, 1, 1};
        });
        Canvas c(216, 480);
        c.draw(s.engine);
        // Taken while the label has no text yet; any later difference from this picture is
        // therefore the text itself.
        const testsupport::Picture empty = c.picture();
        label->text = k.text;
        c.draw(s.engine);
        const testsupport::Picture written = c.picture();
        int changed = 0, outside = 0;
        for (int y = 0; y < written.h; ++y)
            for (int x = 0; x < written.w; ++x) {
                const auto a = empty.at(x, y), b = written.at(x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                ++changed;
                // Half a pixel is added to convert the pixel's centre, not its corner.
                const Vec2 p = c.view().to_canvas(x + 0.5f, y + 0.5f);
                // The label is 300 high, so it ends at 150 either way; the other 50 units, 10
                // pixels at this scale, leave room for the shadow.
                if (std::abs(p.y) > 200) ++outside;  // beyond the label's height (and its shadow)
            }
        EXPECT_GT(changed, 60) << k.what;
        EXPECT_EQ(outside, 0) << k.what << ": the label is drawn away from its place";
    }
}

TEST(Renderer, TextAlignsInItsRectangle) {
    struct Case {
        Align align;
        float from, to;  // canvas x range the ink must lie in
    };
    // The rectangle spans -500 to 500. Two letters are short enough to stay within its left half,
    // middle half or right half, so each range rules out the opposite alignment.
    const Case cases[] = {{Align::left, -500, 0}, {Align::center, -250, 250}, {Align::right, 0, 500}};
    for (const auto& k : cases) {
        Scene s([&](Engine& e) {
            GameObject& root = e.create("Canvas");
            GameObject& o = e.create("label", &root);
            o.size = {1000, 200};
            auto& t = o.add<Text>(TextKind::plain);
            t.text = "ab";
            t.font_size = 120;
            t.color = {1, 1, 1, 1};
            t.align = k.align;
        });
        // At 432x960 the scale is 0.4, so the 5 units of slack below are two pixels.
        Canvas c(432, 960);
        c.draw(s.engine);
        const auto p = c.picture();
        // Starts inside out. If no pixel is bright enough, min_x stays above max_x and the check
        // after the loops reports that there was no ink.
        float min_x = 1e9f, max_x = -1e9f;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.at(x, y).r > 128) {
                    const float cx = c.view().to_canvas(x + 0.5f, 0).x;
                    min_x = std::min(min_x, cx);
                    max_x = std::max(max_x, cx);
                }
        ASSERT_LT(min_x, max_x) << "no ink";
        EXPECT_GE(min_x, k.from - 5) << static_cast<int>(k.align);
        EXPECT_LE(max_x, k.to + 5) << static_cast<int>(k.align);
    }
}

TEST(Renderer, SpritesAreRasterisedOncePerSizeAndTextsOncePerContent) {
    Text* label = nullptr;
    Scene s([&](Engine& e) {
        GameObject& root = e.create("Canvas");
        root.size = {kCanvasWidth, kCanvasHeight};
        root.add<Image>().sprite = "bg_menu";
        GameObject& o = e.create("label", &root);
        o.size = {800, 200};
        label = &o.add<Text>();
        label->text = "Taps: 0";
    });
    Canvas c(216, 480);
    c.draw(s.engine);
    // The counts after the first draw are the base: one sprite and one text. The second draw
    // repeats the same content at the same size, so it must add to neither.
    const int sprites = c.renderer().sprite_rasterisations(), texts = c.renderer().text_renders();
    EXPECT_EQ(sprites, 1);
    EXPECT_EQ(texts, 1);
    c.draw(s.engine);
    EXPECT_EQ(c.renderer().sprite_rasterisations(), sprites);
    EXPECT_EQ(c.renderer().text_renders(), texts);
    label->text = "Taps: 1";
    // Scaling the root also shrinks the label, but its new words and new size together cost a
    // single render in the next draw.
    s["Canvas"].set_local_scale(0.5f);
    c.draw(s.engine);
    EXPECT_EQ(c.renderer().text_renders(), texts + 1);
    EXPECT_EQ(c.renderer().sprite_rasterisations(), sprites + 1) << "a new on-screen size is drawn afresh";
}

// White letters on a yellow or grey button get a dark rim; on a blue one,
// or dark letters anywhere, none; the rim is drawn round the letters.
TEST(Renderer, LightTextOnALightButtonGetsADarkRim) {
    Scene s([](Engine& e) {
        GameObject& root = e.create("Canvas");
        root.size = {kCanvasWidth, kCanvasHeight};
        struct Row {
            const char* name;
            const char* sprite;
            Color ink;
            float y;
        };
        // Two rows should get a rim and two should not. The dark label sits on yellow as well, so
        // the choice has to depend on the ink and not on the button alone.
        for (const Row& r : {Row{"yellow", "button_yellow", {1, 1, 1, 1}, 600}, Row{"grey", "button_grey", {1, 1, 1, 1}, 200},
                             Row{"blue", "button_blue", {1, 1, 1, 1}, -200}, Row{"dark", "button_yellow", {0.1f, 0.1f, 0.1f, 1}, -600}}) {
            GameObject& b = e.create(r.name, &root);
            b.set_local_position(0, r.y);
            b.size = {700, 200};
            b.add<Image>().sprite = r.sprite;
            GameObject& l = e.create(std::string(r.name) + " label", &b);
            l.size = {600, 150};
            auto& t = l.add<Text>();
            t.text = "Play";
            t.font_size = 90;
            t.color = r.ink;
        }
    });
    Canvas c(540, 1200);
    const DrawList list = c.draw(s.engine);
    // All four labels read the same, so the key adds the pixel row to keep them apart. At scale
    // 0.5 the rows at y 600, 200, -200 and -600 become 300, 500, 700 and 900.
    std::map<std::string, bool> outlined;
    for (const platform::sdl::DrawItem& item : list.items)
        if (item.kind == platform::sdl::DrawItem::Kind::text) outlined[item.text + "@" + std::to_string(static_cast<int>(item.to_pixels.apply(0, 0).y))] = item.outline;
    int with_rim = 0;
    for (const auto& [key, rim] : outlined) with_rim += rim;
    EXPECT_EQ(with_rim, 2) << "the yellow and the grey button's white labels";
    // Dark ink round the white letters on yellow: some pixels near the label are much darker than the button.
    int dark = 0;
    const testsupport::Picture pic = c.picture();
    // The centre of the yellow button, pixel (270, 300). The scan reaches 90 pixels sideways and
    // 30 up and down, which stays inside the button's 350x100, so the background around it is not
    // counted.
    const Vec2 centre = c.view().to_pixels({0, 600});
    for (int y = static_cast<int>(centre.y) - 30; y < centre.y + 30; ++y)
        for (int x = static_cast<int>(centre.x) - 90; x < centre.x + 90; ++x) {
            const auto p = pic.at(x, y);
            // Adds one for each pixel whose three channels sum to less than 250, out of a possible
            // 765.
            dark += (p.r + p.g + p.b) < 250;
        }
    EXPECT_GT(dark, 20) << "the rim shows";
}

TEST(Renderer, APartialRedrawGivesTheSamePictureAsAFullOne) {
    Scene s([](Engine& e) {
        GameObject& root = e.create("Canvas");
        root.size = {kCanvasWidth, kCanvasHeight};
        root.add<Image>().sprite = "bg_menu";
        GameObject& die = e.create("dice", &root);
        die.set_local_position(0, -800);
        die.size = {180, 180};
        die.add<Image>().sprite = "dice_1";
        GameObject& label = e.create("label", &root);
        label.set_local_position(0, 600);
        label.size = {900, 200};
        auto& t = label.add<Text>();
        t.text = "Taps: 0";
        t.color = {1, 1, 1, 1};
    });
    // The background is drawn at a half of its size on a small window and a
    // third on a phone's full one: the redrawn part lines up with it either way.
    for (auto [w, h] : {std::pair{216, 480}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Both sizes share one scene, and the round before left it changed, so the starting state
        // is put back first.
        s["dice"].get<Image>()->sprite = "dice_1";
        s["dice"].set_local_position(0, -800);
        s["label"].get<Text>()->text = "Taps: 0";
        // The first picture is updated in part, the second is drawn once from nothing in the final
        // state. The two must match, which shows that the partial redraw left no trace of the old
        // die or text.
        Canvas partial(w, h), full(w, h);
        DrawList shown = partial.draw(s.engine);
        s["dice"].get<Image>()->sprite = "dice_5";
        s["dice"].set_local_position(200, -700);
        s["label"].get<Text>()->text = "Taps: 12";
        // Passing the list already on screen lets the renderer limit itself to what changed. The
        // new list is kept, as it now describes the picture and serves as `previous` for the last
        // check.
        DrawList next = partial.draw(s.engine, &shown);
        EXPECT_FALSE(partial.renderer().last_region().empty());
        // The label is 900 wide on a canvas of 1080 and the die stays within those bounds, so the
        // redrawn region must be narrower than the window.
        EXPECT_LT(partial.renderer().last_region().x1 - partial.renderer().last_region().x0, w)
            << "only the changed part is drawn";
        full.draw(s.engine);
        const auto a = partial.picture(), b = full.picture();
        int differ = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                const auto p = a.at(x, y), q = b.at(x, y);
                // A stretch started part-way rounds its steps a level apart, no more.
                if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 6) ++differ;
            }
        EXPECT_EQ(differ, 0);
        // Nothing changed: nothing is drawn.
        EXPECT_FALSE(partial.renderer().render(partial.renderer().collect(s.engine, partial.view()), &next));
    }
}

// What lies wholly under a popup's opaque card is neither rasterised nor
// drawn; what pokes out of the card, or lies under a fading card, still is.
TEST(Renderer, WhatAPopupCardHidesIsNotDrawn) {
    Scene s([](Engine& e) {
        GameObject& root = e.create("Canvas");
        root.size = {kCanvasWidth, kCanvasHeight};
        root.add<Image>().sprite = "bg_menu";
        GameObject& logo = e.create("logo", &root);
        logo.set_local_position(0, 300);
        // The logo spans y 112.5 to 487.5 and x -300 to 300, well inside the card, which reaches
        // 490 sideways and 820 up and down.
        logo.size = {600, 375};
        logo.add<Image>().sprite = "logo";
        GameObject& name = e.create("name", &root);
        name.set_local_position(0, 150);
        name.size = {500, 80};
        auto& t = name.add<Text>();
        t.text = "Velmora";
        t.font_size = 50;
        GameObject& edge = e.create("edge", &root);
        // Its lower edge is at -760 - 60 = -820, level with the card's own. An item that reaches
        // the card's rim like this must not count as hidden.
        edge.set_local_position(0, -760);
        edge.size = {300, 120};
        edge.add<Image>().sprite = "button_red";
        // Created last, so it is drawn last. Only items drawn before the card can be hidden by it.
        GameObject& card = e.create("card", &root);
        card.size = {980, 1640};
        card.add<Image>().sprite = "popup";
    });
    Canvas c(540, 1200);
    DrawList list = c.renderer().collect(s.engine, c.view());
    // Turns the flags into a map keyed by a text item's words or an image's sprite. hidden_items
    // gives one flag per item in list order, so the same index serves both.
    auto hidden_of = [&](const DrawList& l) {
        std::map<std::string, bool> out;
        const std::vector<char> hidden = platform::sdl::hidden_items(l);
        for (std::size_t i = 0; i < l.items.size(); ++i)
            out[l.items[i].kind == platform::sdl::DrawItem::Kind::text ? l.items[i].text : l.items[i].sprite] = hidden[i];
        return out;
    };
    auto hidden = hidden_of(list);
    EXPECT_TRUE(hidden["logo"]);
    EXPECT_TRUE(hidden["Velmora"]);
    EXPECT_FALSE(hidden["button_red"]) << "it pokes out of the card's bottom edge";
    EXPECT_FALSE(hidden["bg_menu"]);
    EXPECT_FALSE(hidden["popup"]);
    // Rendering comes after collecting, so the counters show what the list really cost: the logo
    // and the name were never prepared.
    c.renderer().render(list);
    EXPECT_EQ(c.renderer().sprite_rasterisations(), 3) << "the background, the button and the card";
    EXPECT_EQ(c.renderer().text_renders(), 0);

    // Even a slight transparency lets what lies underneath show through, so at 0.9 the card must
    // stop hiding things.
    s["card"].get<Image>()->color.a = 0.9f;
    list = c.renderer().collect(s.engine, c.view());
    hidden = hidden_of(list);
    EXPECT_FALSE(hidden["logo"]) << "a fading card hides nothing";
    EXPECT_FALSE(hidden["Velmora"]);

    // An opaque sheet over the window (an ad card's backing) hides everything before it.
    platform::sdl::DrawItem sheet;
    sheet.kind = platform::sdl::DrawItem::Kind::rect;
    // Borrows the transform of the full-canvas background. With that, 4000 units each way reach
    // far past the canvas's half size of 540 by 1200, and past the window.
    sheet.to_pixels = list.items.front().to_pixels;
    sheet.x0 = -4000, sheet.y0 = -4000, sheet.x1 = 4000, sheet.y1 = 4000;
    sheet.color = {0.1f, 0.1f, 0.2f, 1};
    list.append({sheet});
    const std::vector<char> under = platform::sdl::hidden_items(list);
    // Stops before the last item, the sheet itself, which has nothing drawn over it and is checked
    // on its own afterwards.
    for (std::size_t i = 0; i + 1 < list.items.size(); ++i) EXPECT_TRUE(under[i]) << i;
    EXPECT_FALSE(under.back());
}

TEST(Renderer, ButtonsShowPressedAndNotInteractable) {
    struct Case {
        const char* what;
        bool interactable;
        bool pressed;
        int max_green;  // of 255 for a pure green picture
        int min_green;
    };
    // The ranges do not overlap, so each state must look different from the others. Pressed has to
    // darken the full green of 255 to between 180 and 210.
    const Case cases[] = {
        {"idle", true, false, 255, 240},
        {"pressed", true, true, 210, 180},
        {"not interactable", false, false, 110, 70},  // darker and half transparent over black
    };
    for (const auto& k : cases) {
        Scene s([&](Engine& e) {
            GameObject& root = e.create("Canvas");
            GameObject& b = block(e, "button", &root, {0, 0}, {400, 200}, kGreen);
            b.add<Button>().interactable = k.interactable;
        });
        // Presses at the canvas's centre, where the button lies, and does not release, so the
        // button is still held down when the picture is drawn.
        if (k.pressed) s.engine.pointer_down({0, 0});
        Canvas c(216, 480);
        c.draw(s.engine);
        const int g = c.at_canvas(0, 0).g;
        EXPECT_LE(g, k.max_green) << k.what;
        EXPECT_GE(g, k.min_green) << k.what;
    }
}

}  // namespace
