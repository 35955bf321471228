/*
 * Serves the rules panel and the rating popup from one component, which tells them apart by its
 * object's name when it is enabled. Opening the popup and pressing a star both go through
 * starClick(), and the count it leaves decides which link the rate button opens. The second
 * component here keeps a single object alive across scene loads.
 */
#include "game/menu/rules_rateus.h"

#include <algorithm>

#include "game/menu/links.h"
#include "platform/services/store.h"

using namespace platform;

void rules_rateus::on_enable() {
    const std::string& name = object().name();
    if (name == kRulesObject) {
        if (GameObject* c = content.get()) {
            // Only the height is reset; x and z keep the values the scene's layout gave them.
            const Vec3 p = c->local_position();
            c->set_local_position({p.x, 0, p.z});
        }
    } else if (name == kRateUsObject) {
        starClick(5);
    }
}

void rules_rateus::starClick(int starcnt) {
    // A count outside the stars there are lights what there is.
    const int n = static_cast<int>(stars.size());
    // With five stars, 0 becomes 1 and 9 becomes 5. With no stars the limits are 0 and 1, because
    // std::clamp needs its lower limit not to exceed the upper.
    starCount = std::clamp(starcnt, n > 0 ? 1 : 0, std::max(n, 1));
    if (Text* t = starCount_Text.get()) t->text = std::to_string(starCount) + (starCount == 1 ? " STAR" : " STARS");
    for (int i = 0; i < n; ++i) {
        Image* star = stars[static_cast<std::size_t>(i)].get();
        if (!star) continue;
        const bool lit = i < starCount;
        star->sprite = lit ? on_starImg : off_starImg;
        // One star picture serves both: an unlit star is greyed.
        star->color = lit ? Color{1, 1, 1, 1} : Color{0.42f, 0.45f, 0.52f, 0.55f};
    }
}

void rules_rateus::RateusBtnClk() {
    store().set_int("rated", 1);
    menu::open_link(starCount == 5 ? menu::Link::store_page : menu::Link::contact);
    // Hiding the popup means its next opening runs on_enable() again and starts from five stars.
    object().set_active(false);
}

void rules_rateus::describe(Fields& f) const {
    f("content", content)("starCount", starCount)("on_starImg", on_starImg)("off_starImg", off_starImg);
    f("starCount_Text", starCount_Text ? starCount_Text->text : std::string());
}

void DontDestroy::awake() {
    // The component registered first wins: a later one destroys its own object and leaves the
    // registered one in place.
    DontDestroy* first = instance.get();
    if (!first) {
        instance = this;
        engine().keep_across_loads(object());
    } else if (first != this) {
        engine().destroy(object());
    }
}

void DontDestroy::describe(Fields& f) const { f("instance", instance.get() == this); }
