#pragma once
// The friends popup follows the sign-in while it is open. The popup chooses
// between its sign-in prompt and the friends list when it opens; a sign-in
// made from the prompt's own button (or a sign-out) lands while it stays
// open, and the popup then shows the other part at once instead of waiting
// to be opened again.
#include "platform/core/engine.h"

class FriendsPopupSignIn : public platform::ComponentOf<FriendsPopupSignIn> {
public:
    LUDO_COMPONENT(FriendsPopupSignIn);

    // The sign-in prompt and the friends list, as `FacebookScript` names them.
    platform::Ref<platform::GameObject> friendlistfacebooklogin, frienlistscrollview;

    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;
    // One flag compared a frame, and only while the popup is open.
    void update() override;

private:
    void show_sign_in_state();
    bool shown_signed_in_ = false;
};
