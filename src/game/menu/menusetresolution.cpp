/*
 * Brings the menu scene up, by way of the title or straight to the main menu. awake() writes
 * defaults and starts the probe tick, then start() picks the path. Probe answers travel from
 * checkInternetConnection() through on_probe_result() into the static isNetwrkConnectionActive,
 * which both paths read. The statics tittlestart and isStrtOn outlive a scene reload; they decide
 * whether the title plays and whether a late answer may still show the facebook button.
 */
#include "game/menu/menusetresolution.h"

#include "game/localisation/LocalizationManager.h"
#include "game/localisation/language_table.h"
#include "platform/services/device.h"
#include "platform/core/log.h"
#include "platform/services/net_probe.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "game/rewards/DailyBonus.h"
#include "game/social/FacebookScript.h"
#include "game/profile/playerprefandintialstartup.h"

using namespace platform;

namespace {

constexpr double kProbeRate = 0.1;
constexpr double kTitleWait = 1.25;

void set_shown(const Ref<GameObject>& o, bool on) {
    if (auto* p = o.get()) p->set_active(on);
}
bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }

void mute_by_setting(const Ref<AudioSource>& source, const char* key) {
    AudioSource* s = source.get();
    if (!s) return;
    const int v = store().get_int(key);
    if (v == 0) s->mute = true;
    if (v == 1) s->mute = false;
}

}  // namespace

void menusetresolution::reset_process_state() {
    totalPlay = 0;
    isStrtOn = 0;
    isNetwrkConnectionActive = false;
    isPlayerSelectedPrivateRoom = 0;
    tittlestart = 0;
    FbImg_localSave.clear();
    isfirstplay = 0;
}

LocalizationManager* menusetresolution::manager() { return LocalizationManager::live(ln_manager); }

// Searches depth first and returns the first object carrying an "admob" component, or null. The
// walk is a std::function because a plain lambda cannot call itself by name.
GameObject* menusetresolution::find_ad_manager() const {
    for (GameObject* root : engine().roots()) {
        if (root->destroyed()) continue;
        if (root->component_by_type("admob")) return root;
        std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
            for (auto& c : o.children()) {
                if (c->component_by_type("admob")) return c.get();
                if (auto* found = walk(*c)) return found;
            }
            return nullptr;
        };
        if (auto* found = walk(*root)) return found;
    }
    return nullptr;
}

void menusetresolution::awake() {
    Store& s = store();
    // Tests for the key and not its value, so a stored 0 (sound switched off) survives. This has
    // to run before the mute_by_setting calls below, which read two of these keys.
    for (const char* key : {"Sound", "Bgm", "Vibrate"})
        if (!s.has(key)) s.set_int(key, 1);
    invoke_repeating("ChkInternetConnection", kProbeRate, kProbeRate, [this] { ChkInternetConnection(); });
    s.set_int("frndsMode", 0);
    if (isfirstplay == 0) {
        isfirstplay = 1;
        s.set_int("fbImgLocalSave", 0);
    }
    isPlayerSelectedPrivateRoom = 0;
    // A phone game never dims while shown; input takes only the first touch.
    Device::instance().set_keep_awake(true);
    mute_by_setting(coinsfx, "Sound");
    mute_by_setting(bgm, "Bgm");
}

void menusetresolution::start() {
    ad_Manager = find_ad_manager();
    ChkInternetConnection();
    if (DailyBonus* db = DB.get()) db->MiniGameActivation();
    if (tittlestart == 0) {
        start_sequence(tittledisplay());
        return;
    }
    loadLanguage();
    if (auto* p = pf.get()) p->reload();
    // Works from the last known answer, since the probe requested above may not have replied yet.
    // A player who is online but not signed in also enters through guest_in().
    if (!isNetwrkConnectionActive || !FacebookScript::logged_in) {
        guest_in();
    } else {
        set_shown(tittle, false);
        set_shown(main_menu, true);
        set_shown(tophud, true);
        set_shown(ad_button, true);
    }
}

void menusetresolution::ChkInternetConnection() {
    if (NetProbe::instance().in_flight()) return;
    // A phone's reachability is a flag its system keeps; ours is a request,
    // so it is made once a second and the ticks between keep its answer (an
    // idle menu then wakes for one request and its reply a second, not ten).
    const double now = engine().real_time();
    // Without probed_, the initial last_probe_ of 0 would hold back a first call made within the
    // clock's first second. The 1e-9 absorbs rounding: a gap measured as 0.9999999999 s still
    // probes instead of slipping to the next tick, 0.1 s later.
    if (probed_ && now - last_probe_ < kProbeSpacing - 1e-9) return;
    probed_ = true;
    last_probe_ = now;
    start_sequence(checkInternetConnection([this](bool connected) { on_probe_result(connected); }));
}

// In result, -1 means no reply yet, 0 not connected and 1 connected. If the probe does not start,
// action is not called and the previous network state stays in force.
Sequence menusetresolution::checkInternetConnection(std::function<void(bool)> action) {
    // Shared with the probe's callback, which may outlive this sequence.
    auto result = std::make_shared<int>(-1);
    const bool started = NetProbe::instance().start(Settings::get(kProbeSetting, kDefaultProbeUrl),
                                                    [result](bool connected) { *result = connected ? 1 : 0; });
    if (!started) co_return;
    // The condition holds a plain pointer: g++ 12 mishandles owning captures
    // in temporaries of a co_await; `result` keeps the value alive. Only the
    // probe's reply sets it, so the wait costs an idle window no frames.
    const int* value = result.get();
    co_await wait_reply([value] { return *value >= 0; });
    action(*value == 1);
}

void menusetresolution::on_probe_result(bool connected) {
    isNetwrkConnectionActive = connected;
    // Only reveals the button; losing the connection does not hide it again. isStrtOn limits this
    // to the time between the end of the title wait and the player's entry. Before that,
    // tittledisplay() has yet to choose the buttons itself.
    if (connected && isStrtOn == 1 && facebook && !facebook->active_self() && shown(tittle)) set_shown(facebook, true);
}

void menusetresolution::loadLanguage() {
    const auto* row = localisation::find_by_stored_value(store().get_string(LocalizationManager::kLanguageKey));
    if (!row || !row->loaded_in_menu) return;
    if (LocalizationManager* m = manager()) m->LoadLocalizedText(row->file);
}

Sequence menusetresolution::tittledisplay() {
    set_shown(tittle, true);
    set_shown(main_menu, false);
    set_shown(tophud, false);
    set_shown(ad_button, false);
    Store& s = store();
    if (!s.has("avatarselectedis")) s.set_int("avatarselectedis", platform::random().range(1, 8));
    if (auto* p = pf.get()) p->avatar_sel();
    // With no language stored, english is saved and loaded at once, the language object is shown
    // and the sequence ends. This run then sets neither isStrtOn nor tittlestart and shows none of
    // the entry buttons.
    if (!s.has(LocalizationManager::kLanguageKey)) {
        s.set_string(LocalizationManager::kLanguageKey, "english");
        loadLanguage();
        set_shown(language, true);
        co_return;
    }
    set_shown(language, false);
    loadLanguage();
    co_await wait_seconds(kTitleWait);
    isStrtOn = 1;
    if (!isNetwrkConnectionActive) {
        log_info("!!!!!!!!! No net connection ");
        set_shown(likeusinthispages, true);
        set_shown(guest, true);
    } else if (!FacebookScript::logged_in) {
        set_shown(likeusinthispages, true);
        set_shown(facebook, true);
        set_shown(guest, true);
    }
    tittlestart = 1;
}

// Clearing isStrtOn keeps a late probe answer from bringing the facebook button back over the
// menu, and setting tittlestart makes the next start() skip the title.
void menusetresolution::guest_in() {
    isStrtOn = 0;
    set_shown(facebook, false);
    set_shown(likeusinthispages, false);
    set_shown(guest, false);
    set_shown(tittle, false);
    if (DailyBonus* db = DB.get()) {
        db->start_sequence(db->DailyBonusFn());
        db->MiniGameActivation();
    }
    set_shown(main_menu, true);
    set_shown(tophud, true);
    set_shown(ad_button, true);
    tittlestart = 1;
    if (!ad_Manager) ad_Manager = find_ad_manager();
    if (GameObject* ads = ad_Manager.get()) {
        for (const char* type : {"AdMobBannerAd", "admob"})
            if (Component* c = ads->component_by_type(type)) c->set_enabled(true);
    }
}

// start() also uses guest_in() to pass the title without a press, so enter_as_guest() is called
// here and not inside it.
void menusetresolution::guest_pressed() {
    guest_in();
    if (playerprefandintialstartup* profile = pf.get()) profile->enter_as_guest();
}

// Picks the buttons from the login state alone. isStrtOn is left as it is, so after an earlier
// guest_in() it is still 0 and probe answers do not alter this title.
void menusetresolution::LogOutOfFbReloadGame() {
    set_shown(tittle, true);
    set_shown(main_menu, false);
    set_shown(tophud, false);
    set_shown(ad_button, false);
    if (FacebookScript::logged_in) {
        set_shown(facebook, false);
    } else {
        set_shown(likeusinthispages, true);
        set_shown(facebook, true);
        set_shown(guest, true);
    }
}

void menusetresolution::describe(Fields& f) const {
    f("totalPlay", totalPlay)("isStrtOn", isStrtOn)("isNetwrkConnectionActive", isNetwrkConnectionActive);
    f("isPlayerSelectedPrivateRoom", isPlayerSelectedPrivateRoom)("tittlestart", tittlestart)("isfirstplay", isfirstplay);
    f("main_menu", main_menu)("tittle", tittle)("language", language)("facebook", facebook)("guest", guest);
    f("ad_Manager", ad_Manager)("DB", DB)("pf", pf);
}
