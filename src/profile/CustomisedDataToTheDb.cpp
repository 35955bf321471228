#include "profile/CustomisedDataToTheDb.h"

#include "platform/device.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"

using namespace platform;

std::string CustomisedDataToTheDb::Uniqueid;

std::string CustomisedDataToTheDb::base_address() {
    std::string base = Settings::get(kBaseSetting, kDefaultBase);
    // "http://host/" and "http://host" must give the same endpoints.
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

void CustomisedDataToTheDb::awake() {
    UpdateLeaderBoard = base_address() + "/leaderboard/update";
    if (Uniqueid.empty()) Uniqueid = Device::instance().unique_id();
    androidIdString = Uniqueid;
}

FormFields CustomisedDataToTheDb::vs_computer_fields() {
    Store& s = store();
    return {
        {"game_id", "2"},
        {"unique_id", Uniqueid},
        {"username", s.get_string("ownername")},
        {"image", std::to_string(s.get_int("avatarselectedis"))},
        {"chips", std::to_string(s.get_int("earned_coins"))},
        {"won", "1"},
    };
}

FormFields CustomisedDataToTheDb::vs_online_fields() {
    Store& s = store();
    const std::string image = std::to_string(s.get_int("avatarselectedis"));
    return {
        {"game_id", "3"},
        {"unique_id", Uniqueid},
        {"username", s.get_string("ownername")},
        {"chips", std::to_string(s.get_int("earned_coins"))},
        {"image", image},
        {"exp", "1"},
        {"won", "1"},
        {"image", image},
    };
}

void CustomisedDataToTheDb::SentDataVsComputer() { start_sequence(post_win("win vs computer", vs_computer_fields())); }

void CustomisedDataToTheDb::SentDataVsOnline() { start_sequence(post_win("online win", vs_online_fields())); }

Sequence CustomisedDataToTheDb::post_win(std::string what, FormFields fields) {
    auto call = HttpClient::instance().post_form(UpdateLeaderBoard, fields);
    co_await platform::wait_http(call);
    const HttpResult& result = call->result();
    // Fire and forget: the win is already counted in the store, a lost report only
    // leaves the web board behind, so a failure is logged and nothing else.
    if (result.network_error || result.http_error) {
        log_info("leaderboard: " + what + " report failed: " + result.error);
    } else {
        log_info("leaderboard: " + what + " report: " + result.text);
    }
}

void CustomisedDataToTheDb::describe(Fields& f) const {
    f("Uniqueid", Uniqueid)("androidIdString", androidIdString)("UpdateLeaderBoard", UpdateLeaderBoard);
}
