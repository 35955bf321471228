/*
 * Runs the menu's leaderboard panel. When `web` is set, that client does the polling and the board
 * refreshes; otherwise this screen queries both boards itself and hands each reply to show_board.
 * The tabs and the friend requests work the same in both cases.
 */
#include "profile/LeaderboardScreen.h"

#include "platform/store.h"
#include "profile/CustomisedDataToTheDb.h"
#include "profile/leaderboard_web.h"

using namespace platform;

void LeaderboardScreen::start() {
    // The client starts its own poll and refresh, so going on here would send both twice.
    if (web) return;
    if (store().has("ownername"))
        invoke_repeating("CheckCurrentRequestFn", kPollRate, kPollRate, [this] { CheckCurrentRequestFn(); });
    showLeaderBoardMainfn();
}

void LeaderboardScreen::showLeaderBoardMainfn() {
    if (CustomisedDataToTheDb* w = web.get()) {
        w->showLeaderBoardMainfn();
        return;
    }
    // Game id 3 is the online board and 2 the computer board, as refresh() maps them.
    refresh(3);
    refresh(2);
}

void LeaderboardScreen::refresh(int game_id) {
    // `game_id` is captured by value so that a reply arriving after refresh() has returned still
    // reaches its own board.
    leaderboard_web::query_board(game_id, life_token(), [this, game_id](const profile::BoardReply& reply) {
        profile::BoardView& view = game_id == 3 ? online : vs_computer;
        profile::show_board(view, reply, store().get_string("ownername"), store().get_int("fbImgLocalSave") == 1);
        (game_id == 3 ? winvsOnline111 : winvscomputer111) = reply.total_won;
    });
}

// One panel holds both boards, so a tab only slides it: x 0 shows the computer board and
// kOnlineBoardX the online one.
void LeaderboardScreen::showleaderboardVsComputer() {
    if (GameObject* panel = leaderboard.get()) engine().move_local_x(*panel, 0, 0.15);
    if (GameObject* o = leaderboardPopupVsComputerHighlight.get()) o->set_active(true);
    if (GameObject* o = leaderboardPopupVsOnlineHighlight.get()) o->set_active(false);
}

void LeaderboardScreen::showleaderboardVsOnline() {
    if (GameObject* panel = leaderboard.get()) engine().move_local_x(*panel, kOnlineBoardX, 0.15);
    if (GameObject* o = leaderboardPopupVsOnlineHighlight.get()) o->set_active(true);
    if (GameObject* o = leaderboardPopupVsComputerHighlight.get()) o->set_active(false);
}

void LeaderboardScreen::CheckCurrentRequestFn() { leaderboard_web::current_request_poll(); }
void LeaderboardScreen::SentRequest() { leaderboard_web::friend_request("sendrequest", friendUniqueId); }
void LeaderboardScreen::AcceptButttonFn() { leaderboard_web::friend_request("confirm", friendUniqueId); }
void LeaderboardScreen::RemoveFriend() { leaderboard_web::friend_request("remove", friendUniqueId); }

void LeaderboardScreen::describe(Fields& f) const {
    f("winvscomputer111", winvscomputer111)("winvsOnline111", winvsOnline111)("friendUniqueId", friendUniqueId);
}
