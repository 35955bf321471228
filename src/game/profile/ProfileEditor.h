#pragma once
// The way between the profile details and the profile editor in the menu:
// the editor takes the details' place while it is open and gives it back
// when it closes or saves, and its flag choice shows the chosen country
// (picture and name) as the drop-down moves. Main thread only, like every
// component.
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class playerprefandintialstartup;
class playerprefavatarselection;

class ProfileEditor : public platform::ComponentOf<ProfileEditor> {
public:
    LUDO_COMPONENT(ProfileEditor);

    platform::Ref<platform::GameObject> details, editor;
    platform::Ref<platform::Dropdown> flag_choice;
    platform::Ref<platform::Image> flag_preview;
    platform::Ref<platform::Text> flag_caption;
    platform::Ref<playerprefandintialstartup> pf;
    platform::Ref<playerprefavatarselection> panel;

    void open_editor();
    void close_editor();
    void choose_flag();
    void save();

    void describe(platform::Fields& f) const override;

private:
    void show_flag_choice();
};
