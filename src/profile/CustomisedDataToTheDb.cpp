/*
 * Sends the win reports, friend requests and leaderboard queries to the web service and shows the
 * leaderboard replies. awake() fills in the addresses and the device id, then start() sets up the
 * poll and, in scene 0, loads both boards. Each request is a Request value with a body from
 * web::fields, handed to web::send. Only the leaderboard queries pass a reply handler, which leads
 * to apply_leaderboard.
 */
#include "profile/CustomisedDataToTheDb.h"

#include "platform/device.h"
#include "platform/log.h"
#include "platform/store.h"
#include "profile/avatars.h"

using namespace platform;
namespace web = profile::web;
using web::Request;

std::string CustomisedDataToTheDb::base_address() { return web::base_address(); }

void CustomisedDataToTheDb::awake() {
    // These addresses are not handed to web::send, which gets a Request value instead; describe()
    // reports two of them.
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
    // The static id has to be set before the next line copies it into this component.
    Uniqueid = web::unique_id();
    androidIdString = Uniqueid;
}

void CustomisedDataToTheDb::start() {
    // The name is tested once, here: a name stored later does not begin the poll on this
    // component.
    if (store().has("ownername"))
        invoke_repeating("CheckCurrentRequestFn", kPollRate, kPollRate, [this] { CheckCurrentRequestFn(); });
    if (engine().active_scene() == 0) showLeaderBoardMainfn();
}

FormFields CustomisedDataToTheDb::vs_computer_fields() { return web::fields(Request::win_vs_computer); }
FormFields CustomisedDataToTheDb::vs_online_fields() { return web::fields(Request::win_online); }

// No reply handler is passed, so requests sent through here write nothing back into this
// component.
void CustomisedDataToTheDb::send(Request request, FormFields body) { web::send(request, std::move(body), life_token()); }

void CustomisedDataToTheDb::SentDataVsComputer() { send(Request::win_vs_computer, vs_computer_fields()); }
void CustomisedDataToTheDb::SentDataVsOnline() { send(Request::win_online, vs_online_fields()); }
// The friend requests read `friendUniqueId` at the moment of the call, so it must be set before
// any of them.
void CustomisedDataToTheDb::SentRequest() { send(Request::friend_request, web::fields(Request::friend_request, friendUniqueId)); }
void CustomisedDataToTheDb::AcceptButttonFn() {
    send(Request::accept_request, web::fields(Request::accept_request, friendUniqueId));
}
void CustomisedDataToTheDb::RemoveFriend() { send(Request::remove_friend, web::fields(Request::remove_friend, friendUniqueId)); }
void CustomisedDataToTheDb::PendingRequest() { send(Request::pending_requests, web::fields(Request::pending_requests)); }
void CustomisedDataToTheDb::FriendListFn() { send(Request::friend_list, web::fields(Request::friend_list)); }
void CustomisedDataToTheDb::CheckCurrentRequestFn() {
    send(Request::current_request_poll, web::fields(Request::current_request_poll));
}

void CustomisedDataToTheDb::showLeaderBoardMainfn() {
    // `board` is captured by value because the loop variable is gone by the time a later reply
    // arrives; it tells apply_leaderboard which board to fill.
    for (Request board : {Request::leaderboard_online, Request::leaderboard_vs_computer}) {
        web::send(board, web::fields(board), life_token(),
                  [this, board](const std::string& text) { apply_leaderboard(board, text); });
    }
}

// Fills one board from a reply: first the stored texts and lists, then the labels, then the shared
// view. A reply that does not parse returns before anything is written, so the board keeps its
// last contents. Any request other than leaderboard_online is taken as the computer board.
void CustomisedDataToTheDb::apply_leaderboard(Request which, const std::string& reply_text) {
    auto reply = web::parse_leaderboard(reply_text);
    if (!reply) return;
    Board& b = which == Request::leaderboard_online ? online : vs_computer;
    // Social pictures are not fetched: every line shows its avatar number.
    if (auto* img = b.own_avatar.get()) img->sprite = profile::avatar_sprite(web::avatar_number_of(reply->image));
    // The reply's rank counts from 0 and the shown one from 1, so rank 0 reads "1". Widening
    // before the addition keeps the largest int from overflowing.
    b.rank_text = std::to_string(static_cast<long long>(reply->rank) + 1);
    b.total_text = reply->total_won;
    if (auto* t = b.rank_label.get()) t->text = b.rank_text;
    if (auto* t = b.total_label.get()) t->text = b.total_text;
    (which == Request::leaderboard_online ? winvsOnline111 : winvscomputer111) = b.total_text;

    // The four lists are emptied together and refilled together, so one index means the same row
    // in all of them and no row of an earlier reply remains.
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
    for (std::size_t k = 0; k < reply->rows.size(); ++k) {
        if (auto* t = b.row_names[k].get()) t->text = b.names[k];
        if (auto* t = b.row_won[k].get()) t->text = b.won[k];
        if (auto* img = b.row_avatars[k].get()) img->sprite = profile::avatar_sprite(web::avatar_number_of(b.images[k]));
    }
    // Runs after the row loop so that the player's stored name and the reply's own total replace
    // what the loop wrote. Rank 2 overwrites the labels at index 2, the third row. A negative
    // rank, or one past the last row, has no line to overwrite.
    if (reply->rank >= 0 && reply->rank < static_cast<int>(web::kMaxRows)) {
        const auto r = static_cast<std::size_t>(reply->rank);
        if (auto* t = b.row_names[r].get()) t->text = store().get_string("ownername");
        if (auto* t = b.row_won[r].get()) t->text = reply->total_won;
    }
    b.refreshed = true;
    // Repacks the reply into the form show_board takes, the same one LeaderboardScreen passes;
    // `rows` starts empty and is filled below in reply order.
    profile::BoardReply shown{reply->image, reply->fb_id, reply->total_won, reply->rank, {}};
    for (const auto& row : reply->rows) shown.rows.push_back({row.username, row.total_won, row.image, row.fb_id});
    profile::show_board(b.view, shown, store().get_string("ownername"), store().get_int("fbImgLocalSave") == 1);
}

// The keys without a suffix, `otherplayersname` and `yourrank`, report the computer board; those
// ending in Online report the other.
void CustomisedDataToTheDb::describe(Fields& f) const {
    f("Uniqueid", Uniqueid)("androidIdString", androidIdString)("UpdateLeaderBoard", UpdateLeaderBoard);
    f("ShowLeaderBoard", ShowLeaderBoard)("friendUniqueId", friendUniqueId);
    f("winvscomputer111", winvscomputer111)("winvsOnline111", winvsOnline111);
    f("otherplayersname", vs_computer.names)("otherplayersnameOnline", online.names);
    f("yourrank", vs_computer.rank_text)("yourrankOnline", online.rank_text);
}
