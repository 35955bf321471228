#pragma once
// The menu scene's start-up component: writes the missing setting defaults,
// keeps the screen awake, probes the network, runs the title sequence once
// per process (language load, entry buttons) and enters the main menu on
// later visits.
//
// Its static fields are process-wide state that other components read and
// write; they start at zero with the process and are never stored.
#include <functional>
#include <string>

#include "platform/media/audio.h"
#include "platform/core/engine.h"

class LocalizationManager;
class DailyBonus;
class playerprefandintialstartup;

class menusetresolution : public platform::ComponentOf<menusetresolution> {
public:
    LUDO_COMPONENT(menusetresolution);

    // Game scenes created since launch; the lobby reads it for the rate-us
    // popup and can set it back to 0.
    static inline int totalPlay = 0;
    // 1 while the title waits for the player's entry after its wait: lets a
    // probe that comes back connected reveal the sign-in button.
    static inline int isStrtOn = 0;
    static inline bool isNetwrkConnectionActive = false;
    static inline int isPlayerSelectedPrivateRoom = 0;
    // 1 once the title sequence has run to its end or the player has entered.
    static inline int tittlestart = 0;
    // The social profile picture cached in this process (a picture name).
    static inline std::string FbImg_localSave;
    static inline int isfirstplay = 0;

    platform::Ref<platform::GameObject> main_menu, tittle, tophud, ad_button, language;
    platform::Ref<LocalizationManager> ln_manager;
    platform::Ref<platform::GameObject> facebook, guest, likeusinthispages;
    platform::Ref<platform::GameObject> ad_Manager;
    platform::Ref<DailyBonus> DB;
    platform::Ref<playerprefandintialstartup> pf;
    platform::Ref<platform::AudioSource> bgm, coinsfx;
    platform::Ref<platform::GameObject> fb_logout, fb_script;

    // The probe's address: the setting "probe_url"; an empty one reports
    // "not connected" without a request.
    static constexpr const char* kProbeSetting = "probe_url";
    static constexpr const char* kDefaultProbeUrl = "http://127.0.0.1:8087/probe";

    // Starts one probe; a tick that finds one still in flight is skipped.
    void ChkInternetConnection();
    platform::Sequence checkInternetConnection(std::function<void(bool)> action);
    void loadLanguage();
    platform::Sequence tittledisplay();
    void guest_in();
    // The title's "guest" button: the entry, then the profile's start as a guest.
    void guest_pressed();
    void LogOutOfFbReloadGame();

    // Tests that run several menu starts in one process begin each afresh.
    static void reset_process_state();

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
    void start() override;

    // The network itself is asked at most once in this many seconds of the
    // engine's own time; the ticks in between keep the last answer.
    static constexpr double kProbeSpacing = 1.0;

private:
    void on_probe_result(bool connected);
    double last_probe_ = 0;
    bool probed_ = false;
    LocalizationManager* manager();
    platform::GameObject* find_ad_manager() const;
};
