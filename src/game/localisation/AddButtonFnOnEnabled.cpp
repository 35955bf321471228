/*
 * Connects a language button's press once a manager, a button and a table row for its object name
 * are all found, then turns each press into a file load or a pick passed to the manager.
 */
#include "game/localisation/AddButtonFnOnEnabled.h"

#include "game/localisation/LocalizationManager.h"
#include "game/localisation/language_table.h"

using namespace platform;

void AddButtonFnOnEnabled::on_enable() {
    if (connected_) return;
    if (!lcmanager) lcmanager = LocalizationManager::find_in_scene();
    // Leaving before connected_ is set lets a later enable try again.
    if (!lcmanager) return;
    auto* button = object().get<Button>();
    if (!button || !localisation::find_by_button(object().name())) return;
    button->on_click.add([this] { press(); });
    connected_ = true;
}

void AddButtonFnOnEnabled::press() {
    // Resolved again at each press, since the manager found on enabling may be gone by now.
    LocalizationManager* manager = LocalizationManager::live(lcmanager);
    const localisation::LanguageInfo* row = localisation::find_by_button(object().name());
    if (!manager || !row) return;
    if (row->loaded_in_menu) {
        // A file that fails to load is no pick: marks, title and labels stay.
        if (manager->LoadLocalizedText(row->file)) manager->ChangeLanguage();
    } else {
        manager->locallanguageselect();
    }
}

void AddButtonFnOnEnabled::describe(Fields& f) const { f("lcmanager", lcmanager)("connected", connected_); }
