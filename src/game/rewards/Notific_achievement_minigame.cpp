/*
 * Works out both badges afresh on enabling and then once a second, holding no state between
 * passes. The claim badge counts the claim buttons that are interactable, and the mini-game badge
 * follows DailyBonus. When achivemnt is set, its AchievementButton is called ahead of the count.
 */
#include "game/rewards/Notific_achievement_minigame.h"

#include "game/rewards/Achievements.h"
#include "game/rewards/DailyBonus.h"

using namespace platform;

void Notific_achievement_minigame::on_enable() {
    SetNotificOn();
    invoke_repeating("SetNotificOn", 1, 1, [this] { SetNotificOn(); });
}

void Notific_achievement_minigame::SetNotificOn() {
    if (Achievements* a = achivemnt.get()) a->AchievementButton(1);
    if (GameObject* badge = minigame_notificBtn.get()) {
        // With no DailyBonus to ask, the badge is hidden.
        const DailyBonus* bonus = db.get();
        badge->set_active(bonus && !bonus->noMiniGame);
    }
    int count = 0;
    for (const auto& b : claimBtns)
        if (b && b->interactable) ++count;
    if (GameObject* badge = achievement_notificBtn.get()) {
        if (count > 0)
            if (Text* t = achievement_notific_Text.get()) t->text = std::to_string(count);
        badge->set_active(count > 0);
    }
}

void Notific_achievement_minigame::describe(Fields& f) const {
    int count = 0;
    for (const auto& b : claimBtns)
        if (b && b->interactable) ++count;
    f("claimable", count)("achievement_notificBtn", achievement_notificBtn)("minigame_notificBtn", minigame_notificBtn);
}
