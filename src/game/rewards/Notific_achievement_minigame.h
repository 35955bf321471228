#pragma once
// The menu's two badges: how many achievements can be claimed, and whether
// today's mini-game is still there; refreshed every second while shown.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class Achievements;
class DailyBonus;

class Notific_achievement_minigame : public platform::ComponentOf<Notific_achievement_minigame> {
public:
    LUDO_COMPONENT(Notific_achievement_minigame);

    platform::Ref<Achievements> achivemnt;
    std::vector<platform::Ref<platform::Button>> claimBtns;
    platform::Ref<platform::GameObject> achievement_notificBtn;
    platform::Ref<platform::Text> achievement_notific_Text;
    platform::Ref<platform::GameObject> minigame_notificBtn;
    platform::Ref<DailyBonus> db;

    void SetNotificOn();
    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;
    void on_disable() override { cancel_invoke("SetNotificOn"); }
};
