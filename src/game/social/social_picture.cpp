/*
 * Asks the social network for pictures and passes on only those with something to show. The
 * player's own picture takes the same path with one more check on the id, and is then kept as this
 * run's cached picture.
 */
#include "game/social/social_picture.h"

#include <algorithm>

#include "game/menu/menusetresolution.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "game/social/FacebookScript.h"

using namespace platform;

namespace profile {

Crop picture_crop(const SocialTexture& t) {
    // A 200 by 120 texture gives 180 by 120; a side of 0 stays 0, which the fetch below treats as
    // an empty picture.
    return {std::clamp(t.width, 0, kPictureSide), std::clamp(t.height, 0, kPictureSide)};
}

bool has_social_id(const std::string& id) { return !id.empty() && id != "null"; }

std::string picture_query(const std::string& id, PictureQuery query) {
    return query == PictureQuery::row ? id + "/picture?width=200&height=200" : "/" + id + "/picture?type=large";
}

bool fetch_social_picture(const std::string& id, PictureHandler done, PictureQuery query) {
    if (!has_social_id(id)) {
        log_info("social picture: no request without a social id (\"" + id + "\")");
        return false;
    }
    // The true returned below means only that the query went out: an error, a reply without a
    // texture or an empty crop ends here without calling `done`.
    Social::instance().graph_get(picture_query(id, query), [done = std::move(done)](const GraphResult& r) {
        if (!r.error.empty()) {
            log_info("social picture: " + r.error);
            return;
        }
        if (!r.texture) return;
        const Crop crop = picture_crop(*r.texture);
        if (crop.width == 0 || crop.height == 0) {
            log_info("social picture: an empty picture ignored");
            return;
        }
        if (done) done(*r.texture);
    });
    return true;
}

bool fetch_own_social_picture(PictureHandler done) {
    // A copy of the id at the time of asking, since the static one can change before the reply
    // comes.
    const std::string id = FacebookScript::player_id_info;
    return fetch_social_picture(id, [id, done = std::move(done)](const SocialTexture& texture) {
        // Signed out, or someone else, since the question: the answer is stale.
        if (FacebookScript::player_id_info != id) {
            log_info("social picture: the reply for " + id + " came after a sign-out, ignored");
            return;
        }
        // The cache is filled before `done` runs, so a handler that calls cached_own_picture()
        // already gets the new sprite.
        menusetresolution::FbImg_localSave = texture.sprite;
        store().set_int("fbImgLocalSave", 1);
        if (done) done(texture);
    });
}

std::string cached_own_picture() {
    if (platform::store().get_int("fbImgLocalSave") != 1) return {};
    return menusetresolution::FbImg_localSave;
}

}  // namespace profile
