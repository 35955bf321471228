#pragma once
// The lobby controller of the menu scene: the set-up reset at menu start, the
// local game set-up (number of players, seat taps, the robot switch that
// fills free seats with computer players, the OK rule, the avatar step), the
// vs-computer entry and the loads of the local game scene.
//
// The set-up screens only write store keys (menu/local_setup.h); the game
// scene reads them when it starts.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class localmultiplayerload : public platform::ComponentOf<localmultiplayerload> {
public:
    LUDO_COMPONENT(localmultiplayerload);

    static constexpr const char* kOfflinePopupName = "offline number of players selection popup";
    static constexpr int kLocalGameScene = 1;
    static constexpr int kRateUsEntry = 15;

    // Mirrors "numberOfPlayers" while the local set-up is open; kept across scene loads.
    static inline int numberOfPlayersInt = 2;

    bool robo_on_bool = false;
    // 1: the next press of the robot switch turns it on. A scene value; 1 so
    // the first press is never dead.
    int isRoboOnOrOff = 1;
    int bet_amount_int = 0;
    int ainumberofplayers = 0;
    int aicolourselection = 0;

    platform::Ref<platform::GameObject> numberOfPlayers;
    platform::Ref<platform::GameObject> roboslidebar, robo_on_button, robo_off_button;
    platform::Ref<platform::Image> roboonoffindicator;
    std::string onindicator = "button_green", offindicator = "button_grey";
    platform::Ref<platform::GameObject> red_switch_on, green_switch_on, yellow_switch_on, blue_switch_on;
    platform::Ref<platform::GameObject> red_robo_switch_on, green_robo_switch_on, yellow_robo_switch_on,
        blue_robo_switch_on;
    platform::Ref<platform::Button> offlineok;
    platform::Ref<platform::GameObject> playerselectionpopup, avatarpopup, loading;
    platform::Ref<platform::GameObject> ainumberofplayerselectionpopup, aicolourselectionpopup;
    // The lobby's popups; other components read it (an open entry means a
    // popup is up). Every access goes through popup().
    std::vector<platform::Ref<platform::GameObject>> popups;

    // An entry of `popups`, or nullptr when the index is outside the list or the object is gone.
    platform::GameObject* popup(int index) const;

    // Local set-up.
    void Click();
    void local_setup_opening();
    void IncreaseNumberOfPlayers();
    void DecreaseNumberOfPlayers();
    void Robo_OnAndOff();
    void robo_on();
    void robo_off();
    void red_human() { seat_tap(0); }
    void green_human() { seat_tap(1); }
    void yellow_human() { seat_tap(2); }
    void blue_human() { seat_tap(3); }
    void robot_on_fn();
    void enable_disable_offline_ok();
    void enable_avatr_selection_pup();
    void Click1();
    void click2();
    void finalok();
    void play_game();
    platform::Sequence loadlocalscene();

    // The vs-computer entry: the size, the colour (its own numbering: green
    // 1, red 2, yellow 3, blue 4), then the game.
    void vscomputer_open();
    void ainumberofplayerselection_2() { ai_size(2); }
    void ainumberofplayerselection_4() { ai_size(4); }
    void aimodeselectedgreen() { ai_colour(1); }
    void aimodeselectedred() { ai_colour(2); }
    void aimodeselectedyellow() { ai_colour(3); }
    void aimodeselectedblue() { ai_colour(4); }
    void play_vs_computer();

    void rateus_popupopen();
    void rateus_popupclose(int num);

    // ---- online set-up (stake, room size, colour, play; the friends entry)
    static constexpr int kOnlineGameScene = 2;
    static constexpr double kStakeSlideSeconds = 0.1;
    static constexpr double kSizeSlideSeconds = 0.2;
    static constexpr double kNoticeSeconds = 1;
    int onlinebetamount = 0;
    int onlinenumberofplayers = 0;
    platform::Ref<platform::GameObject> random_bet_coins, private_bet_coins, onlineNumberofplayersGameobjct;
    platform::Ref<platform::GameObject> bet_amount_and_number_of_players_online, playeronlineselection;
    platform::Ref<platform::GameObject> GlobalRedclick, GlobalGreenTick, GlobalYellowClick, GlobalBlueClick;
    platform::Ref<platform::Button> globalPlay;
    platform::Ref<platform::GameObject> friendspopup, roomidpopup, scrollview, noInternetPopup;
    // The short notice for a stake the balance cannot cover.
    platform::Ref<platform::GameObject> notEnoughCoinsPopup;
    // The notice for a part of the game this engine was built without (a scene
    // or screens not registered, as in tests that build the menu alone).
    platform::Ref<platform::GameObject> notbuiltnotice;

    // Stake index 0..3 -> stake and strip x; other indexes give 0.
    static int stake_of(int index);
    static float strip_x_of(int index);

    void onlineselected();
    void increse_betamount();
    void decrease_betamount();
    void online_bet_amount_500(int tmp);
    void online_bet_amount_1000();
    void online_bet_amount_2500();
    void online_bet_amount_5000();
    void OnlineNumberOfPlayerSelectionFn();
    void onlinenumberofplayerselection_2();
    void onlinenumberofplayerselection_4();
    void onlinenumberofplayerselection_private();
    void onlineselectionred() { online_colour(1); }
    void onlineselectiongreen() { online_colour(2); }
    void onlineselectionyellow() { online_colour(3); }
    void onlineselectionblue() { online_colour(4); }
    void onlineplay();
    void friendselection();
    void bet_amount_popup_close();
    void randomonlinemultiplayercolurselctionpopupclose();
    void friendspopupclose();
    void roomidpopupclose();
    platform::Sequence checkInternetConnetworkpopup_off();

    // ---- lobby side actions
    static constexpr int kRewardCoins = 250;
    static constexpr int kLotteryBalance = 9999;  // a balance above it after a paid view sets "Lottery"
    static constexpr int kMiniGameScene = 3;
    platform::Ref<platform::GameObject> theme_list_popup, rule, lobbylanguagepopup, leaderboardpopup;
    platform::Ref<platform::GameObject> intialprofileeditpopup, profile_info, profile_editor, add_info_close_button;
    platform::Ref<platform::GameObject> friendListPopup, friendlistdata, challengeselected, pendingrequestselectd,
        ludofriendsselected, facebookfriendsselected;
    platform::Ref<platform::GameObject> collect_coin_popup, rewardvideopopup, rewardvideoanim;
    platform::Ref<platform::Button> RewardVideo;
    platform::Ref<platform::Text> coins;
    platform::Ref<platform::AudioSource> coincollection;
    platform::Ref<platform::Image> minigameButton;
    platform::Ref<platform::GameObject> comebcakanotherday;
    // Whether today's mini-game has been played (the daily bonus's answer).
    std::function<bool()> noMiniGame;
    // Whether the social network reports a sign-in (the social component's answer).
    std::function<bool()> social_signed_in;

    void Themes();
    void themes_close();
    void help();
    void rule_close();
    void lobbylanguagepopupopen();
    void lobbylanguagepopupclose();
    void profileditavatarpopup();
    void editprof();
    void profile_editorclose();
    void leaderBoard();
    void leaderboardclose();
    void FriendListClose();
    void challenges() { friend_tab(0); }
    void pendingrequest() { friend_tab(1); }
    void ludofriends() { friend_tab(2); }
    void facebookfriends() { friend_tab(3); }
    void colectcoins();
    void collectrewardvideo();
    platform::Sequence disablepopup(double seconds);
    void PlayMiniGame();
    platform::Sequence stopnogameanimation(double seconds);
    void moregames();
    void facebook();
    void Instagram();
    void Twitter();
    void GooglePlus();

    // The human and computer marks of a colour (red 0, green 1, yellow 2, blue 3).
    platform::GameObject* human_mark(int colour) const;
    platform::GameObject* robo_mark(int colour) const;

    void describe(platform::Fields& f) const override;

protected:
    void start() override;

private:
    void friend_tab(int tab);
    void no_network_notice();
    void online_colour(int colour);
    void set_stake(int index);
    void step_stake(int step);
    void show_notice(platform::Ref<platform::GameObject>& notice);
    bool reward_collecting_ = false;
    void seat_tap(int colour);
    void ai_size(int players);
    void ai_colour(int colour);
    void hide_marks();
    void show_switch_on();
    void fill_robot(int colour);
    void set_human(int colour, bool human);
    void clear_seat(int colour);
    bool ready_to_load(const char* who) const;
    platform::SequenceId loading_sequence_ = 0;
};

// Runs the local set-up opening each time the seat popup it sits on is enabled.
class SeatPopupOpening : public platform::ComponentOf<SeatPopupOpening> {
public:
    LUDO_COMPONENT(SeatPopupOpening);
    platform::Ref<localmultiplayerload> lml;

protected:
    void on_enable() override;
};
