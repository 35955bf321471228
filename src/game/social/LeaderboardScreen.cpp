/*
 * Slides the one panel that holds both boards between local x 0 and kOnlineBoardX and switches the
 * tab highlights to match, while refreshing is handed to the web client. Each reference is checked
 * on its own, so a scene with one of them unwired still moves or highlights the rest.
 */
#include "game/social/LeaderboardScreen.h"

#include "platform/core/log.h"
#include "game/social/CustomisedDataToTheDb.h"

using namespace platform;

void LeaderboardScreen::showLeaderBoardMainfn() {
    if (CustomisedDataToTheDb* w = web.get()) {
        w->showLeaderBoardMainfn();
    } else {
        log_info("leaderboard screen: no web client in this scene; nothing refreshed");
    }
}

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
