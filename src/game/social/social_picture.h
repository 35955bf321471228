#pragma once
// Social pictures as every screen asks for them: one Graph query through the
// social network (platform/social.h), never for an id that names nobody, and
// a picture only when the reply carries a texture with something to show.
#include <functional>
#include <string>

#include "platform/standins/social.h"

namespace profile {

struct Crop {
    int width = 0, height = 0;
};
// The picture is the texture's area from (0, 0) to (180, 180), kept inside
// the texture: a smaller texture gives its own size.
Crop picture_crop(const platform::SocialTexture& texture);
inline constexpr int kPictureSide = 180;

// An id the network can answer for: not empty and not the service's "null".
bool has_social_id(const std::string& id);

enum class PictureQuery {
    large,  // "/<id>/picture?type=large": the player's own picture, the board rows
    row,    // "<id>/picture?width=200&height=200": a friend row
};
std::string picture_query(const std::string& id, PictureQuery query = PictureQuery::large);

using PictureHandler = std::function<void(const platform::SocialTexture&)>;

// Sends the picture query for `id`; false (nothing sent, one log line) for an
// id that names nobody. `done` runs on the main thread, only for a reply with
// a texture whose crop is not empty; any other reply changes nothing.
bool fetch_social_picture(const std::string& id, PictureHandler done, PictureQuery query = PictureQuery::large);

// The player's own picture (the id FacebookScript::player_id_info names now).
// A reply that finds the player signed out, or signed in as someone else,
// is dropped. Otherwise the picture becomes the cached one of this run
// (menusetresolution::FbImg_localSave, "fbImgLocalSave" 1) before `done`.
bool fetch_own_social_picture(PictureHandler done);

// The player's own picture cached in this run while "fbImgLocalSave" is 1
// (what the menu's top bar shows then); empty otherwise.
std::string cached_own_picture();

}  // namespace profile
