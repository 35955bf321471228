#include "game/social/CustomisedDataToTheDb.h"

#include "game/online/ludoserver.h"
#include "platform/ui/text_shaping.h"
#include "rules/avatars.h"

#include "platform/services/device.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;
namespace web = profile::web;
using web::Request;

std::string CustomisedDataToTheDb::base_address() { return web::base_address(); }

void CustomisedDataToTheDb::awake() {
    ShowLeaderBoard = web::url("data");
    UpdateLeaderBoard = web::url("update");
    update_nameAndAvatar = web::url("updateusername");
    friendrequestUrl = web::url("sendrequest");
    acceptrequestUrl = web::url("confirm");
    removefriendUrl = web::url("remove");
    pendingrequestUrl = web::url("pendingrequest");
    friendlistShowUrl = web::url("friendlist");
    CurrentRequestUrl = web::url("currentrequest");
    rejectrequestUrl = web::url("reject");
    getUrl = web::url("getinfo");
    Seturl = web::url("getplayer");
    Uniqueid = web::unique_id();
    androidIdString = Uniqueid;
}

void CustomisedDataToTheDb::start() {
    if (store().has("ownername"))
        invoke_repeating("CheckCurrentRequestFn", kPollRate, kPollRate, [this] { CheckCurrentRequestFn(); });
    if (engine().active_scene() == 0) showLeaderBoardMainfn();
}

FormFields CustomisedDataToTheDb::vs_computer_fields() { return web::fields(Request::win_vs_computer); }
FormFields CustomisedDataToTheDb::vs_online_fields() { return web::fields(Request::win_online); }

void CustomisedDataToTheDb::send(Request request, FormFields body) { web::send(request, std::move(body), life_token()); }

void CustomisedDataToTheDb::SentDataVsComputer() { send(Request::win_vs_computer, vs_computer_fields()); }
void CustomisedDataToTheDb::SentDataVsOnline() { send(Request::win_online, vs_online_fields()); }
void CustomisedDataToTheDb::SentRequest() { web::send_about_friend(Request::friend_request, friendUniqueId, life_token()); }
void CustomisedDataToTheDb::AcceptButttonFn() {
    web::send_about_friend(Request::accept_request, friendUniqueId, life_token());
}
void CustomisedDataToTheDb::RemoveFriend() { web::send_about_friend(Request::remove_friend, friendUniqueId, life_token()); }
void CustomisedDataToTheDb::PendingRequest() { send(Request::pending_requests, web::fields(Request::pending_requests)); }
void CustomisedDataToTheDb::FriendListFn() { send(Request::friend_list, web::fields(Request::friend_list)); }
void CustomisedDataToTheDb::CheckCurrentRequestFn() {
    send(Request::current_request_poll, web::fields(Request::current_request_poll));
}

void CustomisedDataToTheDb::showLeaderBoardMainfn() {
    for (Request board : {Request::leaderboard_online, Request::leaderboard_vs_computer}) {
        web::send(board, web::fields(board), life_token(),
                  [this, board](const std::string& text) { apply_leaderboard(board, text); });
    }
}

void CustomisedDataToTheDb::apply_leaderboard(Request which, const std::string& reply_text) {
    auto reply = web::parse_leaderboard(reply_text);
    if (!reply) return;
    Board& b = which == Request::leaderboard_online ? online : vs_computer;
    b.rank_text = std::to_string(static_cast<long long>(reply->rank) + 1);
    b.total_text = reply->total_won;
    (which == Request::leaderboard_online ? winvsOnline111 : winvscomputer111) = b.total_text;
    b.names.clear();
    b.won.clear();
    b.images.clear();
    b.fb_ids.clear();
    for (const auto& row : reply->rows) {
        b.names.push_back(row.username);
        b.won.push_back(row.total_won);
        b.images.push_back(row.image);
        b.fb_ids.push_back(row.fb_id);
    }
    b.refreshed = true;
    const Store& s = store();
    profile::show_board(b.view, *reply, s.get_string("ownername"), s.get_int("fbImgLocalSave") == 1);
}

void CustomisedDataToTheDb::describe(Fields& f) const {
    f("Uniqueid", Uniqueid)("androidIdString", androidIdString)("UpdateLeaderBoard", UpdateLeaderBoard);
    f("ShowLeaderBoard", ShowLeaderBoard)("friendUniqueId", friendUniqueId);
    f("winvscomputer111", winvscomputer111)("winvsOnline111", winvsOnline111);
    f("otherplayersname", vs_computer.names)("otherplayersnameOnline", online.names);
    f("yourrank", vs_computer.rank_text)("yourrankOnline", online.rank_text);
}

void CustomisedDataToTheDb::ShowPlayerDetails() {
    platform::GameObject* pressed = platform::engine().pressed();
    ShowPlayerDetails(pressed ? pressed->name() : std::string());
}

void CustomisedDataToTheDb::ShowPlayerDetails(const std::string& pressed) {
    static constexpr const char* kButtons[4] = {"red details", "green details", "yellow details", "blue details"};
    ludoserver* table = ld.get();
    if (!table) return;
    for (int c = 0; c < 4; ++c) {
        if (pressed != kButtons[c]) continue;
        if (platform::GameObject* p = profileDetailspopup.get()) p->set_active(true);
        if (platform::Text* t = nameText.get()) t->text = platform::outside_text_for_display(table->NameString(c));
        friendUniqueId = table->UniqueId(c);
        // A number the table cannot show gets the default picture, never the last seat's.
        if (platform::GameObject* pic = profilepic.get())
            if (auto* img = pic->get<platform::Image>()) img->sprite = profile::avatar_sprite(table->AvId(c));
        return;
    }
}
