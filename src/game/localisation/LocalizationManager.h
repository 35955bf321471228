#pragma once
// The current language: its key -> text table, the lookups of the labels,
// and the handlers of the language buttons.
//
// One manager lives on the scene object named "LocalizationManager", which
// labels and language buttons find by that name. The object is kept across
// scene loads (dontDestroylocalization); when a later scene brings its own
// copy, the kept manager takes over that scene's wiring, so code that holds a
// reference to the later copy resolves it through `live`.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/localisation/language_table.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class LocalizedText;

class LocalizationManager : public platform::ComponentOf<LocalizationManager> {
public:
    LUDO_COMPONENT(LocalizationManager);

    static constexpr const char* kObjectName = "LocalizationManager";
    // The store key of the current language.
    static constexpr const char* kLanguageKey = "LANGUAGE_DEFINED";
    // The folder of the language files: the setting "lang_dir", by default
    // the project's assets/lang.
    static std::string language_folder();

    std::unordered_map<std::string, std::string> localizedtext;
    bool isready = false;
    std::string missingtextstring = "not found";
    // Arabic shaping: keep the vowel marks; write digits as Eastern Arabic numerals.
    bool tashkeel = true;
    bool hinduNumbers = true;
    // Its first two elements name the Arabic option of the two language popups.
    std::vector<platform::Ref<platform::Text>> arabicTxt;

    platform::Ref<platform::GameObject> language;    // the title's language popup
    platform::Ref<platform::GameObject> login;       // the title's sign-in button
    platform::Ref<platform::GameObject> guest;       // the title's guest button
    platform::Ref<platform::GameObject> gametittle;  // the title screen

    platform::Ref<platform::GameObject> englishCheckMark, hindiCheckMark, arabicCheckMark, portugeseCheckMark,
        malayCheckMark, italianoCheckMark, duetchCheckMark, malayalamCheckMark, tamilCheckMark, telunguCheckMark,
        kannadaCheckMark, spanishCheckMark, frenchCheckMark, chineseCheckMark, russianCheckMark;

    platform::Ref<LocalizedText> offline, online, friends, themes, achievements, leaderboard, minigame, vibration,
        notification, rules, languages, languagesPopup__heading, likeus, moregames, setiingstittle, facebooklogin,
        rateus;
    platform::Ref<platform::GameObject> localizationchange;

    // Replaces the table with the file's texts and stores the file's language.
    // A file that cannot be read or parsed changes nothing (an empty table
    // gets the English texts so labels still read), stores nothing and
    // answers false.
    bool LoadLocalizedText(const std::string& filename);
    // A start that skips the menu (straight into a game) still finds the
    // kept holder the menu would have made, with the stored language's table.
    static void keep_for_start_past_the_menu(platform::Engine& engine);
    // The holder object: the manager and its keeper across loads (a later
    // copy hands its wiring to the kept one and goes).
    static LocalizationManager& make_holder(platform::Engine& engine);
    std::string getlocalizedvalue(const std::string& key) const;
    // The same with the placeholders filled first (see LocalizedText::values).
    std::string getlocalizedvalue(const std::string& key,
                                  const std::vector<std::pair<std::string, std::string>>& values) const;
    bool getisready() const { return isready; }

    // Button handlers: they act on the name of the pressed object.
    void ChangeLanguage();
    void locallanguageselect();
    void LANGUAGE_BUTTONCLICKED_TURN_OFF_TITTLE();
    // Refreshes every localised label of the loaded scenes, the menu's own
    // label references first in their fixed order.
    void changeall();

    // Shows the check mark of `stored_value` and hides the others; a language
    // without a check mark hides all of them.
    void show_check_mark_for(const std::string& stored_value);
    platform::Ref<platform::GameObject>* check_mark(const std::string& field_name);
    platform::Ref<LocalizedText>* label(const std::string& field_name);
    // The file whose texts the table holds; empty before the first good load.
    const std::string& loaded_file() const { return loaded_file_; }

    // The manager on the object named "LocalizationManager" (the kept one
    // while a later copy waits for its destruction); nullptr when there is none.
    static LocalizationManager* find_in_scene();
    // `ref` when it points at a manager that stays, else the scene's manager
    // (and `ref` is pointed at it).
    static LocalizationManager* live(platform::Ref<LocalizationManager>& ref);
    // A later copy's scene wiring, taken over by the kept manager.
    void adopt_scene_wiring(const LocalizationManager& newer);

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;

private:
    // Shows the title's entry buttons when the pick was made on the title screen.
    void close_title_popup_after_pick();
    std::string pressed_name() const;

    std::string loaded_file_;
};
