/*
 * Answers picture requests from a map in memory, calling back before request returns, and counts
 * the requests that carried an id.
 */
#include "profile/social_picture.h"

#include <algorithm>

#include "platform/log.h"

namespace profile {

Crop picture_crop(const SocialTexture& t) {
    // Each side is limited separately: 200 by 100 gives 180 by 100.
    return {std::clamp(t.width, 0, kPictureSide), std::clamp(t.height, 0, kPictureSide)};
}

SocialPictures& SocialPictures::instance() {
    static SocialPictures pictures;
    return pictures;
}

void SocialPictures::request(const std::string& social_id, std::function<void(std::optional<SocialTexture>)> done) {
    if (social_id.empty()) {
        platform::log_info("social: no picture request without a social id");
        if (done) done(std::nullopt);
        return;
    }
    ++sent_;
    platform::log_info("social: GET /" + social_id + "/picture?type=large");
    // A copy, so `done` may call clear() without disturbing its answer; an id missing from the map
    // leaves it empty.
    std::optional<SocialTexture> answer;
    if (auto it = pictures_.find(social_id); it != pictures_.end()) answer = it->second;
    if (done) done(answer);
}

void SocialPictures::provide_for_test(const std::string& social_id, SocialTexture texture) {
    pictures_[social_id] = std::move(texture);
}

void SocialPictures::clear() {
    pictures_.clear();
    sent_ = 0;
}

}  // namespace profile
