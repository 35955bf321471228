#pragma once
// The web leaderboard client. For now it carries only the two win reports;
// the leaderboard and friends requests join it with the profile screens.
//
// The service's base address is the setting "web_base" (environment
// LUDO_WEB_BASE, or `--set web_base=...`), by default a service on this
// machine: http://127.0.0.1:8087.
#include <string>

#include "platform/engine.h"
#include "platform/http.h"

class CustomisedDataToTheDb : public platform::ComponentOf<CustomisedDataToTheDb> {
public:
    LUDO_COMPONENT(CustomisedDataToTheDb);

    static constexpr const char* kBaseSetting = "web_base";
    static constexpr const char* kDefaultBase = "http://127.0.0.1:8087";

    // The device's unique id, shared by every web client of the process;
    // empty until the first one has been created.
    static std::string Uniqueid;

    std::string androidIdString;
    std::string UpdateLeaderBoard;  // the win reports of both boards

    // A person's win against computer colours (board 2).
    void SentDataVsComputer();
    // The local player's online win (board 3).
    void SentDataVsOnline();

    static std::string base_address();
    // The report bodies, built from the store at the moment of the call.
    static platform::FormFields vs_computer_fields();
    static platform::FormFields vs_online_fields();

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;

private:
    platform::Sequence post_win(std::string what, platform::FormFields fields);
};
