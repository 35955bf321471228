// The player's profile and wallet in the menu: the guest's first start, the
// editor's commit with its upload, and the top bar that follows the store.
#include <array>
#include <tuple>

#include "support/scene_fixture.h"
#include "game/profile/avatarnumberselection.h"
#include "game/social/social_picture.h"
#include "game/social/web_api.h"
#include "scenes/menu/menu_profile.h"

namespace {

using namespace testsupport;
using MenuProfile = WebSceneFixture;

// The fields an upload should carry, as an ordered list of pairs, so comparing checks their order
// too. json::array is spelled out because a bare list of pairs that start with strings would
// become an object. A signed-in upload has a further fb_id pair that is not built here.
json upload_fields(const std::string& name, const std::string& image) {
    return json::array({{"unique_id", profile::web::unique_id()}, {"username", name}, {"image", image}});
}

TEST_F(MenuProfile, TheFirstGuestEntryCreatesTheProfileAndUploadsItOnce) {
    // Queues fix the draws by their range: 1 to 8 gives avatar 6, and 850 to 9999 gives the number
    // in "Guest4242". They are filled before the title opens because the avatar is already drawn
    // there, as the check before the guest entry shows.
    engine().random().queue(1, 8, {6});
    engine().random().queue(850, 9999, {4242});
    open_title();
    EXPECT_EQ(store().get_int("avatarselectedis"), 6);
    // The title alone does not count as the first start; the guest entry stores this mark.
    EXPECT_FALSE(store().has("installed"));
    enter_as_guest();

    EXPECT_EQ(store().get_string("ownername"), "Guest4242");
    EXPECT_EQ(store().get_int("earned_coins"), 2500);
    EXPECT_EQ(store().get_int("selected_theme"), 1);
    EXPECT_EQ(store().get_int("installed"), 1);
    EXPECT_EQ(store().get_int("avatarselectedis"), 6);
    // No flag is stored for a new guest, yet the top bar must still show flag_default for the
    // missing key.
    EXPECT_FALSE(store().has("flagselected"));
    json uploads = requests_to("/leaderboard/updateusername");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["fields"], upload_fields("Guest4242", "6"));

    // The top bar shows the stored profile.
    EXPECT_TRUE(shown("tophud"));
    EXPECT_EQ(text_of("owner name"), "Guest4242");
    EXPECT_EQ(text_of("coins"), "2500");
    EXPECT_EQ(sprite_of("owner avatar"), "avatar_6");
    EXPECT_EQ(sprite_of("owner flag"), "flag_default");
    EXPECT_EQ(text_of("top level number"), "1");
    EXPECT_EQ(text_of("top exp text"), "0/20XP");
    EXPECT_EQ(store().get_int("explevels"), 1);
}

TEST_F(MenuProfile, LaterEntriesChangeNothingAndSendNothing) {
    // 850 is the lowest number of the range.
    engine().random().queue(850, 9999, {850});
    open_title();
    enter_as_guest();
    // Differs from the starting 2500, so a second grant of the first balance would show up in the
    // comparison below.
    store().set_int("earned_coins", 1200);
    const auto before = store().all();

    // The guest button of a later run, and the entry again in the same run.
    restart();
    // Drops the upload of the first entry, so the count of 0 below covers the later entries alone.
    server_->reset();
    enter_as_guest();
    pf().enter_as_guest();
    ASSERT_TRUE(finish_requests(engine()));
    EXPECT_EQ(requests_to("/leaderboard/updateusername").size(), 0u);
    const auto after = store().all();
    // An ASSERT, because the loop uses the same index for both lists and must not run past the
    // shorter one.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        // This key must still be there in the same place, but its value may differ between the
        // runs.
        if (after[i].key == "fbImgLocalSave") continue;
        EXPECT_EQ(after[i].int_value, before[i].int_value) << after[i].key;
        EXPECT_EQ(after[i].string_value, before[i].string_value) << after[i].key;
    }
    EXPECT_EQ(text_of("owner name"), "Guest850");
    EXPECT_EQ(text_of("coins"), "1200");
}

// The 2500 coins are a default for a missing balance, not a gift added on top. The mark checked at
// the end shows that this still was a first entry.
TEST_F(MenuProfile, ABalanceThatExistsAtTheFirstEntryStays) {
    store().set_int("earned_coins", 5000);
    open_title();
    enter_as_guest();
    EXPECT_EQ(store().get_int("earned_coins"), 5000);
    EXPECT_EQ(text_of("coins"), "5000");
    EXPECT_EQ(store().get_int("installed"), 1);
}

// Follows one edit from the details to the upload. The avatar and the name wait for the commit,
// while the flag is stored as soon as the drop-down moves.
TEST_F(MenuProfile, TheEditorCommitsNameAvatarAndFlagAndUploadsThem) {
    store().set_int("avatarselectedis", 2);
    open_title();
    enter_as_guest();
    server_->reset();

    ASSERT_TRUE(tap("owner avatar"));
    // Time for the details to slide in; the position check below needs them at rest.
    engine().run_for(0.4);
    EXPECT_TRUE(shown(scenes::kProfileDetails));
    EXPECT_EQ(any(scenes::kProfileDetails).local_position(), (platform::Vec3{0, 0, 0}));
    ASSERT_TRUE(tap("editprof"));
    ASSERT_TRUE(shown(scenes::kProfileEditor));
    auto& field = *any("OWNER_NAME_IN_EDIT_POPUP").get<platform::InputField>();
    EXPECT_EQ(field.text, store().get_string("ownername"));
    EXPECT_EQ(sprite_of("EDIT_POPUP_AVATR"), "avatar_2");

    ASSERT_TRUE(tap("EDIT_POPUP_AVATR"));
    ASSERT_TRUE(shown(scenes::kOwnerAvatarPicker));
    ASSERT_TRUE(tap("av7"));
    EXPECT_FALSE(shown(scenes::kOwnerAvatarPicker));
    EXPECT_EQ(sprite_of("EDIT_POPUP_AVATR"), "avatar_7");
    // Guards the dereference on the next line. Until the commit the picked avatar lives in
    // ownerav, and the store keeps the old 2.
    ASSERT_TRUE(pf().avpref);
    EXPECT_EQ(pf().avpref->ownerav, 7);
    EXPECT_EQ(store().get_int("avatarselectedis"), 2);  // not before the commit

    // The characters &, =, + and %, the space and a letter outside ASCII have a meaning or need
    // escaping in a form body, so a mistake in encoding would change the name that the server
    // receives.
    field.set_text_from_user("A&B=C ü+%");
    any("flag_dropdown").get<platform::Dropdown>()->set_value_from_user(17);
    engine().step();
    // Checked before the commit on purpose: the flag does not wait for it.
    EXPECT_EQ(store().get_int("flagselected"), 17);
    EXPECT_EQ(sprite_of("owner flag"), "flag_ug");
    EXPECT_EQ(sprite_of("flag preview"), "flag_ug");

    ASSERT_TRUE(tap("detailsadded"));
    // The upload runs after the tap returns, so the requests must be finished before they are
    // counted.
    ASSERT_TRUE(finish_requests(engine()));
    EXPECT_FALSE(shown(scenes::kProfileEditor));
    EXPECT_EQ(store().get_string("ownername"), "A&B=C ü+%");
    EXPECT_EQ(store().get_int("avatarselectedis"), 7);
    json uploads = requests_to("/leaderboard/updateusername");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["fields"], upload_fields("A&B=C ü+%", "7"));
    EXPECT_EQ(text_of("owner name"), "A&B=C ü+%");
    EXPECT_EQ(sprite_of("owner avatar"), "avatar_7");
    EXPECT_EQ(text_of("popupdetailsname"), "A&B=C ü+%");
    EXPECT_EQ(sprite_of("popupdetailsimage"), "flag_ug");
    EXPECT_EQ(sprite_of("profilepic"), "avatar_7");

    // Closing is a slide too: after 0.2 seconds the details are still shown, and by 0.4 they are
    // hidden and parked at a height of 2560.
    ASSERT_TRUE(tap("okkk"));
    engine().run_for(0.2);
    EXPECT_TRUE(shown(scenes::kProfileDetails));
    engine().run_for(0.2);
    EXPECT_FALSE(shown(scenes::kProfileDetails));
    EXPECT_EQ(any(scenes::kProfileDetails).local_position(), (platform::Vec3{0, 2560, 0}));
}

TEST_F(MenuProfile, AnEmptyNameFieldGetsTheStoredNameBack) {
    open_title();
    enter_as_guest();
    const std::string name = store().get_string("ownername");
    auto& field = *any("OWNER_NAME_IN_EDIT_POPUP").get<platform::InputField>();
    // The text is cleared and the handler called directly, without the taps, so this covers
    // detailsadded by itself.
    field.text.clear();
    pf().detailsadded();
    EXPECT_EQ(field.text, name);
    EXPECT_EQ(store().get_string("ownername"), name);
}

// The table runs from 0 to 60, so 60 is the last number kept as it is, while 61 and -3 are both
// stored as 0.
TEST_F(MenuProfile, FlagNumbersOutsideTheTableStoreNoFlag) {
    open_title();
    enter_as_guest();
    auto& drop = *any("flag_dropdown").get<platform::Dropdown>();
    for (auto [index, stored, sprite] : std::vector<std::tuple<int, int, std::string>>{
             {1, 1, "flag_in"}, {60, 60, "flag_gb_eng"}, {61, 0, "flag_default"}, {-3, 0, "flag_default"}, {0, 0, "flag_default"}}) {
        SCOPED_TRACE(index);
        // Assigning value skips the path a player's choice takes, so the handler is called by hand
        // and sees the number exactly as given.
        drop.value = index;
        pf().flag_selection();
        EXPECT_EQ(store().get_int("flagselected"), stored);
        EXPECT_EQ(sprite_of("owner flag"), sprite);
    }
    // A value stored by anyone else outside the table shows the default flag too.
    store().set_int("flagselected", 75);
    // Here flag_selection is not involved: the top bar has to cope with the bad number when it
    // next reads the store.
    engine().step();
    EXPECT_EQ(sprite_of("owner flag"), "flag_default");
}

// Writes to the store directly, with no menu method called, and allows one step for the whole bar
// to catch up.
TEST_F(MenuProfile, TheTopBarFollowsEveryChangeOfTheStore) {
    open_title();
    enter_as_guest();
    store().set_int("earned_coins", 7777);
    store().set_string("ownername", "Ravi");
    store().set_int("avatarselectedis", 8);
    store().set_int("flagselected", 4);
    engine().step();
    EXPECT_EQ(text_of("coins"), "7777");
    EXPECT_EQ(text_of("owner name"), "Ravi");
    EXPECT_EQ(sprite_of("owner avatar"), "avatar_8");
    EXPECT_EQ(sprite_of("owner flag"), "flag_cn");
}

TEST_F(MenuProfile, ASignedInCommitFetchesThePictureOnceAndUploadsTheSocialId) {
    open_title();
    enter_as_guest();
    server_->reset();
    sign_in("fb-9");
    // Set before the commit, since the commit is what starts the fetch.
    platform::Social::instance().set_picture("fb-9", "avatar_5", 320, 320);
    pf().detailsadded();
    engine().step();
    ASSERT_TRUE(finish_requests(engine()));
    EXPECT_EQ(store().get_int("fbImgLocalSave"), 1);
    EXPECT_EQ(menusetresolution::FbImg_localSave, "avatar_5");
    EXPECT_EQ(sprite_of("owner avatar"), "avatar_5");
    EXPECT_EQ(picture_requests(), 1);
    json uploads = requests_to("/leaderboard/updateusername");
    ASSERT_EQ(uploads.size(), 2u);  // the commit's and the picture's, in either order
    // The order of the two uploads is not fixed, so they are searched instead of indexed. The
    // social id counts when it is the last field, and exactly one of the two may carry it.
    int with_social_id = 0;
    for (const auto& u : uploads) with_social_id += u["fields"].back() == json::array({"fb_id", "fb-9"}) ? 1 : 0;
    EXPECT_EQ(with_social_id, 1);

    // With the picture cached, the next commit fetches nothing.
    pf().detailsadded();
    engine().step();
    // The count was not reset, so a total still at 1 means that the second commit asked for
    // nothing.
    EXPECT_EQ(picture_requests(), 1);
}

TEST_F(MenuProfile, NoPictureRequestGoesOutWithoutASocialId) {
    open_title();
    enter_as_guest();
    sign_in("");
    pf().detailsadded();
    engine().step();
    EXPECT_EQ(picture_requests(), 0);
    EXPECT_EQ(store().get_int("fbImgLocalSave"), 0);
}

// Each side is held between 0 and 180 by itself: 100 by 240 gives 100 by 180, and -4 by 9 gives 0
// by 9. A small picture is not enlarged. No scene is needed, hence the plain TEST.
TEST(SocialPicture, TheCropStaysInsideThePicture) {
    for (auto [w, h, cw, ch] : std::vector<std::array<int, 4>>{
             {{512, 512, 180, 180}}, {{180, 180, 180, 180}}, {{100, 240, 100, 180}}, {{0, 50, 0, 50}}, {{-4, 9, 0, 9}}}) {
        const auto crop = profile::picture_crop({"x", w, h});
        EXPECT_EQ(crop.width, cw) << w << "x" << h;
        EXPECT_EQ(crop.height, ch) << w << "x" << h;
    }
}

}  // namespace

namespace {

using namespace testsupport;
using MenuProfile = WebSceneFixture;

TEST_F(MenuProfile, ComingBackToTheMenuRestoresAMissingBalance) {
    open_title();
    enter_as_guest();
    // Removed instead of set to 0, because the case under test is a missing key.
    store().remove("earned_coins");
    // Back from a game in the same run: the menu starts without its title.
    engine().load_scene_now(kElsewhere);
    engine().load_scene_now(scenes::kMenuScene);
    engine().step();
    // The balance has three places that must agree: the store, the coins member and the label.
    EXPECT_EQ(store().get_int("earned_coins"), 2500);
    EXPECT_EQ(pf().coins, 2500);
    EXPECT_EQ(text_of("coins"), "2500");
    // Opening the avatar choice must start from the stored avatar, so that a commit without a new
    // pick keeps it.
    pf().avatar_sel();
    EXPECT_EQ(pf().avpref->ownerav, store().get_int("avatarselectedis"));
}

}  // namespace
