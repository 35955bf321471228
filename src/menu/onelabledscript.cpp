/*
 * Runs when a popup object is enabled or disabled and picks its work by the object's name: check
 * marks for the language list, a locked OK for the seat popup, the seat buttons for the avatar
 * popup. In the menu scene it also shows and hides the shared dimming layer.
 */
#include "menu/onelabledscript.h"

#include "localisation/LocalizationManager.h"
#include "localisation/language_table.h"
#include "platform/store.h"

using namespace platform;

namespace {
constexpr int kMenuScene = 0;
constexpr const char* kRateUsPopup = "rateusPopup";
constexpr const char* kDailyBonus = "DailyBonus";
}  // namespace

void onelabledscript::on_enable() {
    const std::string& name = object().name();
    if (name == kLanguagesLobby) {
        const std::string stored = store().get_string(LocalizationManager::kLanguageKey);
        // An unknown value (none stored yet) leaves the marks as they are.
        if (localisation::find_by_stored_value(stored))
            if (LocalizationManager* m = LocalizationManager::find_in_scene()) m->show_check_mark_for(stored);
    }
    if (name == kOfflinePopup)
        if (GameObject* ok = object().find_descendant("ok"))
            if (auto* button = ok->get<Button>()) button->interactable = false;
    if (name == kAvatarSelection) seat_avatar_buttons();
    if (name != kLanguagesLobby && name != kRateUsPopup && engine().active_scene() == kMenuScene)
        if (Image* dim = faded_bg.get()) dim->set_shown(true);
}

void onelabledscript::on_disable() {
    if (engine().active_scene() != kMenuScene) return;
    const std::string& name = object().name();
    Image* dim = faded_bg.get();
    if (!dim) return;
    // The daily bonus can lie open under another popup. Closing that other popup then keeps the
    // lobby dimmed; closing the bonus itself clears the dimming whatever else is open.
    const bool bonus_open = dailybonuspopup && dailybonuspopup->active_self();
    if (name == kDailyBonus || (name != kLanguagesLobby && name != kRateUsPopup && !bonus_open)) dim->set_shown(false);
}

void onelabledscript::describe(Fields& f) const { f("faded_bg", faded_bg.get() ? faded_bg->name() : std::string()); }
