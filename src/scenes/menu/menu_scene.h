#pragma once
// The menu scene (build index 0): the title screen with its language popup
// and entry buttons, the main menu, the top bar, the settings popup, the
// lobby's language popup, every other lobby popup as a named shell that its
// screen's builder fills, the quit popup, and the components of the start-up,
// the back key, the daily bonus, the profile, the ads and the sign-in.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class menusetresolution;
class menubutton;
class localmultiplayerload;
class LocalizationManager;
class LocalizedText;
class DailyBonus;
class playerprefandintialstartup;
class adcolony;

namespace scenes {

inline constexpr int kMenuScene = 0;

// Names of the scene's objects that tools and tests address.
inline constexpr const char* kTitleScreen = "tittle";
inline constexpr const char* kTitleLanguagePopup = "language";
inline constexpr const char* kLobbyLanguagePopup = "languages lobby";
inline constexpr const char* kSettingsPopup = "SETTINGS_popup";
inline constexpr const char* kMainMenu = "main_menu";

// What the menu's builder made, handed to the builders of the lobby's
// screens, which fill the popup shells. Plain views, valid while the scene
// is loaded.
struct MenuScene {
    platform::GameObject* canvas = nullptr;
    platform::GameObject* title = nullptr;
    platform::GameObject* main_menu = nullptr;
    platform::GameObject* scrollview = nullptr;  // the main menu's button list
    platform::GameObject* tophud = nullptr;
    platform::GameObject* faded_bg = nullptr;    // the dimming layer behind the popups
    platform::GameObject* settings_popup = nullptr;
    platform::GameObject* lobby_language_popup = nullptr;
    platform::GameObject* exit_popup = nullptr;
    // The avatar selection's seat pickers, red, green, yellow, blue.
    std::array<platform::GameObject*, 4> avatar_tabs{};
    // The lobby's popups in the order of the lobby's popup list (entry 15 is
    // the rate-us popup), and every popup and notice by its name.
    std::vector<platform::GameObject*> popups;
    std::map<std::string, platform::GameObject*> popup_by_name;
    platform::GameObject* popup(const std::string& name) const {
        auto it = popup_by_name.find(name);
        return it == popup_by_name.end() ? nullptr : it->second;
    }
    std::map<std::string, LocalizedText*> settings_labels;

    menusetresolution* msr = nullptr;
    menubutton* back_key = nullptr;
    localmultiplayerload* lml = nullptr;
    DailyBonus* daily_bonus = nullptr;
    playerprefandintialstartup* profile = nullptr;

    // The main menu's entry buttons ("offline", "online", "friends",
    // "computer") and its tiles ("minigame button" ...).
    platform::GameObject* offline = nullptr;
    platform::GameObject* online = nullptr;
    platform::GameObject* friends = nullptr;
    platform::GameObject* computer = nullptr;
    platform::GameObject* minigame_tile = nullptr;
    platform::GameObject* themes_tile = nullptr;
    platform::GameObject* achievements_tile = nullptr;
    platform::GameObject* leaderboard_tile = nullptr;
    platform::Text* coins = nullptr;  // the top bar's balance

    // The object of the scene's web client (CustomisedDataToTheDb), which
    // the profile's builder makes and the leaderboard's fills its boards from.
    platform::GameObject* web_client = nullptr;
    // The video network's ad, which the social builder makes and the lobby's
    // reward popup tells when a view was collected.
    adcolony* video_ad = nullptr;
};

void build_menu_scene(platform::Engine& engine);

// The name of a language in its own script, as its file gives it.
const std::string& native_language_name(const std::string& stored_value);

}  // namespace scenes
