#include "game/localisation/RowMirror.h"

#include <algorithm>

#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/language_table.h"
#include "platform/services/store.h"

namespace {

platform::Align other_side(platform::Align a) {
    if (a == platform::Align::left) return platform::Align::right;
    if (a == platform::Align::right) return platform::Align::left;
    return a;
}

}  // namespace

void RowMirror::follow_language() {
    const std::string stored = platform::store().get_string(LocalizationManager::kLanguageKey);
    const localisation::LanguageInfo* row = localisation::find_by_stored_value(stored);
    const bool rtl = row && row->right_to_left;
    if (rtl == mirrored_) return;
    mirrored_ = rtl;
    platform::GameObject& o = object();
    if (!rtl) {
        for (auto& [part, shift] : shifts_)
            if (part) part->set_local_position(part->local_position() + platform::Vec3{-shift, 0, 0});
        shifts_.clear();
        for (auto& part : flipped_)
            if (part)
                if (auto* t = part->get<platform::Text>()) t->align = other_side(t->align);
        flipped_.clear();
        return;
    }
    for (int i = 0; i < o.child_count(); ++i) {
        platform::GameObject* part = o.child(i);
        // Where the part shows: its own place, or the middle of what it holds
        // when it is only a frame (a switch whose on and off places are its children).
        float lo = 0, hi = 0;
        bool any = false;
        for (int k = 0; k < part->child_count(); ++k) {
            const float x = part->child(k)->local_position().x;
            lo = any ? std::min(lo, x) : x;
            hi = any ? std::max(hi, x) : x;
            any = true;
        }
        const float centre = part->local_position().x + (any && part->size.x <= 0 ? (lo + hi) / 2 : 0);
        const float shift = -2 * centre;
        part->set_local_position(part->local_position() + platform::Vec3{shift, 0, 0});
        shifts_.emplace_back(part, shift);
        // A plain text (a name, a number) beside its icon reads from the
        // icon's side too; a translated label mirrors its own alignment.
        if (auto* t = part->get<platform::Text>(); t && !part->get<LocalizedText>() && t->align != platform::Align::center) {
            t->align = other_side(t->align);
            flipped_.emplace_back(part);
        }
    }
}

void RowMirror::describe(platform::Fields& f) const { f("mirrored", mirrored_); }
