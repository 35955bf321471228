/*
 * Turns a held back key into single steps back through the menu scene. update() sets the
 * enterdupdate latch, schedules updateoff() to clear it and calls act_on_back(), which closes the
 * first shown popup of a table or else brings up exitpopup. yes() and no() answer that popup, and
 * no() undoes what act_on_back() did to the screen behind it.
 */
#include "game/menu/menubutton.h"

#include "platform/services/device.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;

namespace {

constexpr int kMenuScene = 0;

// Asks for active in the hierarchy, so a popup whose own flag is on under a hidden parent counts
// as closed and the search goes on.
bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }
void set_shown(const Ref<GameObject>& o, bool on) {
    if (GameObject* p = o.get()) p->set_active(on);
}
void forget_setup() {
    Store& s = store();
    for (const char* key : menubutton::kSetupKeys) s.remove(key);
}

}  // namespace

void menubutton::start() { enterdupdate = false; }

void menubutton::update() {
    // The key reads as held on frame after frame, so the latch is what keeps one press from
    // closing several popups at once.
    if (engine().active_scene() != kMenuScene || enterdupdate || !engine().key_held(Key::back)) return;
    enterdupdate = true;
    invoke("updateoff", kRepeat, [this] { updateoff(); });
    act_on_back();
}

void menubutton::act_on_back() {
    struct Row {
        Ref<GameObject> menubutton::*popup;
        bool back_to_list;
        bool forget;
    };
    // The order is the precedence: the first shown popup closes.
    static constexpr Row kRows[] = {
        {&menubutton::offlinemodepopup_up, true, true},
        {&menubutton::offilne_avatarselectiontab1, false, false},
        {&menubutton::offilne_avatarselectiontab2, false, false},
        {&menubutton::offilne_avatarselectiontab3, false, false},
        {&menubutton::offilne_avatarselectiontab4, false, false},
        {&menubutton::themesPopup, false, false},
        {&menubutton::offline_avatrselectionpop, true, true},
        {&menubutton::random_bet_popup, true, true},
        {&menubutton::random_colourselection_popup, true, true},
        {&menubutton::friends_popup, true, true},
        {&menubutton::settingspopup, true, false},
        {&menubutton::profile_infopup, true, false},
        {&menubutton::profileeditpopup, true, false},
    };
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        const Ref<GameObject>& popup = this->*row.popup;
        if (!shown(popup)) continue;
        set_shown(popup, false);
        if (row.back_to_list) set_shown(scrollview, true);
        if (row.forget) forget_setup();
        // Tied to row 0, offlinemodepopup_up: a row inserted above it would take over this call.
        // The callback may be unset, hence the test.
        if (i == 0 && lml_robo_off) lml_robo_off();
        return;
    }
    // A scale of zero leaves the object active, so shown() still finds it and no() can pick the
    // same screen and scale it back to 1. Deactivating it instead would send no() to its last
    // branch, which shows scrollview.
    for (const Ref<GameObject>* screen : {&Titlepopup, &settings}) {
        if (!shown(*screen)) continue;
        (*screen)->set_local_scale(Vec3{0, 0, 0});
        set_shown(exitpopup, true);
        return;
    }
    set_shown(scrollview, false);
    set_shown(exitpopup, true);
}

void menubutton::updateoff() {
    log_info("****************");
    enterdupdate = false;
}

void menubutton::yes() { Device::instance().quit(); }

void menubutton::no() {
    for (const Ref<GameObject>* screen : {&Titlepopup, &settings}) {
        if (!shown(*screen)) continue;
        (*screen)->set_local_scale(Vec3{1, 1, 1});
        set_shown(exitpopup, false);
        return;
    }
    set_shown(scrollview, true);
    set_shown(exitpopup, false);
}

void menubutton::quit() { engine().load_scene(kMenuScene); }

void menubutton::describe(Fields& f) const {
    f("enterdupdate", enterdupdate)("exitpopup", exitpopup)("scrollview", scrollview)("Titlepopup", Titlepopup);
    f("settings", settings)("offlinemodepopup_up", offlinemodepopup_up)("themesPopup", themesPopup);
    f("offline_avatrselectionpop", offline_avatrselectionpop)("random_bet_popup", random_bet_popup);
    f("random_colourselection_popup", random_colourselection_popup)("friends_popup", friends_popup);
    f("settingspopup", settingspopup)("profile_infopup", profile_infopup)("profileeditpopup", profileeditpopup);
}
