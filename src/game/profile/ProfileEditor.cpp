/*
 * Swaps the details and editor objects by activating one and hiding the other, and leaves all
 * storing to `pf`. Moving the drop-down stores the flag at once through flag_selection, while
 * avatar and name wait for save. Every reference may be empty, and that step is then skipped.
 */
#include "game/profile/ProfileEditor.h"

#include "game/profile/playerprefandintialstartup.h"
#include "game/profile/playerprefavatarselection.h"
#include "rules/avatars.h"

using namespace platform;

namespace {

void show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* p = o.get()) p->set_active(shown);
}

}  // namespace

void ProfileEditor::open_editor() {
    show(details, false);
    show(editor, true);
    show_flag_choice();
}

void ProfileEditor::close_editor() {
    show(editor, false);
    show(details, true);
}

void ProfileEditor::choose_flag() {
    if (auto* p = pf.get()) p->flag_selection();
    show_flag_choice();
}

void ProfileEditor::save() {
    // The commit comes first because editprofile refills the details from the store.
    if (auto* p = pf.get()) p->detailsadded();
    show(editor, false);
    // The details come back with what was just saved.
    if (auto* p = panel.get()) p->editprofile();
}

void ProfileEditor::show_flag_choice() {
    const Dropdown* choice = flag_choice.get();
    if (!choice) return;
    if (auto* preview = flag_preview.get()) preview->sprite = profile::flag_sprite(choice->value);
    // The caption has its own bound check, since the option list may be shorter than the flag
    // table; the old caption then stays.
    const auto index = static_cast<std::size_t>(profile::clamp_flag(choice->value));
    if (auto* caption = flag_caption.get(); caption && index < choice->options.size())
        caption->text = choice->options[index];
}

void ProfileEditor::describe(Fields& f) const {
    f("details", details)("editor", editor)("flag_preview", flag_preview)("flag_caption", flag_caption);
}
