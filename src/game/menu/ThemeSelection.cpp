/*
 * Dresses the board from a table of five looks and runs the carousel that picks one. In the menu
 * scene Swipe turns pointer events into page moves and keeps the current page in the shared
 * themesint, which ThemeSelection_fn() then stores as the selected theme. In other scenes start()
 * reads that stored number and apply() sets the pictures. Pages and themes share the numbers 1 to
 * 5, while the looks array is indexed from 0.
 */
#include "game/menu/ThemeSelection.h"

#include <array>
#include <cmath>
#include <utility>

#include "game/menu/onelabledscript.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;

namespace {
constexpr int kMenuScene = 0;

// Theme 3 gets "board_theme3", "bg_game_theme3" and "board_center_theme3". Theme 1 has unnumbered
// names and no centre picture. The panel name stays empty, so set_sprite() leaves the panels as
// the scene has them, and the home pictures are the same in all five.
themes::ThemeLook look(const char* prefix, int theme) {
    themes::ThemeLook l{prefix, "", "", "", "home_red", "home_green", "home_yellow", "home_blue", ""};
    if (theme == 1) {
        l.board = "board";
        l.bg = "bg_game";
    } else {
        const std::string n = std::to_string(theme);
        l.board = "board_theme" + n;
        l.bg = "bg_game_theme" + n;
        l.center = "board_center_theme" + n;
    }
    return l;
}

void set_sprite(Image* image, const std::string& sprite) {
    if (image && !sprite.empty()) image->sprite = sprite;
}
}  // namespace

ThemeSelection::ThemeSelection()
    : looks{look("default", 1), look("forest", 2), look("desert", 3), look("snow", 4), look("water", 5)} {}

void ThemeSelection::start() {
    if (engine().active_scene() == kMenuScene) {
        // The flag is raised only while no theme has been stored; the board objects are not
        // touched in this scene.
        if (!store().has(themes::kSelectedTheme)) store().set_int(themes::kNewWorldFlag, 1);
        return;
    }
    apply(store().get_int(themes::kSelectedTheme));
}

void ThemeSelection::apply(int stored) {
    // Out-of-range values fall back to theme 1, so the index below stays within 0 to 4: a stored 7
    // gives looks[0], a stored 5 gives looks[4].
    const int theme = stored >= 2 && stored <= themes::kThemeCount ? stored : 1;
    const themes::ThemeLook& l = looks[static_cast<std::size_t>(theme - 1)];
    set_sprite(board.get(), l.board);
    for (Image* panel : {redpanel.get(), bluepanel.get(), greenpanel.get(), yellowpane.get()}) set_sprite(panel, l.panel);
    set_sprite(redhome.get(), l.redhome);
    set_sprite(greenhome.get(), l.greenhome);
    set_sprite(yellowhome.get(), l.yellowhome);
    set_sprite(bluehome.get(), l.bluehome);
    set_sprite(bg.get(), l.bg);
    if (GameObject* centre = boardCenter ? &boardCenter->object() : nullptr) {
        if (theme == 1 || l.center.empty()) {
            centre->set_active(false);
        } else {
            boardCenter->sprite = l.center;
            centre->set_active(true);
        }
    }
}

void ThemeSelection::ThemeSelection_fn() {
    // Closed before the checks, so the popup goes away even when the page is refused or already
    // selected.
    if (GameObject* popup = themeselectionpopup.get()) popup->set_active(false);
    const int k = onenabledscript ? onenabledscript->themesint : 0;
    if (k < 1 || k > themes::kThemeCount) return;
    if (store().has(themes::kSelectedTheme) && store().get_int(themes::kSelectedTheme) == k) return;
    store().set_int(themes::kSelectedTheme, k);
    // Written only when absent, so a value already there is kept.
    if (!store().has(themes::kNewWorldFlag)) store().set_int(themes::kNewWorldFlag, 1);
}

GameObject* ThemeSelection::tick(int theme) const {
    switch (theme) {
        case 1: return classictick.get();
        case 2: return forestclick.get();
        case 3: return desertclick.get();
        case 4: return snowclick.get();
        case 5: return aquaclick.get();
        default: return nullptr;
    }
}

void ThemeSelection::describe(Fields& f) const {
    for (const auto& l : looks) {
        const std::string p = l.prefix;
        const bool classic = p == "default";
        f((p + "board").c_str(), l.board)((p + "bg").c_str(), l.bg)((p + "panel").c_str(), l.panel);
        const std::array<std::pair<const char*, const std::string*>, 4> homes{
            {{"red", &l.redhome}, {"green", &l.greenhome}, {"yellow", &l.yellowhome}, {"blue", &l.bluehome}}};
        // The classic look's names put the colour first: defaultredhomepanel, foresthomeredpanel.
        for (const auto& [colour, sprite] : homes)
            f((classic ? p + colour + "homepanel" : p + "home" + colour + "panel").c_str(), *sprite);
        // The water look's centre is listed as "aquacenter", though its other fields keep the
        // "water" prefix. The classic look has no centre entry.
        if (!classic) f(((p == "water" ? std::string("aqua") : p) + "center").c_str(), l.center);
    }
    f("board", board)("bg", bg)("boardCenter", boardCenter)("themeselectionpopup", themeselectionpopup);
}

// ---- the carousel

void Swipe::update() {
    // Events are handled in order, so a press and its release arriving in the same frame still
    // make a complete swipe.
    const auto& events = engine().pointer_events();
    for (const PointerEvent& ev : events) {
        switch (ev.phase) {
            case PointerEvent::Phase::began:
                start = true;
                startPos = firstClickPos = ev.position;
                directionChosen = false;
                break;
            case PointerEvent::Phase::moved:
                direction = {ev.position.x - startPos.x, ev.position.y - startPos.y};
                break;
            case PointerEvent::Phase::ended:
                endpos = secondClickPos = ev.position;
                directionChosen = true;
                swipe_released();
                break;
        }
    }
}

// Finger and mouse share one road: one move per press, at least
// `minSwipeLength` long, mainly sideways, and only while no move runs.
void Swipe::swipe_released() {
    touchDirection = startPos.x - endpos.x;
    if (!themespopup || !themespopup->active_in_hierarchy() || !start) return;
    // Uses up the press; another release without a new press is then refused above.
    start = false;
    currentSwipe = {secondClickPos.x - firstClickPos.x, secondClickPos.y - firstClickPos.y};
    const float length = std::hypot(currentSwipe.x, currentSwipe.y);
    // The second test keeps the division below from a zero length even if minSwipeLength is set to
    // 0.
    if (length < minSwipeLength || length <= 0) return;
    const float x = currentSwipe.x / length, y = currentSwipe.y / length;
    // With a unit vector, 0.5 means 30 degrees from the horizontal. A drag of (-100, 40) has y of
    // about 0.37 and passes; (-100, 60) has about 0.51 and is refused.
    if (y <= -0.5f || y >= 0.5f) return;  // mainly up or down
    // A drag to the left pulls the next page in from the right, hence +1.
    if (x < 0) {
        log_info("Left");
        move_page(+1);
    } else {
        log_info("right");
        move_page(-1);
    }
}

bool Swipe::move_page(int step) {
    if (!touchflag || !enablescriptthemes || !themes) return false;
    const int target = enablescriptthemes->themesint + step;
    if (target < 1 || target > themes::kThemeCount) return false;
    // Blocks further moves until finish_move() or place() sets it again. themesint keeps the old
    // page during the tween.
    touchflag = false;
    // Relative to where the strip stands: page 2 opened at -862 moves to -1729, the opening
    // position of page 3.
    const float to = themes->local_position().x - themes::kPageWidth * static_cast<float>(step);
    // The tween can outlive this component, so the callback checks the life token before it uses
    // this.
    move_tween_ = engine()
                      .move_local_x(*themes, to, kMoveSeconds)
                      .on_complete([this, target, life = life_token()] {
                          if (life->alive) finish_move(target);
                      })
                      .id();
    return true;
}

void Swipe::finish_move(int target) {
    touchflag = true;
    if (GameObject* dot = themesselectiondot.get())
        dot->set_local_position({themes::dot_x(target), dot->local_position().y, 0});
    if (enablescriptthemes) enablescriptthemes->themesint = target;
    log_info("theme page " + std::to_string(target));
    const int stored = store().get_int(themes::kSelectedTheme);
    // The select button is disabled on the page that is already stored. When the stored value
    // names no page, the button is left as it is.
    if (Button* b = themeselectionbutton.get(); b && themes::page_of(stored) != 0) b->interactable = target != stored;
}

// The page must be 1 to 5, because opening_x() indexes its table unchecked. The running tween is
// cancelled first, or it would drag the strip off the new position, and touchflag is set here so
// that swipes are accepted straight after opening.
void Swipe::place(int page) {
    if (GameObject* strip = themes.get()) {
        engine().cancel_move_tweens(*strip);
        strip->set_local_position({themes::opening_x(page), 0, 0});
    }
    if (GameObject* dot = themesselectiondot.get()) dot->set_local_position({themes::dot_x(page), themes::kDotY, 0});
    if (enablescriptthemes) enablescriptthemes->themesint = page;
    touchflag = true;
}

void Swipe::describe(Fields& f) const {
    f("startPos", startPos)("endpos", endpos)("direction", direction)("directionChosen", directionChosen)(
        "touchDirection", touchDirection)("start", start)("touchflag", touchflag)("firstClickPos", firstClickPos)(
        "secondClickPos", secondClickPos)("currentSwipe", currentSwipe)("minSwipeLength", minSwipeLength);
}
