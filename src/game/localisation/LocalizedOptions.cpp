/*
 * Turns the key list into drop-down options by asking for each key's text in the stored language,
 * from the pre-made texts or from the manager's table.
 */
#include "game/localisation/LocalizedOptions.h"

#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/language_table.h"
#include "platform/services/store.h"

using namespace platform;

namespace localisation {

std::optional<std::string> text_in_stored_language(const std::string& key) {
    const LocalizationManager* manager = LocalizationManager::find_in_scene();
    if (!manager) return std::nullopt;
    const LanguageInfo* row = find_by_stored_value(store().get_string(LocalizationManager::kLanguageKey));
    // Arabic's child index lies past the pre-made range, so it falls through to the table.
    if (row && row->shows != LabelShows::own_text && row->child >= 0 && row->child < kPremadeChildCount)
        return premade_text(key, row->child);
    return manager->getlocalizedvalue(key);
}

}  // namespace localisation

void LocalizedOptions::on_enable() { refresh(); }

void LocalizedOptions::refresh() {
    Dropdown* choice = object().get<Dropdown>();
    if (!choice) return;
    std::vector<std::string> options;
    options.reserve(keys.size());
    for (const std::string& key : keys) {
        auto text = localisation::text_in_stored_language(key);
        // One missing text drops the whole new list, so the old options stay in place.
        if (!text) return;
        options.push_back(std::move(*text));
    }
    choice->options = std::move(options);
}
