// The friends room as the online scene sees it: creating and joining, the
// colours taken, the start by the creator and its countdown.
#include <cmath>
#include <string>

#include "game/online/ludoserver.h"
#include "game/online/ludoserver_parts.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;
using namespace ludoserver_parts;
using online::ServerEvent;

void ludoserver::frndsModeTimer(const ServerEvent& e) {
    std::vector<int> present;
    if (auto list = e.flat("ColorArray")) online::parse_list(*list, present);
    if (present.size() < 4) {
        log_info("frndsModeTimer: \"ColorArray\" does not name four seats; ignored");
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (present[at(i)] == 0) Player_colorPanelOn(i);
    take_stake();
}

void ludoserver::room_not_present_func(const ServerEvent&) { not_built("room_not_present_func"); }

void ludoserver::ok_joined_search_for_others(const ServerEvent&) { not_built("ok_joined_search_for_others"); }

void ludoserver::selectplayerid(const ServerEvent&) { not_built("selectplayerid"); }

void ludoserver::RecieveRoomidAfterCheck(const ServerEvent&) { not_built("RecieveRoomidAfterCheck"); }

void ludoserver::create_and_join_private_room() { not_built("create_and_join_private_room"); }

void ludoserver::CheckPrivateRoomID_existing() { not_built("CheckPrivateRoomID_existing"); }
