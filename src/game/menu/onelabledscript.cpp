/*
 * Prepares a popup when it opens and tidies up when it closes; one component serves many popups,
 * and the name of its object selects the steps. on_enable() sets buttons, marks and icons and puts
 * faded_bg behind the popup, and on_disable() takes that layer away. The two meet in the daily
 * bonus, which closes other popups while it needs the layer itself.
 */
#include "game/menu/onelabledscript.h"

#include "game/localisation/LocalizationManager.h"
#include "game/localisation/language_table.h"
#include "game/menu/ButtonScript.h"
#include "game/menu/LobbySettings.h"
#include "platform/services/store.h"

using namespace platform;

namespace {
constexpr int kMenuScene = 0;

void dim(const Ref<Image>& layer, bool on) {
    if (Image* i = layer.get()) i->set_shown(on);
}
}  // namespace

void onelabledscript::on_enable() {
    const std::string& name = object().name();
    const bool in_menu = engine().active_scene() == kMenuScene;
    if (name == kLanguagesLobby) {
        const std::string stored = store().get_string(LocalizationManager::kLanguageKey);
        // An unknown value (none stored yet) leaves the marks as they are.
        if (localisation::find_by_stored_value(stored))
            if (LocalizationManager* m = LocalizationManager::find_in_scene()) m->show_check_mark_for(stored);
    }
    // OK is switched off at each opening, so an earlier visit cannot leave it pressable.
    if (name == kOfflinePopup)
        if (GameObject* ok = object().find_descendant("ok"))
            if (auto* button = ok->get<Button>()) button->interactable = false;
    if (name == kFriendsColourPopup)
        if (Button* b = PRIVATEROOMCOLORSELECTIONOK.get()) b->interactable = false;
    if (name == kAvatarSelection) seat_avatar_buttons();
    refresh_lobby_popup(name);
    if (name != kLanguagesLobby && name != kRateUsPopup && in_menu) dim(faded_bg, true);
    if (name == kSettingsPopup)
        if (LobbySettings* s = lml_settings.get()) s->refresh_from_store();
    if (name == kDailyBonus) {
        // Repeats the dimming without the in_menu condition, so the bonus gets its layer in other
        // scenes too.
        dim(faded_bg, true);
        for (const Ref<GameObject>* popup : {&offlineMode, &onlinemode, &friendsmodepopup, &settings, &addprofileinfo,
                                             &profileinfopopup, &leaderboardpopup, &achievementspopup, &themespopup})
            if (GameObject* p = popup->get()) p->set_active(false);
    }
    if (name == kSettingsDropDown)
        if (ButtonScript* b = btnscript.get()) b->refresh_icons();
}

void onelabledscript::on_disable() {
    if (engine().active_scene() != kMenuScene) return;
    const std::string& name = object().name();
    // A popup that closes while the bonus is open must leave the layer the bonus still uses;
    // closing the bonus itself removes it.
    const bool bonus_open = dailybonuspopup && dailybonuspopup->active_self();
    if (name == kDailyBonus || (name != kLanguagesLobby && name != kRateUsPopup && !bonus_open)) dim(faded_bg, false);
}

void onelabledscript::describe(Fields& f) const {
    f("faded_bg", faded_bg.get() ? faded_bg->name() : std::string())("themesint", themesint);
}
