/*
 * Finds a page's address in the settings by its enum value and has the device open it, unless it
 * is empty.
 */
#include "game/menu/links.h"

#include "platform/services/device.h"
#include "platform/core/settings.h"

namespace menu {

std::string link_address(Link link) {
    for (const LinkInfo& l : kLinks)
        if (l.link == link) return platform::Settings::get(l.setting, l.fallback);
    return {};
}

void open_link(Link link) {
    const std::string url = link_address(link);
    if (!url.empty()) platform::Device::instance().open_url(url);
}

}  // namespace menu
