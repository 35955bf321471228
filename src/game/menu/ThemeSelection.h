#pragma once
// The five board looks. `ThemeSelection` dresses a game scene's board, centre
// and background from "selected_theme" and, in the menu, stores the page the
// themes popup's select button was pressed on. `Swipe` moves the popup's
// carousel one page per swipe, by finger or mouse alike.
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class onelabledscript;

namespace themes {

inline constexpr int kThemeCount = 5;
inline constexpr const char* kSelectedTheme = "selected_theme";
inline constexpr const char* kNewWorldFlag = "awholenewworld";
// A swipe moves the strip by one page width from where it stands.
inline constexpr float kPageWidth = 867;
inline constexpr float kDotStep = 57;
inline constexpr float kFirstDotX = -27;
inline constexpr float kDotY = 79;
// Where the popup's opening puts the strip for page 1..5: the design's own
// table, page 2 five units short of a swipe from page 1, the rest a swipe
// apart from it, so a swipe from an opened page lands where opening that
// page would put it.
inline constexpr std::array<float, kThemeCount> kOpeningX{0, -862, -1729, -2596, -3463};

// The carousel's local x on opening, and the dot's local x, for page 1..5.
inline float opening_x(int page) { return kOpeningX[static_cast<std::size_t>(page - 1)]; }
inline float dot_x(int page) { return kFirstDotX + kDotStep * static_cast<float>(page - 1); }
// A stored theme as a page: 1..5, or 0 when it names none.
inline int page_of(int stored) { return stored >= 1 && stored <= kThemeCount ? stored : 0; }

// The pictures of one look. An empty name leaves that picture as the scene has it.
struct ThemeLook {
    const char* prefix;  // the designed name's prefix: "default", "forest", ...
    std::string board, bg, panel, redhome, greenhome, yellowhome, bluehome;
    std::string center;  // empty: the centre picture is hidden
};

}  // namespace themes

class ThemeSelection : public platform::ComponentOf<ThemeSelection> {
public:
    LUDO_COMPONENT(ThemeSelection);
    ThemeSelection();

    // Indexed by theme - 1: default, forest, desert, snow, water.
    std::array<themes::ThemeLook, themes::kThemeCount> looks;

    // Board objects (game scenes).
    platform::Ref<platform::Image> board, redpanel, bluepanel, greenpanel, yellowpane, redhome, greenhome, yellowhome,
        bluehome, bg, boardCenter;
    // Menu objects.
    platform::Ref<platform::GameObject> themeselectionpopup, classictick, forestclick, desertclick, snowclick,
        aquaclick;
    platform::Ref<onelabledscript> onenabledscript;

    void ThemeSelection_fn();
    void theme1() {}
    void theme2() {}
    void theme3() {}
    void theme4() {}
    void theme5() {}

    // The tick of theme 1..5 (nullptr outside).
    platform::GameObject* tick(int theme) const;
    // Dresses the board objects for a stored value (any other than 2..5 is the classic look).
    void apply(int stored_theme);

    void describe(platform::Fields& f) const override;

protected:
    void start() override;
};

class Swipe : public platform::ComponentOf<Swipe> {
public:
    LUDO_COMPONENT(Swipe);

    platform::Ref<platform::GameObject> themes, themespopup, themesselectiondot;
    platform::Ref<platform::Button> themeselectionbutton;
    platform::Ref<onelabledscript> enablescriptthemes;

    platform::Vec2 startPos, endpos, direction;
    bool directionChosen = false;
    float touchDirection = 0;
    bool start = false;     // a press began and has not been used
    bool touchflag = true;  // no page move is running
    platform::Vec2 firstClickPos, secondClickPos, currentSwipe;
    float minSwipeLength = 5;
    static constexpr double kMoveSeconds = 0.25;

    // Starts a move to the next (+1) or previous (-1) page; false when refused.
    bool move_page(int step);
    // Puts the carousel and the dot on a page at once (the popup's opening).
    void place(int page);

    void describe(platform::Fields& f) const override;

protected:
    void update() override;

private:
    void swipe_released();
    void finish_move(int target);
    std::uint64_t move_tween_ = 0;
};
