// Chat bubbles and gifts between the seats, and the board gift.
#include <cmath>
#include <string>

#include "game/online/ludoserver.h"
#include "game/online/ludoserver_parts.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;
using namespace ludoserver_parts;
using online::ServerEvent;

void ludoserver::recieveGift(const ServerEvent&) { not_built("recieveGift"); }

void ludoserver::recieveChat(const ServerEvent&) { not_built("recieveChat"); }

void OnlineGiftCollection::collcetgiftAmount(platform::GameObject& gm) {
    platform::GameObject* g = gift.get();
    if (!g || !g->active_in_hierarchy()) return;
    // Whole numbers with halves to even, as the server's positions are compared.
    auto whole = [](float v) { return std::nearbyint(v); };
    const auto& a = gm.local_position();
    const auto& b = g->local_position();
    if (whole(a.x) != whole(b.x) || whole(a.y) != whole(b.y)) return;
    g->set_active(false);
    static const char* kColours[4] = {"red", "green", "yellow", "blue"};
    int selected = platform::store().get_int("selected");
    if (selected >= 1 && selected <= 4 && gm.name().rfind(kColours[selected - 1], 0) == 0)
        if (auto* p = collectpopup.get()) p->set_active(true);
}

void OnlineGiftCollection::describe(platform::Fields& f) const { f("gift", gift); }
