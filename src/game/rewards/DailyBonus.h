#pragma once
// The menu's daily rewards: the seven-day coin bonus offered once a calendar
// day, the low-coin prompt once a menu visit, and whether today's mini-game
// is still there.
#include <array>
#include <string>
#include <vector>

#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class localmultiplayerload;

class DailyBonus : public platform::ComponentOf<DailyBonus> {
public:
    LUDO_COMPONENT(DailyBonus);

    static constexpr const char* kDayKey = "DailyBonus";
    static constexpr const char* kDateKey = "CurrentDate";
    static constexpr const char* kMiniGameDateKey = "CurrentMiniGameDate";
    static constexpr const char* kRefillKey = "coinRefill";
    // Set by the day-7 claim until its box has paid, so a box left unopened
    // (the player leaves the menu first) is offered again, and paid once.
    static constexpr const char* kBoxPendingKey = "DailyBonusBoxPending";
    static constexpr int kLowCoins = 500;
    static constexpr int kSeventhDayCoins = 5800;
    static constexpr std::array<int, 7> kDayCoins{250, 550, 1100, 2200, 3400, 4600, 5800};

    // The lobby: no prompt while one of its `popups` is open.
    platform::Ref<localmultiplayerload> lml;
    platform::Ref<platform::GameObject> mainmenu_obj, coinRefilPopup, DailyBonusPopup;
    std::array<platform::Ref<platform::Button>, 7> days;  // `day1` .. `day7`, named "Day1" .. "Day7"
    platform::Ref<platform::Button> MiniGameButton;
    std::array<platform::Ref<platform::GameObject>, 6> dayanims;  // `day1anim` .. `day6anim`
    platform::Ref<platform::GameObject> SeventhdayAnimation;
    platform::Ref<platform::Text> coinstext;
    platform::Ref<platform::AudioSource> coincollect;
    bool noMiniGame = false;

    platform::Sequence DailyBonusFn();
    void ActivateDailyBonusButton();
    void CollectDailyBonus();
    // The claim by the pressed button's name.
    void collect(const std::string& button_name);
    platform::Sequence disablepopup(double timetaken, platform::GameObject* gm);
    // Pays the box while it is due (once); false when the store refused the payment.
    bool seventhdaydailybonus();
    void MiniGameActivation();
    void chk_coinrefill();
    void coinFillPopupClose(int num);

    void describe(platform::Fields& f) const override;

protected:
    void start() override;
};
