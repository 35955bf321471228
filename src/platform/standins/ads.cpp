/*
 * Plays the part of an ad network and a video network inside the process: loads are answered,
 * cards open and close, and rewards are paid without a real SDK. Public calls change state under
 * mutex_ and queue jobs; one worker thread runs those jobs in due order and calls the game's
 * callbacks from there. A load is either answered after the set delay or held until release()
 * names it. At most one full-screen card is open, and it ends through finish_card(), whether by
 * timer or by close_card(). settle() lets a caller wait until the jobs already due have run.
 */
#include "platform/standins/ads.h"

#include <chrono>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/settings.h"

namespace platform {

namespace {

// An unknown word counts as fill, so a mistyped setting still gives ads that load.
AdFill fill_from(const std::string& s) {
    if (s == "fail") return AdFill::fail;
    if (s == "hold") return AdFill::hold;
    return AdFill::fill;
}

const char* to_text(AdFill f) {
    switch (f) {
        case AdFill::fail: return "fail";
        case AdFill::hold: return "hold";
        default: return "fill";
    }
}

constexpr const char* kNoNetwork = "Network Error";
constexpr double kRewardAmount = 250;

}  // namespace

Ads& Ads::instance() {
    static Ads ads;
    return ads;
}

Ads::Ads() {
    fill_ = fill_from(Settings::get("ads_fill", "fill"));
    delay_ms_ = Settings::get_int("ads_delay_ms", 0);
    card_seconds_ = Settings::get_int("ads_card_seconds", 4);
    // The thread starts last because loop() uses the object's state at once; the settings above
    // are written without the lock for the same reason.
    worker_ = std::thread([this] { loop(); });
}

Ads::~Ads() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker can't check stop_, miss the notify and then sleep for
        // good. Jobs still queued at this point are dropped, not run.
        stop_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

double Ads::clock() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The lock is held except while a job runs or the thread waits. After each wait the loop starts
// over and picks again, since a newly posted job may be due sooner than the one it was waiting
// for.
void Ads::loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        if (stop_) return;
        if (jobs_.empty()) {
            cv_.wait(lock);
            continue;
        }
        // The earliest job first; jobs of equal time keep their order.
        auto next = jobs_.begin();
        for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
            if (it->due < next->due) next = it;
        const double wait = next->due - clock();
        if (wait > 0) {
            cv_.wait_for(lock, std::chrono::duration<double>(wait));
            continue;
        }
        auto run = std::move(next->run);
        jobs_.erase(next);
        // Raised before the unlock: the job has already left jobs_, so without this flag settle()
        // would see an empty queue and return while the callback is still running.
        busy_ = true;
        // Jobs run unlocked because load answers and finish_card() take mutex_ themselves, and
        // game callbacks may call back into this class.
        lock.unlock();
        run();
        lock.lock();
        busy_ = false;
        // Wakes settle(), which waits on the same condition variable as the worker.
        cv_.notify_all();
    }
}

void Ads::post(std::function<void()> run, double delay_seconds) {
    // Called with mutex_ held.
    jobs_.push_back({clock() + delay_seconds, std::move(run)});
    cv_.notify_all();
}

// Waits only for work that is due: with a card timer 4 seconds away and nothing else queued it
// returns at once. Jobs posted by a running callback are waited for too if they are due by the
// next check. It must not be called from a job, since busy_ stays true until that job returns.
void Ads::settle() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] {
        if (busy_) return false;
        const double now = clock();
        for (const auto& j : jobs_)
            if (j.due <= now) return false;
        return true;
    });
}

void Ads::note(std::string call) {
    // Called with mutex_ held.
    calls_.push_back(call);
    log_info("ads: " + call);
}

// Lets due callbacks finish first, then drops later jobs and held loads without answering them.
// next_id_ is left running, so an id handed out before the reset can't match an ad or card made
// after it. Loads made afterwards wait for release(), and cards stay open until closed.
void Ads::reset() {
    settle();
    std::lock_guard lock(mutex_);
    jobs_.clear();
    // Loads whose answers were waiting are no longer in flight.
    for (; loads_in_flight_ > 0; --loads_in_flight_) MainQueue::instance().end_outstanding();
    fill_ = AdFill::hold;
    delay_ms_ = 0;
    card_seconds_ = 0;
    ads_.clear();
    rewarded_events_ = {};
    rewarded_loaded_ = rewarded_loading_ = false;
    last_rewarded_.clear();
    video_ = {};
    zones_.clear();
    video_ad_ = 0;
    held_.clear();
    card_.reset();
    banner_shown_ = 0;
    banner_w_ = banner_h_ = 0;
    calls_.clear();
}

void Ads::set_fill(AdFill fill) {
    std::lock_guard lock(mutex_);
    fill_ = fill;
}
AdFill Ads::fill() const {
    std::lock_guard lock(mutex_);
    return fill_;
}
void Ads::set_delay_ms(int ms) {
    std::lock_guard lock(mutex_);
    delay_ms_ = ms < 0 ? 0 : ms;
}
void Ads::set_card_seconds(double seconds) {
    std::lock_guard lock(mutex_);
    card_seconds_ = seconds < 0 ? 0 : seconds;
}

std::vector<std::string> Ads::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> Ads::pending() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& h : held_) out.push_back(h.what);
    return out;
}

// The fill mode is read here, at request time: changing it later alters neither a held load nor
// one already queued. Held loads are not counted as outstanding work, as nothing would answer them
// by itself.
void Ads::request_load(std::string what, std::function<void(bool)> answer) {
    // Called with mutex_ held.
    if (fill_ == AdFill::hold) {
        held_.push_back({std::move(what), std::move(answer)});
        return;
    }
    const bool filled = fill_ == AdFill::fill;
    // Counted as work in flight, so a headless `idle` waits for the answer.
    MainQueue::instance().begin_outstanding();
    ++loads_in_flight_;
    post(
        [this, answer = std::move(answer), filled] {
            // The answer runs before the counts go down, so anything waiting on outstanding work
            // sees the load's callbacks done.
            answer(filled);
            {
                std::lock_guard lock(mutex_);
                --loads_in_flight_;
            }
            MainQueue::instance().end_outstanding();
        },
        delay_ms_ / 1000.0);
}

// Answers the oldest held load whose description contains `part`, so "zone" matches "zone x" and
// an empty string matches the first one held. Returns false when none matches. The set delay is
// not applied, and because of settle() it must not be called from a callback.
bool Ads::release(const std::string& part, bool filled) {
    std::function<void(bool)> answer;
    {
        std::lock_guard lock(mutex_);
        for (auto it = held_.begin(); it != held_.end(); ++it) {
            if (it->what.find(part) == std::string::npos) continue;
            answer = std::move(it->answer);
            held_.erase(it);
            break;
        }
        if (!answer) return false;
        post([answer = std::move(answer), filled] { answer(filled); });
    }
    settle();
    return true;
}

Ads::Ad* Ads::find_ad(int id) {
    for (auto& a : ads_)
        if (a.id == id) return &a;
    return nullptr;
}
const Ads::Ad* Ads::find_ad(int id) const {
    for (const auto& a : ads_)
        if (a.id == id) return &a;
    return nullptr;
}

// ---- the ad network

void Ads::initialize(const std::string& app_id) {
    std::lock_guard lock(mutex_);
    note("initialize " + app_id);
}

int Ads::create_interstitial(const std::string& unit_id, AdEvents events) {
    std::lock_guard lock(mutex_);
    Ad a;
    a.id = ++next_id_;
    a.kind = "interstitial";
    a.unit = unit_id;
    a.events = std::move(events);
    ads_.push_back(std::move(a));
    note("create interstitial " + unit_id);
    return next_id_;
}

int Ads::create_banner(const std::string& unit_id, int width, int height, AdEvents events) {
    std::lock_guard lock(mutex_);
    Ad a;
    a.id = ++next_id_;
    a.kind = "banner";
    a.unit = unit_id;
    a.events = std::move(events);
    ads_.push_back(std::move(a));
    banner_w_ = width;
    banner_h_ = height;
    note("create banner " + unit_id + " " + std::to_string(width) + "x" + std::to_string(height) + " bottom");
    return next_id_;
}

void Ads::load(int id) {
    std::lock_guard lock(mutex_);
    Ad* a = find_ad(id);
    // A held load keeps `loading` set, so asking again for the same ad is ignored until its answer
    // has come.
    if (!a || a->loading) return;
    a->loading = true;
    note("load " + a->kind);
    request_load(a->kind, [this, id](bool filled) {
        std::function<void()> loaded;
        std::function<void(const std::string&)> failed;
        {
            std::lock_guard lock(mutex_);
            // Looked up again by id because reset() may have removed the ad since the request; a
            // pointer kept from then could dangle.
            Ad* ad = find_ad(id);
            if (!ad) return;
            ad->loading = false;
            ad->loaded = filled;
            // Callbacks are copied under the lock and called after it is released, so they may
            // call load() or show() straight away.
            loaded = ad->events.loaded;
            failed = ad->events.failed;
        }
        if (filled && loaded) loaded();
        if (!filled && failed) failed(kNoNetwork);
    });
}

bool Ads::is_loaded(int id) const {
    std::lock_guard lock(mutex_);
    const Ad* a = find_ad(id);
    return a && a->loaded;
}

bool Ads::show(int id) {
    std::lock_guard lock(mutex_);
    Ad* a = find_ad(id);
    if (!a || !a->loaded) return false;
    note("show " + a->kind);
    // A banner takes no card and stays loaded, so it can be shown again without a new load.
    if (a->kind == "banner") {
        banner_shown_ = id;
        return true;
    }
    if (card_) return false;
    // One load pays for one showing; the next needs another load().
    a->loaded = false;
    // The card gets its own number from the counter ads use, and carries the ad's id so that
    // closing can find the ad's events.
    open_card({++next_id_, id, "ad network", "interstitial", false});
    auto opened = a->events.opened;
    post([opened] {
        if (opened) opened();
    });
    return true;
}

void Ads::set_rewarded_events(AdEvents events) {
    std::lock_guard lock(mutex_);
    rewarded_events_ = std::move(events);
}

void Ads::load_rewarded(const std::string& unit_id) {
    std::lock_guard lock(mutex_);
    if (rewarded_loading_) return;
    rewarded_loading_ = true;
    note("load rewarded " + unit_id);
    request_load("rewarded", [this](bool filled) {
        std::function<void()> loaded;
        std::function<void(const std::string&)> failed;
        {
            std::lock_guard lock(mutex_);
            rewarded_loading_ = false;
            rewarded_loaded_ = filled;
            loaded = rewarded_events_.loaded;
            failed = rewarded_events_.failed;
        }
        if (filled && loaded) loaded();
        if (!filled && failed) failed(kNoNetwork);
    });
}

bool Ads::rewarded_loaded() const {
    std::lock_guard lock(mutex_);
    return rewarded_loaded_;
}

bool Ads::show_rewarded() {
    std::lock_guard lock(mutex_);
    // Refused while any card is open, and the loaded ad is then kept for a later try.
    if (!rewarded_loaded_ || card_) return false;
    rewarded_loaded_ = false;
    note("show rewarded");
    open_card({++next_id_, 0, "ad network", "rewarded", true});
    auto ev = rewarded_events_;
    post([ev] {
        if (ev.opened) ev.opened();
        if (ev.started) ev.started();
    });
    return true;
}

// ---- the video network

void Ads::configure_video(const std::string& app_id, const std::vector<std::string>& zones) {
    std::lock_guard lock(mutex_);
    zones_ = zones;
    std::string list;
    for (const auto& z : zones) list += (list.empty() ? "" : ",") + z;
    note("configure video " + app_id + " [" + list + "]");
}

void Ads::set_video_callbacks(VideoCallbacks callbacks) {
    std::lock_guard lock(mutex_);
    video_ = std::move(callbacks);
}

void Ads::request_video(const std::string& zone) {
    std::lock_guard lock(mutex_);
    note("request video " + zone);
    request_load("zone " + zone, [this, zone](bool filled) {
        std::function<void(int)> ready;
        std::function<void(const std::string&)> failed;
        int ad = 0;
        {
            std::lock_guard lock(mutex_);
            if (filled) {
                // Only the newest filled video can be shown: if 5 was ready and 8 arrives,
                // show_video(5) returns false. A failed request leaves the earlier one in place.
                ad = video_ad_ = ++next_id_;
                ready = video_.ready;
            } else {
                failed = video_.request_failed;
            }
        }
        if (ready) ready(ad);
        if (failed) failed(zone);
    });
}

bool Ads::show_video(int ad) {
    std::lock_guard lock(mutex_);
    // 0 means no video is ready, so it is refused even when it equals video_ad_.
    if (ad == 0 || ad != video_ad_ || card_) return false;
    video_ad_ = 0;
    note("show video");
    open_card({++next_id_, ad, "video network", "video", true});
    auto opened = video_.opened;
    post([opened, ad] {
        if (opened) opened(ad);
    });
    return true;
}

void Ads::expire_video() {
    std::lock_guard lock(mutex_);
    if (video_ad_ == 0) return;
    const int ad = video_ad_;
    // Cleared before the callback is queued, so by the time `expiring` runs the id can no longer
    // be shown.
    video_ad_ = 0;
    auto expiring = video_.expiring;
    post([expiring, ad] {
        if (expiring) expiring(ad);
    });
}

// ---- the card

void Ads::open_card(AdCard card) {
    // Called with mutex_ held.
    card_ = card;
    // With 0 seconds no timer is queued and the card stays up until close_card().
    if (card_seconds_ > 0) {
        const int id = card.id;
        post([this, id] { finish_card(id, true); }, card_seconds_);
    }
}

// Runs on the worker, from the card's timer or from close_card(). It gathers the callbacks under
// the lock and calls them after releasing it, with the reward ahead of closed. A skipped card
// sends closed alone.
void Ads::finish_card(int card_id, bool watched) {
    std::vector<std::function<void()>> events;
    {
        std::lock_guard lock(mutex_);
        // The id check stops an old timer from closing a newer card: if card 7 was closed by hand
        // and card 9 is open, the timer for 7 does nothing.
        if (!card_ || card_->id != card_id) return;  // closed already
        const AdCard card = *card_;
        card_.reset();
        note(std::string("close ") + card.kind + (watched ? " watched" : " skipped"));
        if (card.kind == "interstitial") {
            if (const Ad* a = find_ad(card.ad)) events.push_back(a->events.closed);
        } else if (card.kind == "rewarded") {
            auto ev = rewarded_events_;
            if (watched && ev.rewarded) events.push_back([ev] { ev.rewarded("coins", kRewardAmount); });
            // Remembered for repeat_reward(); a skipped card leaves the earlier value.
            if (watched) last_rewarded_ = card.kind;
            events.push_back(ev.closed);
        } else {
            auto cb = video_;
            const std::string zone = zones_.empty() ? std::string{} : zones_.front();
            const int ad = card.ad;
            if (watched && cb.reward)
                events.push_back([cb, zone] { cb.reward(zone, true, "coins", static_cast<int>(kRewardAmount)); });
            if (watched) last_rewarded_ = card.kind;
            if (cb.closed) events.push_back([cb, ad] { cb.closed(ad); });
        }
    }
    for (auto& e : events)
        if (e) e();
}

void Ads::close_card(bool watched) {
    int id = 0;
    {
        std::lock_guard lock(mutex_);
        if (!card_) return;
        // If the timer's job gets in first, this one finds the card gone and sends nothing, so a
        // card can't pay twice.
        id = card_->id;
        // The events come from the worker, as the network's own screen would send them.
        post([this, id, watched] { finish_card(id, watched); });
    }
    settle();
}

// Sends the last watched card's reward again with no card open, to exercise callers against
// duplicate rewards. Does nothing if no card has been watched since the last reset.
void Ads::repeat_reward() {
    {
        std::lock_guard lock(mutex_);
        // Like a network's SDK, it calls whoever is registered now.
        if (last_rewarded_ == "rewarded") {
            auto ev = rewarded_events_;
            if (ev.rewarded) post([ev] { ev.rewarded("coins", kRewardAmount); });
        } else if (!last_rewarded_.empty()) {
            auto cb = video_;
            const std::string zone = zones_.empty() ? std::string{} : zones_.front();
            if (cb.reward) post([cb, zone] { cb.reward(zone, true, "coins", static_cast<int>(kRewardAmount)); });
        }
    }
    settle();
}

AdScreen Ads::screen() const {
    std::lock_guard lock(mutex_);
    AdScreen s;
    s.card = card_;
    s.banner = banner_shown_ != 0;
    s.banner_width = banner_w_;
    s.banner_height = banner_h_;
    return s;
}

nlohmann::ordered_json Ads::command(const std::vector<std::string>& w) {
    using nlohmann::ordered_json;
    // Each getter takes mutex_ by itself, so this must run without the lock held.
    auto state = [&] {
        const AdScreen s = screen();
        ordered_json j{{"fill", to_text(fill())}, {"pending", pending()}, {"banner", s.banner}};
        j["card"] = s.card ? ordered_json(s.card->kind) : ordered_json(nullptr);
        return j;
    };
    if (w.empty() || w[0] == "state") return state();
    if (w[0] == "fill" || w[0] == "fail" || w[0] == "hold") {
        set_fill(fill_from(w[0]));
        // Turns the card timer off as well, so that cards wait for an explicit `close`. A later
        // `fill` or `fail` does not turn it back on.
        if (w[0] == "hold") set_card_seconds(0);
        return state();
    }
    if (w[0] == "release" && w.size() >= 2) {
        const bool filled = !(w.size() >= 3 && w[2] == "fail");
        auto j = state();
        j["released"] = release(w[1], filled);
        j = state();
        return j;
    }
    if (w[0] == "close") {
        // Anything but "skipped", including no word at all, counts as watched.
        close_card(!(w.size() >= 2 && w[1] == "skipped"));
        return state();
    }
    if (w[0] == "expire") {
        expire_video();
        settle();
        return state();
    }
    if (w[0] == "settle") {
        settle();
        return state();
    }
    return {{"error", "usage: ads state|fill|fail|hold|release WHAT [fail]|close [watched|skipped]|expire|settle"}};
}

}  // namespace platform
