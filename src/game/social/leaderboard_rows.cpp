/*
 * Fills one board's screen objects from a parsed reply at once, then lets social pictures arrive
 * later and replace the avatar sprites. The view's shared state ties the two halves together:
 * show_board() numbers the refresh and notes whose id each row shows, and fetch_picture() compares
 * both before it draws.
 */
#include "game/social/leaderboard_rows.h"

#include "game/social/social_picture.h"
#include "platform/ui/text_shaping.h"

using namespace platform;

namespace profile {

namespace {

void set_text(const Ref<Text>& t, const std::string& value) {
    if (Text* p = t.get()) p->text = value;
}
void set_sprite(const Ref<Image>& i, const std::string& sprite) {
    if (Image* p = i.get()) p->sprite = sprite;
}

// The social picture of `fb_id` into `target` (and `also`), unless the board
// has moved on by the time it answers.
void fetch_picture(const std::shared_ptr<BoardView::State>& state, int row, const std::string& fb_id,
                   Ref<Image> target, Ref<Image> also) {
    // Copied now and compared in the reply, while the captured shared state keeps that comparison
    // valid even if the view is gone by then.
    const std::uint64_t refresh = state->refresh;
    fetch_social_picture(fb_id, [=](const SocialTexture& texture) {
        if (state->refresh != refresh) return;
        // Row -1 is the player's own line, which has no entry in shown_fb.
        if (row >= 0 && state->shown_fb[static_cast<std::size_t>(row)] != fb_id) return;
        set_sprite(target, texture.sprite);
        if (Image* img = target.get(); img && row >= 0) img->set_shown(true);
        set_sprite(also, texture.sprite);
    });
}

}  // namespace

void show_board(BoardView& view, const web::LeaderboardReply& reply, const std::string& own_name, bool social_pictures) {
    auto& state = view.state;
    // Raised before the fetches below, so they carry the new number and pictures still under way
    // for the previous reply are dropped.
    ++state->refresh;
    const ShownBoard shown = shown_board(reply, own_name);
    if (social_pictures && has_social_id(shown.own_social_id)) {
        fetch_picture(state, -1, shown.own_social_id, view.own_avatar, {});
    } else {
        set_sprite(view.own_avatar, shown.own_avatar_sprite);
    }
    set_text(view.rank, shown.rank);
    set_text(view.total, shown.total);
    for (std::size_t k = 0; k < kBoardRows; ++k) {
        const ShownRow& row = shown.rows[k];
        set_text(view.names[k], outside_text_for_display(row.name));
        set_text(view.won[k], row.won);
        set_sprite(view.avatars[k], row.avatar_sprite);
        // Hidden until this row's own picture answers; otherwise the previous player's picture
        // would stay over the new name.
        if (Image* s = view.social[k].get()) s->set_shown(false);
        state->shown_fb[k] = row.social_id;
        if (social_pictures && has_social_id(row.social_id))
            fetch_picture(state, static_cast<int>(k), row.social_id, view.social[k], view.avatars[k]);
    }
}

}  // namespace profile
