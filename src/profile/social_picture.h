#pragma once
// The player's social-network picture. The network's SDK is not part of
// this build: a request names the id it asks for and gets no picture back,
// unless a tool or test has provided one for that id.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace profile {

struct SocialTexture {
    std::string sprite;  // what draws it
    int width = 0, height = 0;
};

struct Crop {
    int width = 0, height = 0;
};
// The picture is the texture's area from (0, 0) to (180, 180), kept inside
// the texture: a smaller texture gives its own size.
Crop picture_crop(const SocialTexture& texture);
inline constexpr int kPictureSide = 180;

class SocialPictures {
public:
    static SocialPictures& instance();
    // GET "/<id>/picture?type=large". An empty id sends nothing and answers
    // no picture at once. The answer comes on the main thread.
    void request(const std::string& social_id, std::function<void(std::optional<SocialTexture>)> done);
    // Tools and tests: what the network answers for an id.
    void provide_for_test(const std::string& social_id, SocialTexture texture);
    void clear();
    int requests_sent() const { return sent_; }

private:
    std::map<std::string, SocialTexture> pictures_;
    int sent_ = 0;
};

}  // namespace profile
