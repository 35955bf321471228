// The menu's labels in the scripts whose words are long or joined (Malayalam,
// Tamil, Hindi, Arabic), laid out by the window's renderer at the window
// shapes players use: a label never breaks inside a word or a letter's
// cluster, and never shrinks below the legible floor (60 % of its size).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "game/menu/menusetresolution.h"
#include "rules/achievement_table.h"
#include "platform/core/engine.h"
#include "platform/ui/line_break.h"
#include "platform/core/log.h"
#include "platform/sdl/renderer.h"
#include "platform/core/settings.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/scenes.h"

using namespace platform;
using platform::sdl::CanvasView;
using platform::sdl::DrawItem;
using platform::sdl::Renderer;

namespace {

struct Case {
    const char* language_button;
    int w, h;
};

std::string name_of(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.language_button) + "_" + std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

// Whether `lines` are `text` cut only where a line may break (the spaces at a cut dropped).
bool cut_only_at_breaks(const std::string& text, const std::vector<std::string>& lines, bool rtl, std::string& why) {
    std::vector<std::string> ordered = lines;
    if (rtl) std::reverse(ordered.begin(), ordered.end());  // display order: the first line is the rightmost part
    const std::vector<std::size_t> breaks = line_break_offsets(text);
    std::size_t at = 0;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) ++at;
        if (text.compare(at, ordered[i].size(), ordered[i]) != 0) {
            why = "line \"" + ordered[i] + "\" is not the text's next part";
            return false;
        }
        if (i > 0 && std::find(breaks.begin(), breaks.end(), at) == breaks.end() && text[at - 1] != '\n') {
            why = "a line starts inside a word: \"" + ordered[i] + "\"";
            return false;
        }
        at += ordered[i].size();
    }
    return true;
}

class MenuLabels : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        Settings::reset();
        Settings::set(menusetresolution::kProbeSetting, "");
        menusetresolution::reset_process_state();
        EventLog::instance().set_echo(false);
        engine_ = std::make_unique<Engine>();
        scenes::register_game_scenes(*engine_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, GetParam().w, GetParam().h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        renderer_ = std::make_unique<Renderer>(sdl_);
    }
    void TearDown() override {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        engine_.reset();
        Settings::reset();
        menusetresolution::reset_process_state();
    }

    bool tap(const std::string& name) {
        GameObject* o = engine_->find(name);
        if (!o || !engine_->tap(*o)) return false;
        engine_->step();
        return true;
    }

    // Every text drawn now: none broken inside a word, none below the floor.
    void check_texts(const std::string& screen) {
        const auto list = renderer_->collect(*engine_, CanvasView::fit(GetParam().w, GetParam().h));
        int checked = 0;
        for (const DrawItem& item : list.items) {
            if (item.kind != DrawItem::Kind::text || item.text.empty()) continue;
            const Renderer::TextLayout layout = renderer_->text_layout(item);
            if (layout.lines.empty()) continue;
            ++checked;
            EXPECT_GE(layout.pt, static_cast<int>(std::ceil(layout.asked_pt * 0.6)) - 1)
                << screen << ": \"" << item.text << "\" shrank from " << layout.asked_pt << " pt to " << layout.pt;
            std::string why;
            EXPECT_TRUE(cut_only_at_breaks(item.text, layout.lines, is_rtl(item.text), why)) << screen << ": " << why;
        }
        EXPECT_GE(checked, 3) << screen << ": the screen shows its labels";
    }
    static bool is_rtl(const std::string& text);

    // The texts of `names` as drawn now (a label's own text or the child its
    // language shows) take two lines before they shrink: none drawn below
    // `at_least` of its size.
    void check_wrapped(const std::string& screen, const std::vector<std::string>& names, double at_least) {
        std::set<std::string> texts;
        for (const std::string& n : names) {
            GameObject* o = engine_->find(n);
            if (!o) continue;
            if (Text* own = o->get<Text>(); own && own->enabled()) texts.insert(own->text);
            for (int i = 0; i < o->child_count(); ++i)
                if (o->child(i)->active_self()) texts.insert(o->child(i)->get<Text>()->text);
        }
        ASSERT_FALSE(texts.empty()) << screen;
        int seen = 0;
        const auto list = renderer_->collect(*engine_, CanvasView::fit(GetParam().w, GetParam().h));
        for (const DrawItem& item : list.items) {
            if (item.kind != DrawItem::Kind::text || !texts.count(item.text)) continue;
            ++seen;
            const Renderer::TextLayout layout = renderer_->text_layout(item);
            EXPECT_GE(layout.pt, static_cast<int>(layout.asked_pt * at_least))
                << screen << ": \"" << item.text << "\" shrank from " << layout.asked_pt << " pt to " << layout.pt
                << " on " << layout.lines.size() << " line(s)";
        }
        EXPECT_EQ(seen, static_cast<int>(texts.size())) << screen;
    }

    std::unique_ptr<Engine> engine_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace

#include "platform/ui/text_shaping.h"

namespace {

bool MenuLabels::is_rtl(const std::string& text) { return is_rtl_text(text); }

TEST_P(MenuLabels, BreakBetweenWordsAndStayAboveTheFloor) {
    engine_->load_scene_now(scenes::kMenuScene);
    engine_->step();
    ASSERT_TRUE(tap(GetParam().language_button));
    check_texts("title");
    ASSERT_TRUE(tap("guest"));
    engine_->run_for(1.0);
    check_texts("main menu");
    ASSERT_TRUE(tap("settings_popup_on"));
    engine_->run_for(0.5);
    check_texts("settings");
    // The day's bonus, come up meanwhile, has its own check.
    for (const char* close : {"settings_popup_close", "DailyBonus close"}) {
        if (engine_->find(close)) tap(close);
        engine_->run_for(0.5);
    }
    check_texts("daily bonus");
    if (engine_->find("DailyBonus close")) {
        ASSERT_TRUE(tap("DailyBonus close"));
    }
    // Nineteen rows of a title and what each asks for: the long ones wrap.
    ASSERT_TRUE(tap("achievements button"));
    engine_->run_for(0.5);
    check_texts("achievements");
    std::vector<std::string> hints;
    for (const auto& row : profile::achievements()) hints.push_back(std::string(row.button) + " hint");
    check_wrapped("achievements", hints, 0.8);
}

INSTANTIATE_TEST_SUITE_P(Window, MenuLabels,
                         ::testing::Values(Case{"malayalam", 540, 1200}, Case{"tamil", 540, 1200},
                                           Case{"hindi", 540, 1200}, Case{"arabic", 540, 1200},
                                           Case{"malayalam", 414, 921}, Case{"tamil", 1400, 800},
                                           Case{"arabic", 1080, 2400}),
                         name_of);

// The break rules themselves, on the labels that went wrong: a Malayalam
// vowel sign never starts a line, words stay whole in every script.
TEST(LineBreaks, NeverInsideAWordOrACluster) {
    const std::vector<std::string> texts{
        "സുഹൃത്തുക്കളുമായി കളിക്കുക",  // Play with Friends
        "நண்பர்களுடன் விளையாடு", "लीडरबोर्ड देखें और दोस्तों के साथ खेलें", "Play with Friends",
        "简体中文排行榜"};
    for (const std::string& text : texts) {
        // Narrow enough that every text needs several lines.
        const auto width = [](const std::string& s) { return static_cast<int>(utf8_to_u32(s).size()) * 10; };
        const std::vector<std::string> lines = break_lines(text, 60, width);
        ASSERT_GE(lines.size(), 2u) << text;
        std::string why;
        EXPECT_TRUE(cut_only_at_breaks(text, lines, false, why)) << text << ": " << why;
        for (const std::string& line : lines) {
            const char32_t first = utf8_to_u32(line).front();
            // Malayalam, Tamil and Devanagari vowel signs and viramas.
            const bool sign = (first >= 0x0D3E && first <= 0x0D57) || (first >= 0x0BBE && first <= 0x0BCD) ||
                              (first >= 0x093E && first <= 0x094D);
            EXPECT_FALSE(sign) << "a line of \"" << text << "\" starts with a vowel sign";
        }
    }
    const std::vector<std::size_t> none = line_break_offsets("സുഹൃത്തുക്കളുമായി");
    EXPECT_TRUE(none.empty()) << "one Malayalam word has no break inside";
}

TEST(LineBreaks, RightToLeftLinesTakeTheirWordsFromTheRight) {
    // Display order: "c b a" reads a, b, c from the right.
    const auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
    const std::vector<std::string> lines = break_lines("ccc bbb aaa", 70, width, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "bbb aaa");
    EXPECT_EQ(lines[1], "ccc");
    EXPECT_EQ(break_lines("one\ntwo", 1000, width), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(break_lines("", 100, width).size(), 1u);
}

}  // namespace

namespace {

// In a right-to-left language the settings' rows read from the right: each
// label sits right of its switch, aligned right; back in English they return.
TEST(SettingsRows, MirrorInRightToLeftLanguages) {
    Settings::reset();
    Settings::set(menusetresolution::kProbeSetting, "");
    menusetresolution::reset_process_state();
    EventLog::instance().set_echo(false);
    for (const char* language : {"arabic", "English"}) {
        menusetresolution::reset_process_state();
        Engine engine;
        scenes::register_game_scenes(engine);
        engine.load_scene_now(scenes::kMenuScene);
        engine.step();
        auto tap = [&](const std::string& name) {
            GameObject* o = engine.find(name);
            const bool ok = o && engine.tap(*o);
            engine.step();
            return ok;
        };
        ASSERT_TRUE(tap(language));
        ASSERT_TRUE(tap("guest"));
        engine.run_for(1.0);
        ASSERT_TRUE(tap("settings_popup_on"));
        engine.run_for(0.5);
        const bool rtl = std::string(language) == "arabic";
        for (const char* row : {"sound", "music", "vibration"}) {
            GameObject* label = engine.find_any(std::string(row) + " label");
            GameObject* r = engine.find_any(std::string(row) + " row");
            ASSERT_NE(label, nullptr);
            ASSERT_NE(r, nullptr);
            GameObject* other = nullptr;  // the switch beside the label
            for (int i = 0; i < r->child_count(); ++i)
                if (r->child(i) != label) other = r->child(i);
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(label->local_position().x > other->local_position().x, rtl)
                << language << ": the " << row << " label's side";
        }
    }
    Settings::reset();
    menusetresolution::reset_process_state();
}

// The top bar reads from the right in Arabic: the name on the avatar's left
// and aligned to it, the coin count on the coin's left, and back again.
TEST(TopBar, MirrorsInRightToLeftLanguages) {
    Settings::reset();
    Settings::set(menusetresolution::kProbeSetting, "");
    menusetresolution::reset_process_state();
    EventLog::instance().set_echo(false);
    for (const char* language : {"arabic", "English"}) {
        menusetresolution::reset_process_state();
        Engine engine;
        scenes::register_game_scenes(engine);
        engine.load_scene_now(scenes::kMenuScene);
        engine.step();
        GameObject* button = engine.find(language);
        ASSERT_TRUE(button && engine.tap(*button));
        engine.step();
        GameObject* guest = engine.find("guest");
        ASSERT_TRUE(guest && engine.tap(*guest));
        engine.run_for(1.0);
        const bool rtl = std::string(language) == "arabic";
        struct Pair {
            const char *label, *icon;
        };
        for (const Pair& p : {Pair{"owner name", "owner avatar"}, Pair{"coins", "coin icon"}}) {
            GameObject* label = engine.find_any(p.label);
            GameObject* icon = engine.find_any(p.icon);
            ASSERT_NE(label, nullptr) << p.label;
            ASSERT_NE(icon, nullptr) << p.icon;
            EXPECT_EQ(label->local_position().x < icon->local_position().x, rtl) << language << ": " << p.label << "'s side";
            EXPECT_EQ(label->get<Text>()->align, rtl ? Align::right : Align::left) << language << ": " << p.label;
        }
    }
    Settings::reset();
    menusetresolution::reset_process_state();
}

// A tile's label that does not fit on one line wraps to two instead of
// shrinking to the floor on one (the Tamil "Leaderboard").
TEST(MenuTiles, ALongLabelTakesTwoLines) {
    Settings::reset();
    Settings::set(menusetresolution::kProbeSetting, "");
    menusetresolution::reset_process_state();
    EventLog::instance().set_echo(false);
    Engine engine;
    scenes::register_game_scenes(engine);
    engine.load_scene_now(scenes::kMenuScene);
    engine.step();
    GameObject* button = engine.find("tamil");
    ASSERT_TRUE(button && engine.tap(*button));
    engine.step();
    GameObject* guest = engine.find("guest");
    ASSERT_TRUE(guest && engine.tap(*guest));
    engine.run_for(1.0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1200, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        Renderer renderer(sdl);
        GameObject* tile = engine.find("leaderboard button");
        ASSERT_NE(tile, nullptr);
        const CanvasView view = CanvasView::fit(540, 1200);
        const Vec2 at = view.to_pixels(tile->world_matrix().apply(0, 0));
        bool found = false;
        for (const DrawItem& item : renderer.collect(engine, view).items) {
            if (item.kind != DrawItem::Kind::text) continue;
            const Vec2 c = item.to_pixels.apply((item.x0 + item.x1) / 2, (item.y0 + item.y1) / 2);
            if (std::abs(c.x - at.x) > 10 || std::abs(c.y - at.y) > 10) continue;
            found = true;
            const Renderer::TextLayout layout = renderer.text_layout(item);
            EXPECT_EQ(layout.lines.size(), 2u) << item.text;
            EXPECT_GE(layout.pt, layout.asked_pt * 0.75) << item.text << ": " << layout.pt << " of " << layout.asked_pt << " pt";
        }
        EXPECT_TRUE(found) << "the tile's label is drawn";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    Settings::reset();
    menusetresolution::reset_process_state();
}

}  // namespace
