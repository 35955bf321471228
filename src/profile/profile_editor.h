#pragma once
// The profile editor ("addownerinfopopup_(profile)") opens showing what is
// stored: the picture on its avatar button (with the pending choice set to
// it), the name in the field and the flag in the drop-down.
#include "platform/engine.h"
#include "platform/ui.h"

class avatarnumberselection;

class ProfileEditorRefresh : public platform::ComponentOf<ProfileEditorRefresh> {
public:
    LUDO_COMPONENT(ProfileEditorRefresh);

    platform::Ref<platform::GameObject> profileditavselection;  // the owner's avatar picker
    platform::Ref<platform::Image> EDIT_POPUP_AVATR;
    platform::Ref<platform::InputField> OWNER_NAME_IN_EDIT_POPUP;
    platform::Ref<platform::Dropdown> flag_dropdown;
    platform::Ref<avatarnumberselection> avnum;

    platform::Sequence GetImage();

protected:
    void on_enable() override;
};
