// Every popup of the menu, the game and the cups scenes laid out as a
// player should see it: its close and back buttons wholly on its card (not
// over the border or its round corner, not half off it), and every text on
// its blue header band wholly inside the band and white, as every heading
// is. The band is where the "popup" picture draws it for the panel's size
// (tests/scenes/menu/settings_test.cpp checks that against the picture).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "art/popup.h"
#include "game/localisation/LocalizedText.h"
#include "platform/ui/ui.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/minigame/minigame_scene.h"
#include "support/scene_fixture.h"

namespace {

using platform::GameObject;
using platform::Vec2;

struct Rect {
    float x0, y0, x1, y1;
    bool inside(const Rect& outer, float slack = 0.5f) const {
        return x0 >= outer.x0 - slack && x1 <= outer.x1 + slack && y0 >= outer.y0 - slack && y1 <= outer.y1 + slack;
    }
    bool overlaps_rows(const Rect& o) const { return y0 < o.y1 && y1 > o.y0; }
};

// An object's rectangle in the canvas, its parents' places and scales applied.
Rect canvas_rect(const GameObject& o) {
    const auto m = o.world_matrix();
    const Vec2 a = m.apply(-o.pivot.x * o.size.x, -o.pivot.y * o.size.y);
    const Vec2 b = m.apply((1 - o.pivot.x) * o.size.x, (1 - o.pivot.y) * o.size.y);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool is_panel(const GameObject& o) {
    const auto* img = o.get<platform::Image>();
    return img && img->sprite == "popup" && o.size.x > 0 && o.size.y > 0;
}

// The card the "popup" picture draws inside its rectangle (its side, top
// and bottom insets and the round corners' reach), and its band.
struct Card {
    Rect card, band;
};
Card card_of(const GameObject& panel) {
    const Rect r = canvas_rect(panel);
    const float w = r.x1 - r.x0, h = r.y1 - r.y0;
    const float unit = std::min(w, h) / 400;
    const ludo_art::PopupBand band = ludo_art::popup_header_band(w, h);
    const float side = 10 * unit;
    return {{r.x0 + side, r.y0 + 14 * unit, r.x1 - side, r.y1 - 8 * unit},
            {r.x0 + side, r.y1 - band.top - band.height, r.x1 - side, r.y1 - band.top}};
}

// What a panel's popup holds: the panel's own children where the popup is
// its own panel (a notice, the game's drop-down), else its siblings.
void for_each_part(GameObject& panel, const std::function<void(GameObject&)>& fn) {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (&o == &panel || is_panel(o) || !o.active_self()) return;  // another card is checked on its own
        // A popup inside this one (a picker over an editor) has a card of its own.
        for (auto& c : o.children())
            if (is_panel(*c)) return;
        fn(o);
        // A label's children are its languages: its own rectangle stands for them.
        if (o.get<LocalizedText>()) return;
        for (auto& c : o.children()) walk(*c);
    };
    if (panel.child_count() > 0) {
        for (auto& c : panel.children()) walk(*c);
    } else if (GameObject* parent = panel.parent()) {
        for (auto& c : parent->children()) walk(*c);
    }
}

class PopupLayout : public testsupport::SceneFixture {
protected:
    // Checks every card under `root`; returns the names of the cards checked.
    std::set<std::string> check_cards(GameObject& root) {
        std::set<std::string> cards;
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            for (auto& c : o.children()) walk(*c);
            if (!is_panel(o) || o.size.x < 300) return;
            const std::string where = (o.parent() ? o.parent()->name() + "/" : "") + o.name();
            cards.insert(where);
            const Card card = card_of(o);
            for_each_part(o, [&](GameObject& part) {
                const auto* img = part.get<platform::Image>();
                if (img && part.get<platform::Button>() && (img->sprite == "icon_close" || img->sprite == "icon_back")) {
                    EXPECT_TRUE(canvas_rect(part).inside(card.card)) << where << ": " << part.name() << " off its card";
                    return;
                }
                const auto* text = part.get<platform::Text>();
                if (!text || (text->text.empty() && !part.get<LocalizedText>())) return;
                const Rect r = canvas_rect(part);
                if (!r.overlaps_rows(card.band) || r.x1 < card.card.x0 || r.x0 > card.card.x1) return;
                // A caption of a control that stands on the band (a toggle's) is no heading.
                for (GameObject* up = part.parent(); up && up != o.parent(); up = up->parent())
                    if (up->get<platform::Button>()) return;
                EXPECT_TRUE(r.inside(card.band)) << where << ": " << part.name() << " crosses its band";
                EXPECT_EQ(text->color.r + text->color.g + text->color.b, 3.f)
                    << where << ": " << part.name() << " is not white like the other headings";
            });
        };
        walk(root);
        return cards;
    }
};

TEST_F(PopupLayout, TheMenusPopupsKeepTheirButtonsOnTheCardAndTheirHeadingsOnTheBand) {
    open_menu();
    const auto cards = check_cards(any("Canvas"));
    for (const char* popup : {"SETTINGS_popup/panel", "rules/panel", "rateusPopup/panel", "languages lobby/panel",
                              "offline number of players selection popup/panel", "avatar selection/panel",
                              "exitpopup/panel", "DailyBonus/panel", "achievementspopup/panel",
                              "FRIEND LIST POPUP/panel", "leaderboard/panel", "profileinfopopup/panel",
                              "bet and number of players/panel"})
        EXPECT_TRUE(cards.count(popup)) << popup << " was not checked";
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(), [](const std::string& c) {
        return c.find("noInternetPopup") != std::string::npos;
    }));
}

TEST_F(PopupLayout, TheGameAndCupsPopupsToo) {
    for (const int scene : {scenes::kLocalGameScene, scenes::kMiniGameScene}) {
        SCOPED_TRACE(scene);
        for (const char* key : {"red_is_present", "red_is_human", "green_is_present", "green_is_human"})
            store().set_int(key, 1);
        engine().load_scene_now(scene);
        engine().step();
        const auto cards = check_cards(any("Canvas"));
        EXPECT_GE(cards.size(), scene == scenes::kLocalGameScene ? 3u : 3u);
    }
}

}  // namespace
