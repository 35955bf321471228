#pragma once
// The cups mini-game (scene 3): choose a colour, watch the cups cover and
// shuffle the dice, pick the cup that hides the colour, climb the prize
// ladder or lose a chance, and collect.
#include <array>
#include <string>

#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class Shuffle : public platform::ComponentOf<Shuffle> {
public:
    LUDO_COMPONENT(Shuffle);

    static constexpr float kCovered = 150;
    static constexpr float kRevealed = 344;
    static constexpr double kCupMove = 1;
    static constexpr double kShuffleTime = 4;
    static constexpr double kRevealWait = 2;
    static constexpr double kCollectWait = 0.91;

    // State (colours by number: 1 red, 2 green, 3 yellow, 4 blue; 0 none).
    int selected = 0;
    int finalSelection = 0;
    int coins = 0;
    int chancesleft = 3;
    int played = 0;
    platform::Color wonColor{1, 235.f / 255.f, 4.f / 255.f, 1};

    // Per colour, in colour order: `redselection` .., `redcover` .., `redRightOrWrong` ..
    std::array<platform::Ref<platform::Button>, 4> selections;
    std::array<platform::Ref<platform::GameObject>, 4> covers;
    std::array<platform::Ref<platform::Image>, 4> marks;
    // The cup-and-die objects whose places are shuffled, in colour order.
    std::array<platform::Ref<platform::GameObject>, 4> objects;
    platform::Ref<platform::GameObject> shuffleanimation;
    platform::Ref<platform::AudioSource> shufflesound;
    platform::Ref<platform::GameObject> initialplaybutton;
    platform::Ref<platform::Text> initialinstruction, selectBoxInstruction;
    std::string right = "check", wrong = "cross";
    platform::Ref<platform::Text> winloseText;
    platform::Ref<platform::GameObject> Play_Try_Btn, winloseBlocker;
    platform::Ref<platform::Text> totRewarTxt, COINS;
    // The ten rungs in ladder order; each one's first child is its label.
    std::array<platform::Ref<platform::GameObject>, 10> rungs;
    platform::Ref<platform::GameObject> collectiontimeline, bg_WonText;
    platform::Ref<platform::GameObject> life3, life2, life1;
    platform::Ref<platform::GameObject> collectbonuspopup;
    platform::Ref<platform::Text> Prizeinfo;
    platform::Ref<platform::GameObject> collect, continuebutton;
    platform::Ref<platform::GameObject> coinAnimObj, exitpopup, helppopup;

    // Button handlers.
    void red() { colour_button(1); }
    void green() { colour_button(2); }
    void yellow() { colour_button(3); }
    void blue() { colour_button(4); }
    void play();
    void Play_tryBtnClk();
    void collectfn();
    void continuefn();
    void Back();
    void yesExit();
    void noExit();
    void openhelp();
    void CloseHelp();

    // Inner steps.
    void ShuffleObjects(const std::array<platform::Ref<platform::GameObject>, 4>& objs);
    platform::Sequence stop_shuffling();
    platform::Sequence WinOrFail();
    void FinalRedSelection() { final_selection(1); }
    void FinalgreenSelection() { final_selection(2); }
    void FinalyellowSelection() { final_selection(3); }
    void FinalblueSelection() { final_selection(4); }
    void scnLoad();

    bool collected() const { return collected_; }
    void describe(platform::Fields& f) const override;

protected:
    void start() override;
    void update() override;

private:
    void colour_button(int colour);
    void final_selection(int colour);
    void set_buttons(bool interactable);
    void climb_ladder();
    void offer_collect();
    bool collected_ = false;
};
