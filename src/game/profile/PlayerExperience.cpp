/*
 * Turns stored experience points into levels and shows the result on two sets of widgets. Both
 * public calculations change or create the stored level and then go through
 * ExperiencePointAndLevelFunction, which checks the range, carries surplus points into higher
 * levels in the store and draws what it reads back. The store holds the state; the widgets are
 * just copies of it.
 */
#include "game/profile/PlayerExperience.h"

#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;

namespace profile {

LevelState carry_levels(LevelState s) {
    // Strictly more than the need is required: if a level needs 100, 100 points stay as 100/100
    // and 101 become 1 point on the next level. Several levels can pass in one call. Points at the
    // top level keep growing.
    while (s.level >= 1 && s.level < kMaxLevel && s.points > level_need(s.level)) {
        s.points -= level_need(s.level);
        ++s.level;
    }
    return s;
}

bool store_carried_levels(Store& store) {
    const LevelState stored{store.get_int("explevels"), store.get_int("exppoints")};
    // A level out of range is not a failed save, so it reports true and writes nothing.
    if (stored.level < 1 || stored.level > kMaxLevel) return true;
    const LevelState now = carry_levels(stored);
    if (now.level == stored.level) return true;
    // Points moved out of a level without the level that takes them would be lost.
    Store::Transaction carried(store);
    store.set_int("exppoints", now.points);
    store.set_int("explevels", now.level);
    return carried.commit();
}

std::string level_text(const LevelState& s) {
    return std::to_string(s.points) + "/" + std::to_string(level_need(s.level)) + "XP";
}

float level_fill(const LevelState& s) {
    // Cast before dividing, since integer division would leave the bar at 0 until the level is
    // full. The clamp below covers points past the need at the top level.
    const float f = static_cast<float>(s.points) / static_cast<float>(level_need(s.level));
    return f < 0 ? 0.f : (f > 1 ? 1.f : f);
}

}  // namespace profile

void PlayerExperience::LevelCalculationFn() {
    if (!store().has("explevels")) store().set_int("explevels", 1);
    ExperiencePointAndLevelFunction();
}

void PlayerExperience::Next_Level_CalculationFn() {
    // Raises the level without taking points, so the carry that follows may raise it further.
    store().add_int("explevels", 1);
    ExperiencePointAndLevelFunction();
}

void PlayerExperience::ExperiencePointAndLevelFunction() {
    Store& s = store();
    const int level = s.get_int("explevels");
    if (level < 1 || level > profile::kMaxLevel) {
        log_info("experience: stored level " + std::to_string(level) + " is outside 1..30, nothing shown");
        return;
    }
    // One loop instead of one call per level; the stored result is the same.
    // A carry the store refused shows what the store still holds.
    if (!profile::store_carried_levels(s)) log_error("experience: the level carry could not be saved");
    show(profile::carry_levels({s.get_int("explevels"), s.get_int("exppoints")}));
}

void PlayerExperience::show(const profile::LevelState& state) {
    const std::string level = std::to_string(state.level);
    const std::string text = profile::level_text(state);
    const float fill = profile::level_fill(state);
    // Each widget is optional; a missing one is skipped and the others still update.
    for (auto* t : {playerlevel.get(), profileDetailsPlayerLevel.get()})
        if (t) t->text = level;
    for (auto* t : {tophudoutof.get(), profiledetailsexpoutof.get()})
        if (t) t->text = text;
    for (auto* i : {expbar.get(), profileDetailsExp.get()})
        if (i) i->fill_amount = fill;
}

void PlayerExperience::describe(Fields& f) const {
    f("explevels", store().get_int("explevels"))("exppoints", store().get_int("exppoints"));
    f("playerlevel", playerlevel ? playerlevel->text : std::string{});
    f("tophudoutof", tophudoutof ? tophudoutof->text : std::string{});
}
