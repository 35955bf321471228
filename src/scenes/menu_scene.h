#pragma once
// The menu scene (build index 0): the title screen with its language popup
// and entry buttons, the main menu, the top bar, the settings popup and the
// lobby's language popup. Later screens of the lobby join this builder.
#include <string>

#include "platform/engine.h"

class menusetresolution;
class LocalizationManager;

namespace scenes {

inline constexpr int kMenuScene = 0;

// Names of the scene's objects that tools and tests address.
inline constexpr const char* kTitleScreen = "tittle";
inline constexpr const char* kTitleLanguagePopup = "language";
inline constexpr const char* kLobbyLanguagePopup = "languages lobby";
inline constexpr const char* kSettingsPopup = "SETTINGS_popup";
inline constexpr const char* kMainMenu = "main_menu";

void build_menu_scene(platform::Engine& engine);

// The name of a language in its own script, as its file gives it.
const std::string& native_language_name(const std::string& stored_value);

}  // namespace scenes
