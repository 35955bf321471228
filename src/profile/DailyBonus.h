#pragma once
// The daily bonus, the coin refill and the mini-game's daily gate, in the
// smallest form the menu start-up needs: the entry points it calls. The
// bonus days, the refill prompt and the date rules come with the profile.
#include "platform/engine.h"
#include "platform/ui.h"

class DailyBonus : public platform::ComponentOf<DailyBonus> {
public:
    LUDO_COMPONENT(DailyBonus);

    platform::Ref<platform::GameObject> mainmenu_obj, coinRefilPopup, DailyBonusPopup;
    platform::Ref<platform::Button> MiniGameButton;
    // True when today's mini-game has been played; lives with the menu scene.
    bool noMiniGame = false;

    // Started by the menu's guest entry each time it runs.
    platform::Sequence DailyBonusFn();
    // Asked when the menu scene starts and again at the guest entry.
    void MiniGameActivation();

    void describe(platform::Fields& f) const override;
};
