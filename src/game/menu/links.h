#pragma once
// The outside pages the menu opens in the browser. Each address is a setting
// (environment LUDO_<NAME>, or `--set name=value`); the defaults are neutral
// placeholders until the game has real pages.
#include <string>

namespace menu {

enum class Link { moregames, facebook, instagram, twitter, googleplus, store_page, contact };

struct LinkInfo {
    Link link;
    const char* setting;
    const char* fallback;
};

inline constexpr LinkInfo kLinks[] = {
    {Link::moregames, "link_moregames", "https://example.invalid/developer"},
    {Link::facebook, "link_facebook", "https://example.invalid/facebook"},
    {Link::instagram, "link_instagram", "https://example.invalid/instagram"},
    {Link::twitter, "link_twitter", "https://example.invalid/twitter"},
    {Link::googleplus, "link_googleplus", "https://example.invalid/googleplus"},
    {Link::store_page, "link_store_page", "https://example.invalid/store"},
    {Link::contact, "link_contact", "https://example.invalid/contact"},
};

// The address of a page, from its setting.
std::string link_address(Link link);
// Asks the device to open the page in the browser.
void open_link(Link link);

}  // namespace menu
