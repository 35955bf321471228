// Localised labels in the real window, one per writing system the game
// shows: each screenshot must show ink, and that ink must not be the empty
// boxes ("tofu") a font draws for characters it lacks. Two references are
// drawn beside the label: the same number of characters no font has, in the
// label's own font (its tofu), and the label's text in a font without the
// script.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/localisation/language_table.h"
#include "platform/core/engine.h"
#include "platform/ui/fonts.h"
#include "platform/core/log.h"
#include "platform/sdl/window.h"
#include "platform/services/store.h"
#include "platform/ui/text_shaping.h"
#include "platform/ui/ui.h"
#include "support/display.h"
#include "support/pixels.h"

namespace fs = std::filesystem;
using namespace platform;
using platform::sdl::Window;
using platform::sdl::WindowOptions;

namespace {

struct ScriptCase {
    Script script;
    const char* language;  // the stored value whose labels are written in it
};

// A language for every writing system the game's labels use.
const ScriptCase kScripts[] = {
    {Script::latin, "english"},     {Script::cyrillic, "russian"}, {Script::arabic, "arabic"},
    {Script::arabic, "urdu"},       {Script::devanagari, "hindi"}, {Script::devanagari, "marathi"},
    {Script::bengali, "bengali"},   {Script::tamil, "tamil"},      {Script::telugu, "telungu"},
    {Script::kannada, "kannada"},   {Script::malayalam, "malayalam"}, {Script::cjk, "china"},
};

constexpr Vec2 kRowSize{960, 220};
constexpr float kLabelY = 600, kTofuY = 0, kLackingY = -600;
const Color kBackground{0.04f, 0.05f, 0.08f, 1};

// Whether the face holds any of the script's sample characters.
bool face_has_any(const FontFace& face, Script script) {
    if (face.file.empty()) return false;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), 24, face.index);
    if (!font) return false;
    bool any = false;
    for (char32_t c : script_sample(script)) any = any || TTF_GlyphIsProvided32(font, static_cast<Uint32>(c));
    TTF_CloseFont(font);
    return any;
}

// The font key of another script whose font has none of this script's letters.
std::optional<std::string> lacking_font_key(Script script) {
    for (Script other : kAllScripts) {
        if (other == script || other == Script::latin) continue;
        if (!face_has_any(font_face_for(other), script)) return std::string(to_string(other));
    }
    return std::nullopt;
}

GameObject& row(Engine& e, GameObject& canvas, const std::string& name, float y) {
    GameObject& o = e.create(name, &canvas);
    o.set_local_position(0, y);
    o.size = kRowSize;
    return o;
}

Text& plain_text(GameObject& o, const std::string& text, const std::string& font) {
    auto& t = o.add<Text>(TextKind::distance_field);
    t.text = text;
    t.font = font;
    t.font_size = 80;
    t.color = {1, 1, 1, 1};
    return t;
}

// Ink: the bright pixels of white text on the dark background.
struct Ink {
    std::vector<bool> mask;
    int count = 0;
};

Ink ink_in(const testsupport::Picture& p, const sdl::CanvasView& view, float y) {
    const Vec2 top_left = view.to_pixels({-kRowSize.x / 2, y + kRowSize.y / 2});
    const Vec2 bottom_right = view.to_pixels({kRowSize.x / 2, y - kRowSize.y / 2});
    Ink ink;
    for (int py = static_cast<int>(top_left.y); py < static_cast<int>(bottom_right.y); ++py)
        for (int px = static_cast<int>(top_left.x); px < static_cast<int>(bottom_right.x); ++px) {
            const testsupport::Rgba c = p.at(px, py);
            const bool on = (c.r + c.g + c.b) / 3 > 128;
            ink.mask.push_back(on);
            ink.count += on ? 1 : 0;
        }
    return ink;
}

// The share of inked pixels that only one of the two pictures has.
double difference(const Ink& a, const Ink& b) {
    int either = 0, one = 0;
    for (std::size_t i = 0; i < a.mask.size() && i < b.mask.size(); ++i) {
        either += a.mask[i] || b.mask[i];
        one += a.mask[i] != b.mask[i];
    }
    return either ? static_cast<double>(one) / either : 0;
}

using testsupport::TempDir;

TEST(LocalisationScreens, ALabelInEveryScriptShowsRealGlyphsNotTofu) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    EventLog::instance().set_echo(false);
    TempDir dir("ludo-l10n-shots");
    EngineOptions options;
    options.headless = false;
    Engine engine(options);
    WindowOptions w;
    w.width = 540;
    w.height = 1200;
    w.sound = false;
    Window window(engine, w);
    ASSERT_TRUE(window.ok()) << window.error();
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);

    int scene = 1;
    for (const ScriptCase& c : kScripts) {
        SCOPED_TRACE(c.language);
        const localisation::LanguageInfo* language = localisation::find_by_stored_value(c.language);
        ASSERT_NE(language, nullptr);
        LocalizedText* label = nullptr;
        engine.register_scene(scene, [&](Engine& e) {
            e.create(LocalizationManager::kObjectName).add<LocalizationManager>();
            GameObject& canvas = e.create("Canvas");
            canvas.size = {kCanvasWidth, kCanvasHeight};
            auto& bg = canvas.add<Image>();
            bg.sprite = "white";
            bg.color = kBackground;
            localisation::LabelStyle style;
            style.size = kRowSize;
            style.font_size = 80;
            label = &localisation::make_localized_label(e, canvas, "label", localisation::kPlayLocal, style);
            label->object().set_local_position(0, kLabelY);
        });
        engine.load_scene_now(scene++);
        LocalizationManager* manager = LocalizationManager::find_in_scene();
        ASSERT_NE(manager, nullptr);
        if (language->shows != localisation::LabelShows::premade_child) {
            ASSERT_TRUE(manager->LoadLocalizedText(language->file));
        }
        engine.store().set_string(LocalizationManager::kLanguageKey, c.language);
        label->refresh();

        // The text and font as the label shows them, for the references.
        const Text* shown = nullptr;
        for (int i = 0; i < label->object().child_count(); ++i)
            if (label->object().child(i)->active_self()) shown = label->object().child(i)->get<Text>();
        if (!shown) shown = label->object().get<Text>();
        ASSERT_NE(shown, nullptr);
        ASSERT_FALSE(shown->text.empty());
        EXPECT_EQ(script_of_text(shown->text), c.script) << shown->text;
        const std::u32string no_font_has(utf8_to_u32(shown->text).size(), U'\U0010FFFD');
        plain_text(row(engine, *engine.find("Canvas"), "tofu", kTofuY), u32_to_utf8(no_font_has), shown->font);
        const std::optional<std::string> lacking = lacking_font_key(c.script);
        if (lacking) plain_text(row(engine, *engine.find("Canvas"), "lacking", kLackingY), shown->text, *lacking);

        engine.step();
        window.draw_now();
        const std::string path = dir.file(std::string("label_") + c.language + ".png");
        ASSERT_TRUE(window.save_screenshot(path));
        testsupport::keep_screenshot(path, fs::path(path).filename().string());
        const testsupport::Picture picture = testsupport::load_png(path);
        ASSERT_EQ(picture.w, 540);

        const Ink real = ink_in(picture, window.view(), kLabelY);
        const Ink tofu = ink_in(picture, window.view(), kTofuY);
        const int area = static_cast<int>(real.mask.size());
        EXPECT_GT(real.count, area / 100) << "the label is blank";
        ASSERT_GT(tofu.count, area / 100) << "the tofu reference drew nothing to compare with";
        EXPECT_GT(difference(real, tofu), 0.4) << "the label looks like its font's empty boxes";
        if (lacking) {
            const Ink other = ink_in(picture, window.view(), kLackingY);
            EXPECT_GT(difference(real, other), 0.4) << "the label looks like the text in " << *lacking;
        } else {
            EXPECT_EQ(c.script, Script::latin) << "every other script has a font that lacks it";
        }
    }
}

}  // namespace
