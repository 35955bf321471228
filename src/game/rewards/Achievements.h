#pragma once
// The menu's achievements panel: nineteen claim buttons that light up at
// their milestones or flags, and the claim with its coin or experience
// animation. The rules are the table in achievement_table.h.
#include <array>
#include <functional>

#include "platform/ui/animator.h"
#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "rules/achievement_table.h"

class Achievements : public platform::ComponentOf<Achievements> {
public:
    LUDO_COMPONENT(Achievements);

    // The claim buttons and reward texts, in the table's order.
    std::array<platform::Ref<platform::Button>, profile::kAchievementCount> claim_buttons;
    std::array<platform::Ref<platform::Text>, profile::kAchievementCount> reward_texts;
    platform::Ref<platform::GameObject> achievementspopup;
    platform::Ref<platform::GameObject> achivementsclaimAnimation, XP_achivementsclaimAnimation;
    platform::Ref<platform::AudioSource> coinsound;
    platform::Ref<platform::Text> coinstext;
    // `expscript.ExperiencePointAndLevelFunction`, wired by the scene.
    std::function<void()> expscript;

    // The current reward of each achievement, in the table's order.
    std::array<int, profile::kAchievementCount> rewards{};

    void AchievementButton(int num);
    void CliamAchievement();
    // The claim by name, for callers that know it.
    bool claim(const std::string& claim_name);
    void achievementsclosed();
    void anim_achievement(platform::GameObject* animObj, int coinAmount, int exp);
    platform::Sequence stopachievementanimation(double timetaken, int addcoins, int exp);

    platform::Button* button_of(const std::string& claim_name) const;
    int reward_of(const std::string& claim_name) const;

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
    void start() override { AchievementButton(1); }
};
