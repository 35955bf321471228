#pragma once
// The two ad networks, as the game reaches them: our own small layer with the
// calls phone ad SDKs offer, served by networks we run ourselves.
//
// - The ad network: interstitials, one bottom banner and the shared rewarded
//   video, each ad with its own events.
// - The video network: rewarded videos by zone, with its callbacks.
//
// Like real SDKs, both report on a thread of their own (the ad worker): the
// game's handlers must hand everything over to the main thread (MainQueue)
// before touching game state. What is on screen (the full-window card of a
// shown ad, the banner) is readable from any thread; the window draws it.
//
// How loads are answered is the "ads_fill" setting or set_fill(): "fill"
// (after "ads_delay_ms", default 0), "fail" (a network error, as offline), or "hold"
// (tests and scripts release each load). A shown card closes by itself
// after "ads_card_seconds" (0: only by close_card()).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Events of one ad of the ad network; they run on the ad worker thread.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failed;
    std::function<void()> opened;
    std::function<void()> started;  // rewarded video only
    std::function<void(const std::string& type, double amount)> rewarded;
    std::function<void()> closed;
    std::function<void()> left_application;
};

// Callbacks of the video network; they run on the ad worker thread.
struct VideoCallbacks {
    std::function<void(int ad)> ready;
    std::function<void(const std::string& zone)> request_failed;
    std::function<void(int ad)> opened;
    std::function<void(int ad)> expiring;
    std::function<void(const std::string& zone, bool success, const std::string& name, int amount)> reward;
    std::function<void(const std::string& type, const std::string& text)> custom_message;
    std::function<void(int ad)> closed;
};

enum class AdFill { fill, fail, hold };

// The full-window card of the ad being shown.
struct AdCard {
    int id = 0;
    int ad = 0;           // the interstitial or the video network's ad
    std::string network;  // "ad network" or "video network"
    std::string kind;     // "interstitial", "rewarded", "video"
    bool rewarded = false;
};

struct AdScreen {
    std::optional<AdCard> card;
    bool banner = false;
    int banner_width = 0, banner_height = 0;  // points
};

class Ads {
public:
    static Ads& instance();
    ~Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    // ---- the ad network (main thread)
    void initialize(const std::string& app_id);
    int create_interstitial(const std::string& unit_id, AdEvents events);
    int create_banner(const std::string& unit_id, int width, int height, AdEvents events);
    // Loads an interstitial or a banner.
    void load(int ad);
    bool is_loaded(int ad) const;
    // Shows a loaded interstitial (the card) or a loaded banner; false when nothing to show.
    bool show(int ad);
    // The one shared rewarded video.
    void set_rewarded_events(AdEvents events);
    void load_rewarded(const std::string& unit_id);
    bool rewarded_loaded() const;
    bool show_rewarded();

    // ---- the video network (main thread)
    void configure_video(const std::string& app_id, const std::vector<std::string>& zones);
    void set_video_callbacks(VideoCallbacks callbacks);
    void request_video(const std::string& zone);
    bool show_video(int ad);

    // ---- the screen (any thread)
    AdScreen screen() const;
    // The player closes the card: `watched` when the video ran to its end.
    void close_card(bool watched);
    // The video network lets its ready ad expire.
    void expire_video();
    // The network reports the reward of the last watched video once more, as
    // networks do that retry a report they think was lost.
    void repeat_reward();

    // ---- tests, tools
    // Back to no ads, nothing pending, loads held, no delay, no self-closing card.
    void reset();
    void set_fill(AdFill fill);
    AdFill fill() const;
    void set_delay_ms(int ms);
    void set_card_seconds(double seconds);
    // Loads waiting for release (hold): "interstitial", "banner", "rewarded", "zone <id>".
    std::vector<std::string> pending() const;
    // Answers the oldest held load whose text contains `part`; false when none.
    bool release(const std::string& part, bool filled);
    // Blocks until the worker has delivered everything that is due.
    void settle();
    // Every call the game made, in order ("load interstitial", "show rewarded", ...).
    std::vector<std::string> calls() const;
    nlohmann::ordered_json command(const std::vector<std::string>& words);

private:
    Ads();
    struct Ad {
        int id = 0;
        std::string kind;  // "interstitial", "banner"
        std::string unit;
        AdEvents events;
        bool loaded = false;
        bool loading = false;
    };
    struct Held {
        std::string what;
        std::function<void(bool filled)> answer;
    };
    struct Job {
        double due = 0;  // seconds on the worker's clock
        std::function<void()> run;
    };
    void post(std::function<void()> run, double delay_seconds = 0);
    void request_load(std::string what, std::function<void(bool filled)> answer);
    void open_card(AdCard card);
    void finish_card(int card_id, bool watched);
    Ad* find_ad(int id);
    const Ad* find_ad(int id) const;
    void loop();
    double clock() const;
    void note(std::string call);

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;

    AdFill fill_ = AdFill::fill;
    int delay_ms_ = 0;
    double card_seconds_ = 0;
    std::vector<Ad> ads_;
    AdEvents rewarded_events_;
    bool rewarded_loaded_ = false;
    bool rewarded_loading_ = false;
    VideoCallbacks video_;
    std::vector<std::string> zones_;
    int video_ad_ = 0;  // the ready ad of the video network, 0 none
    std::vector<Held> held_;
    std::optional<AdCard> card_;
    std::string last_rewarded_;  // the kind of the last video watched to its end
    int banner_shown_ = 0;
    int banner_w_ = 0, banner_h_ = 0;
    int next_id_ = 0;
    int loads_in_flight_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace platform
