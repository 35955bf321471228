// The profile panel: what it shows in the menu and elsewhere, and the
// details it opens.
#include "support/scene_fixture.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "game/profile/playerprefavatarselection.h"
#include "game/social/social_picture.h"
#include "scenes/menu/menu_profile.h"

namespace {

using namespace testsupport;
using MenuProfile = WebSceneFixture;

TEST_F(MenuProfile, TheDetailsShowTheStoredFlagAndTheDefaultPictureForUnknownAvatars) {
    struct Case {
        int flag, avatar;
        const char* flag_sprite;
        const char* picture;
    };
    open_title();
    enter_as_guest();
    for (const Case& c : {Case{17, 9, "flag_ug", "avatar_default"}, Case{0, 0, "flag_default", "avatar_default"},
                          Case{60, 4, "flag_gb_eng", "avatar_4"}}) {
        SCOPED_TRACE(c.flag);
        // Both numbers are in the store before the tap, since opening the details has to pick them
        // up; the panel's own flag and avatar must change along with the pictures in the popup.
        store().set_int("flagselected", c.flag);
        store().set_int("avatarselectedis", c.avatar);
        ASSERT_TRUE(tap("owner avatar"));
        EXPECT_EQ(sprite_of("owner flag"), c.flag_sprite);
        EXPECT_EQ(sprite_of("popupdetailsimage"), c.flag_sprite);
        EXPECT_EQ(sprite_of("profilepic"), c.picture);
        EXPECT_EQ(sprite_of("owner avatar"), c.picture);
        pf().okkk();
        engine().run_for(0.4);
        EXPECT_FALSE(shown(scenes::kProfileDetails));
    }
}

TEST_F(MenuProfile, OpeningTheDetailsSignedInFetchesThePictureWithoutAnUpload) {
    open_title();
    enter_as_guest();
    // Comes after the guest entry, so that what the entry sent does not count towards the upload
    // check at the end.
    server_->reset();
    sign_in("fb-3");
    platform::Social::instance().set_picture("fb-3", "avatar_7", 100, 100);
    ASSERT_TRUE(tap("owner avatar"));
    engine().step();
    ASSERT_TRUE(finish_requests(engine()));
    EXPECT_EQ(sprite_of("profilepic"), "avatar_7");
    EXPECT_EQ(sprite_of("owner avatar"), "avatar_7");
    EXPECT_EQ(store().get_int("fbImgLocalSave"), 1);
    EXPECT_EQ(requests_to("/leaderboard/updateusername").size(), 0u);
}

TEST_F(MenuProfile, EveryOpeningOfTheMenuPanelFetchesBothBoards) {
    open_title();
    enter_as_guest();
    // Entering the menu may have sent requests of its own, so the test counts the difference: one
    // switch off and on has to add exactly two.
    const auto before = requests_to("/leaderboard/data").size();
    auto* panel = any("tophud").get<playerprefavatarselection>();
    ASSERT_NE(panel, nullptr);
    any("tophud").set_active(false);
    any("tophud").set_active(true);
    ASSERT_TRUE(finish_requests(engine()));
    EXPECT_EQ(requests_to("/leaderboard/data").size(), before + 2);
}

TEST_F(WebTest, OutsideTheMenuThePanelShowsTheProfileOnly) {
    platform::Engine engine;
    auto& st = engine.store();
    st.set_string("ownername", "Ravi");
    st.set_int("avatarselectedis", 3);
    st.set_int("flagselected", 17);
    st.set_int("earned_coins", 900);
    engine.register_scene(1, [](platform::Engine& e) {
        platform::GameObject& host = e.create("panel host");
        // Kept inactive while its fields are wired, so that the panel does not wake before its
        // images and labels are set; it is turned on after the load, when everything is in place.
        host.set_active(false);
        auto& panel = host.add<playerprefavatarselection>();
        auto image = [&](const char* name) { return &e.create(name, &host).add<platform::Image>(); };
        auto label = [&](const char* name) { return &e.create(name, &host).add<platform::Text>(); };
        panel.owner_avatar = image("avatar");
        panel.flag_img = image("flag");
        panel.ownername = label("name");
        panel.popupdetailsname = label("details name");
        panel.EarnedCoins = label("details coins");
        // Wired up so that the zero requests at the end mean the panel did not ask, not that it
        // had nothing to ask through.
        panel.leaderboard = &e.create("web").add<CustomisedDataToTheDb>();
    });
    engine.load_scene_now(1);
    engine.find_any("panel host")->set_active(true);
    ASSERT_TRUE(finish_requests(engine));
    auto sprite = [&](const char* n) { return engine.find_any(n)->get<platform::Image>()->sprite; };
    auto text = [&](const char* n) { return engine.find_any(n)->get<platform::Text>()->text; };
    EXPECT_EQ(sprite("avatar"), "avatar_3");
    EXPECT_EQ(sprite("flag"), "flag_ug");
    EXPECT_EQ(text("name"), "Ravi");
    // The store holds a name and 900 coins, so empty texts here mean the panel left the details
    // alone, not that there was nothing to show.
    EXPECT_EQ(text("details name"), "");
    EXPECT_EQ(text("details coins"), "");
    EXPECT_EQ(requests_to("/leaderboard/data").size(), 0u);
}

TEST_F(WebTest, ThePanelsFlagDropDownStoresThroughTheOneClamp) {
    platform::Engine engine;
    engine.register_scene(1, [](platform::Engine& e) {
        platform::GameObject& host = e.create("panel host");
        auto& panel = host.add<playerprefavatarselection>();
        panel.flag = &e.create("drop", &host).add<platform::Dropdown>();
    });
    engine.load_scene_now(1);
    auto& panel = *engine.find("panel host")->get<playerprefavatarselection>();
    // 60 is kept, while 61 and -1 both store 0. 61 comes right after 17, so its 0 has to be
    // written over the stored 17 and cannot be a key that was never set.
    for (auto [value, stored] : std::vector<std::pair<int, int>>{{17, 17}, {61, 0}, {-1, 0}, {60, 60}}) {
        panel.flag->value = value;
        panel.flagselected();
        EXPECT_EQ(engine.store().get_int("flagselected"), stored) << value;
    }
}

// The editor's avatar button asks the social network for the player's own
// picture when none is cached in this run; what comes back decides.
struct EditorPicture {
    const char* name;
    const char* social_id;
    int width, height;          // the texture the network answers with
    bool sign_out_first;        // the player signs out before the reply
    bool asked, shown;
};

class EditorPictures : public MenuProfile, public ::testing::WithParamInterface<EditorPicture> {};

TEST_P(EditorPictures, OnlyAnAnswerForThePlayerWithAPictureLands) {
    const EditorPicture& c = GetParam();
    auto& social = platform::Social::instance();
    // Holds the replies back until release_all, which leaves room to sign out between the request
    // and its answer.
    social.set_scripted(true);
    social.set_picture("fb-4", "avatar_7", c.width, c.height);
    open_title();
    enter_as_guest();
    store().set_int("avatarselectedis", 2);
    sign_in(c.social_id);
    any(scenes::kProfileEditor).set_active(true);
    engine().step();
    EXPECT_EQ(picture_requests(), c.asked ? 1 : 0);
    if (c.asked) {
        EXPECT_EQ(social.requests().back(), "/fb-4/picture?type=large");
    }
    if (c.sign_out_first) sign_out();
    social.release_all();
    engine().step();
    EXPECT_EQ(sprite_of("EDIT_POPUP_AVATR") == "avatar_7", c.shown);
    EXPECT_EQ(store().get_int("fbImgLocalSave"), c.shown ? 1 : 0);
    // A static outlives the scene, so it has to be empty when a case starts; a picture left from
    // an earlier case would fail the ones that expect none.
    EXPECT_EQ(menusetresolution::FbImg_localSave, c.shown ? "avatar_7" : "");
}

// A picture of 100 by 60 lands as a full one does, but a width of 0 is refused even with a height
// of 50. An empty id and the word "null" both count as no id, so no request goes out. The case
// names become part of the test names and have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Replies, EditorPictures,
    ::testing::Values(EditorPicture{"AFullPicture", "fb-4", 320, 320, false, true, true},
                      EditorPicture{"ASmallPictureIsShownWhole", "fb-4", 100, 60, false, true, true},
                      EditorPicture{"AnEmptyPicture", "fb-4", 0, 50, false, true, false},
                      EditorPicture{"SignedOutBeforeTheReply", "fb-4", 320, 320, true, true, false},
                      EditorPicture{"NoId", "", 320, 320, false, false, false},
                      EditorPicture{"TheNullId", "null", 320, 320, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The details popup shows the wins against the computer as the web
// leaderboard counts them, and nothing while the board has not answered.
TEST_F(MenuProfile, TheDetailsShowTheLeaderboardsWinCount) {
    for (int status : {200, 500}) {
        SCOPED_TRACE(status);
        // Both passes get the same body, so the failing one also carries a count of 12 that must
        // not be shown.
        server_->set_leaderboard(2, status, json{{"player", {{"image", "1"}, {"fb_id", nullptr}, {"total_won", "12"}}},
                                                 {"rank", 0},
                                                 {"board", json::array()}});
        open_title();
        if (status == 200) enter_as_guest();
        ASSERT_TRUE(finish_requests(engine()));
        // A local count that differs from the board's shows where the popup gets its number: 12
        // when the board answered, nothing when it failed, and 4 in neither case.
        store().set_int("winvscomputer", 4);
        ASSERT_TRUE(tap("owner avatar"));
        EXPECT_EQ(text_of("winVsComputer"), status == 200 ? "12" : "");
        pf().okkk();
        engine().run_for(0.4);
        // Lets the pass's requests finish before the scene is left, so that no late reply reaches
        // the next pass.
        ASSERT_TRUE(finish_requests(engine()));
        engine().load_scene_now(kElsewhere);
    }
}

}  // namespace
