/*
 * Holds the texts of the current language and pushes every change of language out to the screen. A
 * load builds a new table, stores the language and then refreshes the labels, which read their
 * texts back through getlocalizedvalue. A pick of a language with pre-made labels skips the table
 * and only stores the language before the same refresh. The stored language decides how a text is
 * shaped, so it has to be written before labels are refreshed. Scene references are reached
 * through two tables of member pointers, which serve the check marks, lookups by name, the
 * hand-over between managers and the field dump.
 */
#include "game/localisation/LocalizationManager.h"

#include "game/localisation/dontDestroylocalization.h"
#include "game/localisation/RowMirror.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/localisation/LocalizedOptions.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "platform/ui/text_shaping.h"

using namespace platform;
using localisation::LanguageInfo;

namespace {

// These two numbers are compared with the active scene's index in awake, so they have to follow
// the scene order.
constexpr int kMenuScene = 0;
constexpr int kOnlineScene = 2;
constexpr const char* kEnglishFile = "localizedText_en";
// The Arabic option of the language popups, written "Arabic" in Arabic.
constexpr const char* kArabicOptionText = "\u0639\u0631\u0628\u0649";

using CheckMarkField = Ref<GameObject> LocalizationManager::*;
using LabelField = Ref<LocalizedText> LocalizationManager::*;

// The names are matched as text against the check_mark entry of a language row and the argument of
// check_mark, so both sides must keep the same spelling, odd ones included.
constexpr std::array<std::pair<const char*, CheckMarkField>, 15> kCheckMarkFields{{
    {"englishCheckMark", &LocalizationManager::englishCheckMark},
    {"hindiCheckMark", &LocalizationManager::hindiCheckMark},
    {"arabicCheckMark", &LocalizationManager::arabicCheckMark},
    {"portugeseCheckMark", &LocalizationManager::portugeseCheckMark},
    {"malayCheckMark", &LocalizationManager::malayCheckMark},
    {"italianoCheckMark", &LocalizationManager::italianoCheckMark},
    {"duetchCheckMark", &LocalizationManager::duetchCheckMark},
    {"malayalamCheckMark", &LocalizationManager::malayalamCheckMark},
    {"tamilCheckMark", &LocalizationManager::tamilCheckMark},
    {"telunguCheckMark", &LocalizationManager::telunguCheckMark},
    {"kannadaCheckMark", &LocalizationManager::kannadaCheckMark},
    {"spanishCheckMark", &LocalizationManager::spanishCheckMark},
    {"frenchCheckMark", &LocalizationManager::frenchCheckMark},
    {"chineseCheckMark", &LocalizationManager::chineseCheckMark},
    {"russianCheckMark", &LocalizationManager::russianCheckMark},
}};

// In the order `changeall` refreshes them; the last one is refreshed with the
// other labels of the scene.
constexpr std::array<std::pair<const char*, LabelField>, 17> kLabelFields{{
    {"offline", &LocalizationManager::offline},
    {"online", &LocalizationManager::online},
    {"friends", &LocalizationManager::friends},
    {"themes", &LocalizationManager::themes},
    {"achievements", &LocalizationManager::achievements},
    {"leaderboard", &LocalizationManager::leaderboard},
    {"minigame", &LocalizationManager::minigame},
    {"vibration", &LocalizationManager::vibration},
    {"notification", &LocalizationManager::notification},
    {"rules", &LocalizationManager::rules},
    {"languages", &LocalizationManager::languages},
    {"languagesPopup__heading", &LocalizationManager::languagesPopup__heading},
    {"likeus", &LocalizationManager::likeus},
    {"moregames", &LocalizationManager::moregames},
    {"setiingstittle", &LocalizationManager::setiingstittle},
    {"facebooklogin", &LocalizationManager::facebooklogin},
    {"rateus", &LocalizationManager::rateus},
}};

// An object under a hidden parent counts as not shown, and so does an empty reference.
bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }

void set_shown(const Ref<GameObject>& o, bool on) {
    if (auto* p = o.get()) p->set_active(on);
}

}  // namespace

std::string LocalizationManager::language_folder() { return Settings::get("lang_dir", localisation::language_dir()); }

bool LocalizationManager::LoadLocalizedText(const std::string& filename) {
    const std::string path = language_folder() + "/" + filename + ".json";
    auto items = localisation::load_language_items(path);
    // Set before the result is tested, so isready tells that a load was tried, not that it
    // succeeded. adopt_scene_wiring therefore looks at loaded_file_ as well.
    isready = true;
    if (!items) {
        log_error("!!!!!!!!!!!!!!!");
        // Labels must never show an empty table for want of a good file.
        if (localizedtext.empty() && filename != kEnglishFile) {
            if (auto english = localisation::load_language_items(language_folder() + "/" + kEnglishFile + ".json")) {
                for (auto& [key, value] : *english) localizedtext.try_emplace(key, std::move(value));
                loaded_file_ = kEnglishFile;
            }
        }
        return false;
    }
    // Filled apart from the live table and then moved over it, so a key found only in the previous
    // language does not linger with its old text.
    std::unordered_map<std::string, std::string> table;
    table.reserve(items->size());
    // Keys are unique in our files; should one repeat, its first text stays.
    for (auto& [key, value] : *items) table.try_emplace(key, std::move(value));
    localizedtext = std::move(table);
    loaded_file_ = filename;
    set_shown(language, false);
    // Stored before changeall, because getlocalizedvalue picks the shaping by this key; the other
    // way round, new Arabic text could be drawn by the rules of the language just left.
    if (const LanguageInfo* row = localisation::find_by_file(filename))
        store().set_string(kLanguageKey, row->stored_value);
    // Labels showing the old table would mix two languages on one screen.
    changeall();
    return true;
}

std::string LocalizationManager::getlocalizedvalue(const std::string& key) const { return getlocalizedvalue(key, {}); }

std::string LocalizationManager::getlocalizedvalue(const std::string& key,
                                                   const std::vector<std::pair<std::string, std::string>>& values) const {
    auto it = localizedtext.find(key);
    // A missing key gives the fixed fallback text, with no placeholders filled and no shaping.
    if (it == localizedtext.end()) return missingtextstring;
    // Placeholders are filled before shaping, so that the inserted values are shaped together with
    // the text around them.
    const std::string text = localisation::fill_placeholders(it->second, values);
    const LanguageInfo* row = localisation::find_by_stored_value(store().get_string(kLanguageKey));
    // Urdu is written right to left like Arabic and needs the same shaping to be readable.
    if (row && (row->shaped || row->right_to_left)) {
        ShapeOptions options;
        options.keep_vowel_marks = tashkeel;
        options.eastern_digits = hinduNumbers;
        return shape_rtl(text, options);
    }
    return text;
}

std::string LocalizationManager::pressed_name() const {
    GameObject* pressed = engine().selected();
    // With nothing selected the name is empty, and the handlers look that up like any other name.
    return pressed ? pressed->name() : std::string();
}

// Finishes a pick whose file has already been loaded: LoadLocalizedText has stored the language by
// then, so only the marks and the title screen are left to update before the refresh.
void LocalizationManager::ChangeLanguage() {
    if (const LanguageInfo* row = localisation::find_by_button(pressed_name())) show_check_mark_for(row->stored_value);
    close_title_popup_after_pick();
    changeall();
}

void LocalizationManager::locallanguageselect() {
    const std::string name = pressed_name();
    log_info("local language selected: " + name);
    const LanguageInfo* row = localisation::find_by_button(name);
    // Only a language with pre-made labels that needs no file is stored here. A press on any other
    // object changes no setting and just refreshes the labels.
    if (row && row->shows == localisation::LabelShows::premade_child && !row->loaded_in_menu) {
        // The table and loaded_file_ keep the language loaded last; only the stored value moves
        // on.
        store().set_string(kLanguageKey, row->stored_value);
        show_check_mark_for(row->stored_value);
        close_title_popup_after_pick();
    }
    changeall();
}

void LocalizationManager::close_title_popup_after_pick() {
    // A pick made away from the title screen must not bring up its sign-in and guest buttons.
    if (!shown(gametittle)) return;
    set_shown(language, false);
    LANGUAGE_BUTTONCLICKED_TURN_OFF_TITTLE();
}

void LocalizationManager::LANGUAGE_BUTTONCLICKED_TURN_OFF_TITTLE() {
    set_shown(login, true);
    set_shown(guest, true);
}

void LocalizationManager::changeall() {
    std::vector<LocalizedText*> done;
    for (const auto& [name, field] : kLabelFields) {
        if (field == &LocalizationManager::rateus) continue;
        if (LocalizedText* l = (this->*field).get()) {
            l->refresh();
            done.push_back(l);
        }
    }
    // Every other label too, hidden ones included, so no screen is left in
    // the previous language.
    for (LocalizedText* l : engine().find_components<LocalizedText>()) {
        // Labels already refreshed through their fields are not refreshed a second time, and those
        // on destroyed objects are passed over.
        if (std::find(done.begin(), done.end(), l) != done.end() || l->object().destroyed()) continue;
        l->refresh();
    }
    // Option lists and mirrored rows are not LocalizedText, so the sweep above does not reach
    // them.
    for (LocalizedOptions* options : engine().find_components<LocalizedOptions>()) {
        if (!options->object().destroyed()) options->refresh();
    }
    for (RowMirror* row : engine().find_components<RowMirror>()) {
        if (!row->object().destroyed()) row->follow_language();
    }
}

void LocalizationManager::show_check_mark_for(const std::string& stored_value) {
    const LanguageInfo* row = localisation::find_by_stored_value(stored_value);
    // An unknown language, or one without a mark, leaves this empty. No field name is empty, so
    // every mark is then hidden; with "tamilCheckMark" that one is shown and the other fourteen
    // are hidden.
    const std::string wanted = row && row->check_mark ? row->check_mark : "";
    for (const auto& [name, field] : kCheckMarkFields) set_shown(this->*field, wanted == name);
}

// Gives the address of the reference itself, so a caller can rewire the field as well as read it.
// Unknown names give nullptr.
Ref<GameObject>* LocalizationManager::check_mark(const std::string& field_name) {
    for (const auto& [name, field] : kCheckMarkFields)
        if (field_name == name) return &(this->*field);
    return nullptr;
}

Ref<LocalizedText>* LocalizationManager::label(const std::string& field_name) {
    for (const auto& [name, field] : kLabelFields)
        if (field_name == name) return &(this->*field);
    return nullptr;
}

LocalizationManager& LocalizationManager::make_holder(Engine& engine) {
    GameObject& holder = engine.create(kObjectName);
    auto& manager = holder.add<LocalizationManager>();
    holder.add<dontDestroylocalization>();
    return manager;
}

void LocalizationManager::keep_for_start_past_the_menu(Engine& engine) {
    // An existing holder is left as it is, table included; a second one under the same name would
    // make the lookup by name ambiguous.
    if (engine.find_any(kObjectName)) return;
    LocalizationManager& manager = make_holder(engine);
    const LanguageInfo* row = localisation::find_by_stored_value(engine.store().get_string(kLanguageKey));
    // A stored value that matches no row falls back to the English file.
    manager.LoadLocalizedText(row ? row->file : kEnglishFile);
}

LocalizationManager* LocalizationManager::find_in_scene() {
    // Lets callers ask before an engine exists and simply get nullptr.
    if (!Engine::has_current()) return nullptr;
    GameObject* holder = platform::find(kObjectName);
    return holder ? holder->get<LocalizationManager>() : nullptr;
}

LocalizationManager* LocalizationManager::live(Ref<LocalizationManager>& ref) {
    if (LocalizationManager* m = ref.get(); m && !m->object().destroyed()) return m;
    LocalizationManager* found = find_in_scene();
    // The lookup by name can return a holder that is already marked destroyed; it is treated as no
    // manager.
    if (found && found->object().destroyed()) found = nullptr;
    // Written back so the next call takes the short path above. When no manager is left this
    // clears the reference, and the caller gets nullptr.
    ref.reset(found);
    return found;
}

// Every scene reference is overwritten, empty ones included, so the kept manager holds no wiring
// from the scene before. The fallback text stays its own, and so does the table unless the newer
// copy has loaded one.
void LocalizationManager::adopt_scene_wiring(const LocalizationManager& newer) {
    tashkeel = newer.tashkeel;
    hinduNumbers = newer.hinduNumbers;
    arabicTxt = newer.arabicTxt;
    language = newer.language;
    login = newer.login;
    guest = newer.guest;
    gametittle = newer.gametittle;
    for (const auto& [name, field] : kCheckMarkFields) this->*field = newer.*field;
    for (const auto& [name, field] : kLabelFields) this->*field = newer.*field;
    localizationchange = newer.localizationchange;
    // A scene whose own copy loaded a file at set-up (the online scene) wants that table.
    if (newer.isready && !newer.loaded_file_.empty()) {
        localizedtext = newer.localizedtext;
        loaded_file_ = newer.loaded_file_;
        isready = true;
    }
}

// Acts in two scenes only: the menu gets its Arabic option written, and the online scene loads the
// stored language or, failing a match, English.
void LocalizationManager::awake() {
    const int scene = engine().active_scene();
    if (scene == kMenuScene) {
        ShapeOptions options;
        options.keep_vowel_marks = tashkeel;
        options.eastern_digits = hinduNumbers;
        const std::string arabic = shape_rtl(kArabicOptionText, options);
        // Bounded by the list's size as well as by two, so a shorter list is fine; empty
        // references are skipped.
        for (std::size_t i = 0; i < arabicTxt.size() && i < 2; ++i) {
            if (Text* t = arabicTxt[i].get()) {
                // The option shows Arabic whatever language is current, so font and shaped text
                // are set directly instead of through the table.
                t->font = to_string(Script::arabic);
                t->text = arabic;
            }
        }
    } else if (scene == kOnlineScene) {
        const LanguageInfo* row = localisation::find_by_stored_value(store().get_string(kLanguageKey));
        LoadLocalizedText(row ? row->file : kEnglishFile);
    }
}

void LocalizationManager::describe(Fields& f) const {
    f("isready", isready)("missingtextstring", missingtextstring)("tashkeel", tashkeel)("hinduNumbers", hinduNumbers);
    f("entries", localizedtext.size())("loaded_file", loaded_file_);
    f("language", language)("login", login)("guest", guest)("gametittle", gametittle);
    for (const auto& [name, field] : kCheckMarkFields) f(name, this->*field);
    // A label that is not wired is reported as an empty string, since its name cannot be read
    // through an empty reference.
    for (const auto& [name, field] : kLabelFields) f(name, (this->*field).get() ? (this->*field)->name() : std::string());
}
