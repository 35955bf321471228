// Scene 2's table while the room fills and the game starts: the seat layout
// for each local colour, the seats filled from the server's table replies
// and details, the player-details popup, the stake, the countdown and the
// start, driven through the real scene with events handed to
// `ludoserver::receive` as the socket's drain hands them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/PawnMove.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "game/menu/ButtonScript.h"
#include "game/online/SocketIOComponent.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "game/social/FacebookScript.h"
#include "game/social/social_picture.h"
#include "platform/standins/social.h"
#include "platform/ui/animator.h"
#include "rules/online_seat_layout.h"
#include "rules/position_tables.h"
#include "support/game_fixture.h"
#include "support/web_server.h"

namespace {

using board::Seat;
using testsupport::OnlineTable;
using testsupport::OnlineTableOptions;
using platform::GameObject;
using platform::Vec3;
using online::FramePlace;

// Answers the tables' network probe, so only what a case does makes a table leave.
std::unique_ptr<testsupport::WebServer> web;

// Reads the probe address from `web`, so it can only be called once the suite's set-up has made
// the server. `selected` counts from 1 (red) to 4 (blue), one more than the seat code used
// elsewhere here; 0 stands for no colour chosen. `keys` carries extra named numbers, such as
// `play_with_friends` for a friends room.
OnlineTableOptions room(int size, int selected, int stake = 500, std::map<std::string, int> keys = {}) {
    OnlineTableOptions o;
    o.probe_url = web->probe_url();
    o.size = size;
    o.selected = selected;
    o.stake = stake;
    o.keys = std::move(keys);
    return o;
}

// Indexed by seat code, and the words are also the start of the scene's object names ("red1",
// "green_search_stroke"). Changing the order would pair each seat with another colour's objects in
// nearly all the cases below.
const char* kWords[4] = {"red", "green", "yellow", "blue"};

// A table reply as the server sends it: `seats` by seat code, name and avatar.
struct SeatIn {
    // Must be 0 to 3: it indexes the four flags in `table_reply` without a check. Each seat in one
    // reply needs its own code, since the player count is taken from the length of the list, not
    // from the flags.
    int code;
    std::string name;
    int avatar;
    std::string fb = "";
};
// Flags, ids and social ids go out for all four seats, names and avatars just for the seats given,
// and numbers travel as strings. For {0, "Ann", 2} and {2, "Bob", 5} the reply has player0 and
// player2 "1", player1 and player3 "0", players_count "2", player_id2 "dev-2" and player_name2
// "Bob", but no player_name1 at all.
std::string table_reply(const std::vector<SeatIn>& seats, const std::string& room_id = "10088-1") {
    // The ordered kind keeps the keys in the order they are written below; plain `nlohmann::json`
    // would sort them by name.
    nlohmann::ordered_json r;
    r["room_id"] = room_id;
    bool taken[4] = {};
    for (const auto& s : seats) taken[s.code] = true;
    for (int c = 0; c < 4; ++c) r["player" + std::to_string(c)] = taken[c] ? "1" : "0";
    r["players_count"] = std::to_string(seats.size());
    for (int c = 0; c < 4; ++c) r["player_id" + std::to_string(c)] = taken[c] ? "dev-" + std::to_string(c) : "";
    for (int c = 0; c < 4; ++c) {
        std::string fb;
        for (const auto& s : seats)
            if (s.code == c) fb = s.fb;
        r["fb_id" + std::to_string(c)] = fb;
    }
    for (const auto& s : seats) {
        r["player_name" + std::to_string(s.code)] = s.name;
        r["player_avathar" + std::to_string(s.code)] = std::to_string(s.avatar);
    }
    return nlohmann::ordered_json{{"reply", r}}.dump();
}

// The outer map is sorted, so colours go out as blue, green, red, yellow however a case lists
// them. The leaves under a colour keep the order given, which matters where several of them carry
// the same marker.
std::string details(const std::map<std::string, std::vector<std::string>>& by_colour) {
    // Made an object from the start, so that an empty map still gives {} and not null.
    nlohmann::ordered_json r = nlohmann::ordered_json::object();
    for (auto& [w, leaves] : by_colour) r[w] = leaves;
    return nlohmann::ordered_json{{"reply", r}}.dump();
}

// Both ids are strings so that a case can also send what is not a number, such as the turn "x".
std::string start_reply(const std::string& gift, const std::string& turn) {
    return nlohmann::ordered_json{{"reply", {{"gift_id", gift}, {"turn_id", turn}}}}.dump();
}

GameObject* obj(OnlineTable& t, const std::string& name) { return t.engine.find_any(name); }

std::string text(OnlineTable& t, const std::string& name) {
    GameObject* o = obj(t, name);
    auto* x = o ? o->get<platform::Text>() : nullptr;
    return x ? x->text : "<none>";
}

std::string sprite(OnlineTable& t, const std::string& name) {
    GameObject* o = obj(t, name);
    auto* i = o ? o->get<platform::Image>() : nullptr;
    return i ? i->sprite : "<none>";
}

// A missing object gets a place far off the table, so comparing it with an expected place fails
// instead of dereferencing null.
Vec3 pos(OnlineTable& t, const std::string& name) {
    GameObject* o = obj(t, name);
    return o ? o->local_position() : Vec3{-9999, -9999, -9999};
}

// Leaves z out, and allows a hundredth of a unit because places reached through turns carry float
// rounding.
bool at(const Vec3& a, const Vec3& b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

std::string frame(int c) { return std::string(kWords[c]) + "_search_stroke"; }

class Table : public ::testing::Test {
protected:
    // One server serves the whole suite and is made before the first table, because `room`
    // dereferences `web`. It goes away after the last case, not between cases.
    static void SetUpTestSuite() { web = std::make_unique<testsupport::WebServer>(); }
    static void TearDownTestSuite() { web.reset(); }
    // This id is static and outlives a table. A case that signs in by setting it would otherwise
    // leave the next one signed in too, so it is cleared on both sides of each case.
    void SetUp() override { FacebookScript::player_id_info.clear(); }
    void TearDown() override { FacebookScript::player_id_info.clear(); }
};

// ---------------------------------------------------------------- layout

TEST_F(Table, EachLocalColourSitsBottomLeftWithItsFrameOnTop) {
    struct Row {
        int selected;
        float board_turn;                  // the board's own turn about z
        std::array<FramePlace, 4> frames;  // where each seat's frame stands, by seat code
    };
    using enum FramePlace;
    // As built, the frames stand at top, left, middle and right for red, green, yellow and blue.
    // Each layout swaps the local colour's frame with red's and leaves the other two: for yellow
    // (3), yellow goes to the top and red to the middle, while green stays left and blue right.
    const std::vector<Row> rows{
        {1, 90, {top, left, middle, right}},
        {2, 0, {left, top, middle, right}},
        {3, 270, {middle, left, top, right}},
        {4, 180, {right, left, middle, top}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.selected);
        OnlineTable t(room(4, row.selected));
        t.run(0.1);
        const int local = row.selected - 1;
        GameObject* board = obj(t, "board");
        ASSERT_TRUE(board);
        // Adding a full turn before taking the remainder brings a negative angle into 0 to 360, so
        // a board turned by -90 compares equal to 270.
        EXPECT_NEAR(std::fmod(board->local_euler().z + 360, 360), row.board_turn, 0.01f);
        // The local colour's first pawn waits in the screen's bottom-left quarter.
        const Vec3 yard = obj(t, std::string(kWords[local]) + "1")->world_position();
        EXPECT_LT(yard.x, 0);
        EXPECT_LT(yard.y, 0);
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(at(pos(t, frame(c)), online::frame_place(row.frames[c]))) << kWords[c];
        // Taking the top place is not enough: the local frame must also have the top frame's
        // width.
        EXPECT_FLOAT_EQ(obj(t, frame(local))->size.x, online::kTopFrameSize.x);
        // The chat at the own seat, gifts at the others'; the own details closed to the player.
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(t.active(std::string(kWords[c]) + "chat"), c == local) << kWords[c];
            EXPECT_EQ(t.active(std::string(kWords[c]) + "gift"), c != local) << kWords[c];
            EXPECT_EQ(obj(t, std::string(kWords[c]) + " details")->get<platform::Button>()->interactable, c != local);
        }
        // The pawns have taken their new places as their yard slots.
        PawnMove* p = t.ld->m->pawn(board::seat_at(local), 1);
        EXPECT_TRUE(at(p->object().local_position(), pos(t, std::string(kWords[local]) + "1")));
    }
}

TEST_F(Table, ALayoutAfterAnotherStartsFromTheSceneAsBuilt) {
    OnlineTable yellow(room(4, 3));
    yellow.run(0.1);
    // Lays the yellow table out a second time, now for blue, to compare it with a table that has
    // been blue from its start. Yellow leaves the board at 270; if blue's 180 were added to that,
    // the board would end at 90 instead of 180.
    yellow.ld->player_selected_blueforplay();
    OnlineTable blue(room(4, 4));
    blue.run(0.1);
    for (const char* name : {"board", "centerImage", "redcrown", "bluehome", "red1", "green3", "blue4", "yellow2",
                             "redpanel", "yellowpanel", "dice1position", "dice3position", "red_search_stroke",
                             "yellow_search_stroke", "blue_search_stroke", "redchatbubble", "yellowchatbubble",
                             "blue_Avatar_panel", "blueNameInpanel"}) {
        SCOPED_TRACE(name);
        GameObject* a = obj(yellow, name);
        GameObject* b = obj(blue, name);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(at(a->local_position(), b->local_position()));
        EXPECT_NEAR(a->local_euler().z, b->local_euler().z, 0.01f);
        // A flip about y can leave the place and the turn about z unchanged, so it is compared on
        // its own.
        EXPECT_NEAR(a->local_euler().y, b->local_euler().y, 0.01f);
        EXPECT_NEAR(a->local_scale().x, b->local_scale().x, 0.01f);
    }
    // The yellow frame is back at the middle, where blue's layout does not move it.
    EXPECT_TRUE(at(pos(yellow, frame(2)), online::frame_place(FramePlace::middle)));
}

// Whatever the local colour, each seat's bubble stands in its panel's corner
// of the screen, and its sticker and phrases read upright (neither axis
// flipped once the bubble's and their own turns are put together).
TEST_F(Table, EverySeatsBubbleStandsByItsPanelAndReadsUprightInEveryLayout) {
    for (int selected = 1; selected <= 4; ++selected) {
        OnlineTable t(room(4, selected));
        t.run(0.1);
        for (const char* w : kWords) {
            SCOPED_TRACE(std::string(kWords[selected - 1]) + " local, " + w + "'s bubble");
            GameObject* bubble = obj(t, std::string(w) + "chatbubble");
            GameObject* panel = obj(t, std::string(w) + "panel");
            ASSERT_TRUE(bubble && panel);
            const Vec3 b = bubble->world_position();
            const Vec3 p = panel->world_position();
            EXPECT_EQ(b.x < 0, p.x < 0) << "same side as the panel";
            EXPECT_EQ(b.y < 0, p.y < 0) << "same half as the panel";
            EXPECT_LT(std::abs(b.y), std::abs(p.y)) << "on the board's side of the panel";
            for (int i = 0; i < bubble->child_count(); ++i) {
                const auto m = bubble->child(i)->world_matrix();
                // With no scaling, both terms are the cosine of the child's total turn. A child
                // left upside down gives -1 and one lying on its side gives 0, and both fail;
                // checking the child's own turn alone would miss the turn it takes from the
                // bubble.
                EXPECT_GT(m.a, 0) << bubble->child(i)->name();
                EXPECT_GT(m.d, 0) << bubble->child(i)->name();
            }
        }
    }
}

// The end panel is drawn after everything the table adds to the canvas (so
// its dimming covers the names and bubbles), and the in-game menu after it.
TEST_F(Table, TheEndPanelCoversTheTablesNamesAndBubblesAndTheMenuStaysOverIt) {
    OnlineTable t(room(2, 1));
    t.run(0.1);
    GameObject* gameover = obj(t, "gameover");
    ASSERT_TRUE(gameover);
    // The lower-case p in "blueNameInpanel" is how the scene spells that object. Names are looked
    // up as written, so evening it out with the other three would make the lookup find nothing.
    for (const char* name : {"redNameInPanel", "greenNameInPanel", "yellowNameInPanel", "blueNameInpanel",
                             "redchatbubble", "greenchatbubble", "yellowchatbubble", "bluechatbubble"}) {
        GameObject* o = obj(t, name);
        ASSERT_TRUE(o) << name;
        // Sibling indexes say which is drawn first only among children of one parent, so the
        // comparison below means nothing unless this holds.
        ASSERT_EQ(o->parent(), gameover->parent()) << name;
        EXPECT_LT(o->sibling_index(), gameover->sibling_index()) << name;
    }
    ASSERT_TRUE(t.ld->buttonscript);
    GameObject* menu = t.ld->buttonscript->menu_dropdown.get();
    ASSERT_TRUE(menu && menu->parent() == gameover->parent());
    EXPECT_GT(menu->sibling_index(), gameover->sibling_index());
}

TEST_F(Table, WithoutAColourTheTableStaysAsBuiltAndNoSeatIsClosed) {
    // "selected" missing refuses a public room, so the layout is asked for
    // through a friends room, which needs no colour at the start.
    OnlineTable t(room(online::kFriendsRoomSize, 0, 500, {{"play_with_friends", 1}}));
    t.run(0.1);
    EXPECT_TRUE(at(pos(t, frame(0)), online::frame_place(FramePlace::top)));
    EXPECT_TRUE(at(pos(t, frame(1)), online::frame_place(FramePlace::left)));
    EXPECT_NEAR(obj(t, "board")->local_euler().z, 0, 0.01f);
    // With no local colour there is no own seat, so none of the four buttons may be closed.
    for (const char* w : kWords) EXPECT_TRUE(obj(t, std::string(w) + " details")->get<platform::Button>()->interactable);
    EXPECT_TRUE(t.active("privateroomidgenerated"));
}

TEST_F(Table, TwoPlayerRoomHidesTheSeatsUntilNamedAndGathersTheFramesInTheMiddle) {
    OnlineTable t(room(2, 1));
    t.run(0.1);
    // Starts at 1 because red is the local colour here and keeps the top place; the three possible
    // opponents share the middle until the reply tells which of them is playing.
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(at(pos(t, frame(c)), online::frame_place(FramePlace::middle)));
    for (const char* w : kWords) {
        EXPECT_FALSE(t.active(std::string(w) + "1"));
        EXPECT_FALSE(t.active(std::string(w) + "giftbutton"));
    }
    // Seats 0 and 2 are named, so yellow is the opponent and green and blue stay hidden. Two
    // players also fill this room of two.
    t.receive("joined_game", table_reply({{0, "Ann", 2}, {2, "Bob", 5}}));
    EXPECT_TRUE(t.active("yellow_search_stroke"));
    EXPECT_FALSE(t.active("green_search_stroke"));
    EXPECT_FALSE(t.active("blue_search_stroke"));
    EXPECT_TRUE(t.active("yellowgiftbutton"));
    EXPECT_FALSE(t.active("redgiftbutton"));
    // The stake markers are named by place, not by colour. With red local, yellow's is the middle
    // one, the own seat's is `yourbetcoin`, and the left one belongs to green, which nobody took.
    EXPECT_TRUE(t.active("betcoinmiddle"));
    EXPECT_TRUE(t.active("yourbetcoin"));
    EXPECT_FALSE(t.active("betcoinleft"));
    EXPECT_TRUE(t.active("red1") && t.active("yellow4"));
    EXPECT_FALSE(t.active("green1") || t.active("blue1"));
}

TEST_F(Table, NoLayoutOnceTheGameHasStarted) {
    OnlineTable t(room(4, 1));
    t.run(0.1);
    t.receive("start_new_game", start_reply("0", "0"));
    const float turn = obj(t, "board")->local_euler().z;
    // Called after the start, this must do nothing: a late layout would turn the board and move
    // the pawns away from the yard slots already recorded for them.
    t.ld->player_selected_yellowforplay();
    EXPECT_NEAR(obj(t, "board")->local_euler().z, turn, 0.01f);
    // The yard slots recorded at the start stay the pawns' for the game.
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k) {
            PawnMove* p = t.ld->m->pawn(s, k);
            EXPECT_TRUE(at(p->yard_slot[0], p->object().local_position())) << p->object().name();
        }
}

// ---------------------------------------------------------------- room filling

TEST_F(Table, OnlyAFlagOfExactlyOneFillsASeat) {
    // A leading space does not spoil the number, so " 1" fills the seat just as "1" does. "2" and
    // "-1" are numbers too but fill nothing, so being non-zero is not enough.
    for (const char* flag : {"1", "0", "2", "-1", "x", " 1", "true"}) {
        SCOPED_TRACE(flag);
        OnlineTable t(room(4, 1));
        t.run(0.1);
        // Green's name and avatar are in the reply in each round, and just the flag is changed
        // afterwards. What the seat shows therefore depends on the flag and not on missing data.
        auto doc = nlohmann::ordered_json::parse(table_reply({{0, "Me", 3}, {1, "Gus", 4}}));
        doc["reply"]["player1"] = flag;
        t.receive("joined_game", doc.dump());
        const bool filled = std::string(flag) == "1" || std::string(flag) == " 1";
        EXPECT_EQ(text(t, "greenName"), filled ? "Gus" : "") << flag;
        EXPECT_EQ(t.ld->greenAvId, filled ? 4 : 0);
        EXPECT_EQ(t.store().get_int("green_av_image"), filled ? 4 : 0);
        EXPECT_EQ(t.ld->greenUniqueId, "dev-1");  // kept for every seat, taken or not
        EXPECT_EQ(t.ld->roomid, "10088-1");
    }
}

TEST_F(Table, TheTableReplyShowsEachSeatsAvatar) {
    struct Row {
        int avatar;
        std::string search_sprite;
        // The number expected in the store, where -1 is the fallback handed to `get_int` and so
        // means nothing was written. The 0 of the first row is different: there a zero must really
        // have been stored.
        int key;
        std::string ingame_state;
        bool marker;
    };
    const std::vector<Row> rows{
        {0, "avatar_default", 0, "", true},
        {5, "avatar_5", 5, "av5", true},
        // Someone's own social picture seen by a client signed out: nothing.
        {9, "avatar_default", -1, "", false},
        {-2, "avatar_default", -1, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.avatar);
        OnlineTable t(room(4, 1));
        t.run(0.1);
        t.receive("joined_game", table_reply({{3, "Zed", row.avatar, "1234"}}));
        t.run(0.1);
        EXPECT_EQ(sprite(t, "oponent_blue_4_avatar"), row.search_sprite);
        EXPECT_EQ(t.store().get_int("blue_av_image", -1), row.key);
        EXPECT_EQ(obj(t, "InGameBlueAvatar")->get<platform::Animator>()->current_state(), row.ingame_state);
        EXPECT_EQ(t.active("betcoinright"), row.marker);
        // The social id is kept even in the rows where no picture or marker is shown for the seat.
        EXPECT_EQ(t.ld->blue_fbId, "1234");
    }
}

TEST_F(Table, DetailsGiveNamesIdsAndAvatars) {
    struct Row {
        // A name or id leaf is a marker, one separator character of whatever kind, then the value:
        // "greenName:Ann" gives "Ann". An avatar leaf has no separator, so "greenavatarid7" gives
        // 7.
        std::vector<std::string> leaves;
        std::string green_name, green_id;
        int green_avatar;
    };
    // The two-byte separator is written as a literal of its own because a hex escape runs on
    // through hex digits, and the A of "Ann" is one. In the avatar row 9, no number and 77 are all
    // passed over, leaving the avatar at 0.
    const std::vector<Row> rows{
        {{"greenName:Ann"}, "Ann", "", 0},
        {{"greenName-Ann"}, "Ann", "", 0},
        {{"greenName Ann"}, "Ann", "", 0},
        {{"greenName\xc3\xa9" "Ann"}, "Ann", "", 0},  // a separator of two bytes
        {{"greenUID:abc", "greenavatarid7"}, "", "abc", 7},
        {{"greenavatarid0"}, "", "", 0},
        {{"greenavatarid9", "greenavatarid", "greenavatarid77"}, "", "", 0},
        // Too short for its value: skipped.
        {{"greenName", "greenName:", "greenUID", "greenUI"}, "", "", 0},
        // A marker inside another value is not a marker.
        {{"xgreenName:Eve", "redName:greenName:Eve"}, "", "", 0},
    };
    // A new table for each row, so that a name or avatar set by one row cannot pass for the result
    // of the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.leaves.front());
        OnlineTable t(room(4, 1));
        t.run(0.1);
        t.receive("avatardetails", details({{"green", row.leaves}}));
        EXPECT_EQ(t.ld->greenNameString, row.green_name);
        EXPECT_EQ(text(t, "greenNameInPanel"), row.green_name);
        EXPECT_EQ(t.ld->greenUniqueId, row.green_id);
        EXPECT_EQ(t.ld->greenAvId, row.green_avatar);
    }
}

TEST_F(Table, ANameWithAnotherSeatsMarkerWritesOnlyItsOwnSeat) {
    OnlineTable t(room(4, 1));
    t.run(0.1);
    // Red's player is really called "blueNameX". A search for the blue marker anywhere in a leaf,
    // instead of at its beginning under its own colour, would mistake that name for a blue entry.
    t.receive("avatardetails", details({{"blue", {"blueName:Bo"}}, {"red", {"redName:blueNameX"}}}));
    EXPECT_EQ(t.ld->redNameString, "blueNameX");
    EXPECT_EQ(t.ld->blueNameString, "Bo");
    // The lone marker with one character after it names nobody.
    t.receive("avatardetails", details({{"blue", {"blueNameX"}}}));
    EXPECT_EQ(t.ld->blueNameString, "Bo");
}

TEST_F(Table, ALaterDetailsEventWins) {
    OnlineTable t(room(4, 1));
    t.run(0.1);
    t.receive("avatardetails", details({{"yellow", {"yellowName:Old", "yellowUID:u1", "yellowavatarid2"}}}));
    t.receive("avatardetails", details({{"yellow", {"yellowName:New", "yellowUID:u2", "yellowavatarid6"}}}));
    EXPECT_EQ(t.ld->yellowNameString, "New");
    EXPECT_EQ(t.ld->yellowUniqueId, "u2");
    EXPECT_EQ(t.ld->yellowAvId, 6);
    EXPECT_EQ(t.store().get_int("yellow_av_image"), 6);
    EXPECT_EQ(t.ld->avataridarray.size(), 6u);
}

TEST_F(Table, ShortTableEntriesChangeNoSeat) {
    OnlineTable t(room(4, 1));
    t.run(0.1);
    auto doc = nlohmann::ordered_json::parse(table_reply({{2, "Yan", 4}}));
    auto& r = doc["reply"];
    // The values move to keys without the seat digit, and are copied before the old keys are
    // erased. The reply still flags seat 2 as taken, so it is the short keys alone that leave the
    // name and avatar without a seat.
    r["player_name"] = r["player_name2"];
    r["player_avathar"] = r["player_avathar2"];
    r.erase("player_name2");
    r.erase("player_avathar2");
    t.receive("new_player_joined", doc.dump());
    EXPECT_EQ(text(t, "yellowName"), "");
    EXPECT_EQ(t.ld->yellowAvId, 0);
    // Asks whether the key exists instead of reading it, since a stored 0 would also be a change
    // to the seat.
    EXPECT_FALSE(t.store().has("yellow_av_image"));
    EXPECT_FALSE(t.active("betcoinmiddle"));
}

TEST_F(Table, ASocialIdThatIsNotANumberAsksForNoPicture) {
    // Setting the id makes the client count as signed in. Avatar 9 with a signed-in client would
    // normally ask for the social picture, so here it is the malformed id that stops the request.
    FacebookScript::player_id_info = "777";
    OnlineTable t(room(4, 1));
    t.run(0.1);
    t.receive("joined_game", table_reply({{1, "Gus", 9, "../../me?x=1"}}));
    t.run(0.2);
    EXPECT_FALSE(t.active("greenfbimg"));
    EXPECT_TRUE(t.active("betcoinleft"));  // the seat is still shown as taken
}

TEST_F(Table, SignedInTheOthersSocialPicturesAreAskedForAndTheOwnIsTheCachedOne) {
    FacebookScript::player_id_info = "777";
    // Pictures are registered before the table exists, so they are ready when the reply makes the
    // table ask for them.
    platform::Social::instance().set_picture("4242", "avatar_7", 300, 300);
    // Had the own seat been asked for, its picture would be this one.
    platform::Social::instance().set_picture("777", "avatar_1", 300, 300);
    OnlineTable t(room(4, 1));
    t.run(0.1);
    t.receive("joined_game", table_reply({{0, "Me", 3, "777"}, {1, "Gus", 9, "4242"}}));
    t.run(0.3);
    EXPECT_TRUE(t.active("greenfbimg"));
    EXPECT_EQ(sprite(t, "greenfbimg"), "avatar_7");
    EXPECT_EQ(sprite(t, "oponent_green_2_avatar"), "avatar_7");
    EXPECT_FALSE(obj(t, "InGameGreenAvatar")->get<platform::Animator>()->enabled());
    EXPECT_TRUE(t.active("betcoinleft"));
    // The own seat asks nothing: it shows the picture cached in this run.
    EXPECT_TRUE(t.active("redfbimg"));
    EXPECT_EQ(sprite(t, "redfbimg"), profile::cached_own_picture());
    EXPECT_NE(sprite(t, "redfbimg"), "avatar_1");
    EXPECT_TRUE(t.active("yourbetcoin"));
    platform::Social::instance().reset();
}

TEST_F(Table, AColourPanelOffHidesTheSeat) {
    OnlineTable t(room(4, 2));
    t.run(0.1);
    // Whatever the name suggests, the call hides the seat with that code. 7 and -1 are no seat
    // codes and must change nothing, which the checks on red and blue below rely on.
    t.ld->Player_colorPanelOn(2);
    t.ld->Player_colorPanelOn(7);
    t.ld->Player_colorPanelOn(-1);
    for (const char* name : {"yellow1", "yellow4", "yellow_Avatar_panel", "yellowgift", "yellow_search_stroke"})
        EXPECT_FALSE(t.active(name)) << name;
    EXPECT_TRUE(t.active("red1"));
    EXPECT_TRUE(t.active("blue_search_stroke"));
}

// ---------------------------------------------------------------- details popup

TEST_F(Table, TheDetailsPopupShowsTheSeatAndAimsTheFriendRequest) {
    OnlineTable t(room(4, 1));
    t.run(0.1);
    t.receive("avatardetails", details({{"blue", {"blueName:Bo", "blueUID:dev-b", "blueavatarid3"}},
                                        {"green", {"greenName:Gus", "greenUID:dev-g"}}}));
    // This local `web` hides the server of the same name for the rest of the case; `room` still
    // uses the server. The component holds the id a friend request goes to, and opening the popup
    // must set it to the seat that was tapped.
    auto* web = obj(t, "leaderboard")->get<CustomisedDataToTheDb>();
    ASSERT_TRUE(t.engine.tap(*obj(t, "blue details")));
    EXPECT_TRUE(t.active("profileDetailspopup"));
    EXPECT_EQ(text(t, "nameText"), "Bo");
    EXPECT_EQ(sprite(t, "profilepic"), "avatar_3");
    EXPECT_EQ(web->friendUniqueId, "dev-b");
    ASSERT_TRUE(t.engine.tap(*obj(t, "profiledetailspopupclose")));
    EXPECT_FALSE(t.active("profileDetailspopup"));
    // An avatar number the table cannot show: the default picture, not the last seat's.
    t.ld->greenAvId = 12;
    ASSERT_TRUE(t.engine.tap(*obj(t, "green details")));
    EXPECT_EQ(sprite(t, "profilepic"), "avatar_default");
    EXPECT_EQ(web->friendUniqueId, "dev-g");
    // The own seat's button takes no taps.
    t.ld->player_selected_redforplay();
    EXPECT_FALSE(obj(t, "red details")->get<platform::Button>()->interactable);
}

// ---------------------------------------------------------------- stakes, countdown, start

TEST_F(Table, TheStakeIsTakenOnceWhenTheRoomIsFull) {
    struct Row {
        int size, stake;
        std::vector<int> counts;  // "players_count" of each reply in turn
        int balance_after;
        std::string pot;
    };
    // A full room takes one stake from the 3000 coins and shows the stakes of all seats as the
    // pot: with two seats at 1000, 3000 - 1000 = 2000 and the pot is 2 x 1000 = 2000; with four at
    // 500, the balance is 2500 and the pot 2000. Taking the stake again for each repeat of {2, 2,
    // 2} would leave 0.
    const std::vector<Row> rows{
        {2, 1000, {1}, 3000, ""},
        {2, 1000, {1, 2}, 2000, "2000"},
        {4, 500, {2, 3}, 3000, ""},
        {4, 500, {2, 3, 4}, 2500, "2000"},
        // The full table told again: one stake, one countdown.
        {2, 1000, {2, 2, 2}, 2000, "2000"},
        {4, 500, {4, 4}, 2500, "2000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.size << " seats, " << row.counts.size() << " replies");
        // The coins are put in the store through the set-up callback, so the table finds a known
        // balance when the stake is due.
        OnlineTable t(room(row.size, 1, row.stake), [](platform::Store& st) { st.set_int("earned_coins", 3000); });
        t.run(0.1);
        for (int n : row.counts) {
            std::vector<SeatIn> seats;
            // Codes run from 0 up, so two players sit at red and green here, not opposite each
            // other. The stake depends on the count reaching the room's size, not on which seats
            // are filled.
            for (int c = 0; c < n; ++c) seats.push_back({c, "P" + std::to_string(c), 1});
            t.receive(n == 1 ? "joined_game" : "new_player_joined", table_reply(seats));
        }
        EXPECT_EQ(t.store().get_int("earned_coins"), row.balance_after);
        EXPECT_EQ(text(t, "betamount"), row.pot);
        // An empty pot in a row means the room never filled, so the countdown must not have
        // appeared either.
        EXPECT_EQ(t.active("onlinecountdowntimer"), !row.pot.empty());
        if (!row.pot.empty()) {
            EXPECT_EQ(text(t, "COINS"), std::to_string(row.balance_after));
            EXPECT_EQ(t.ld->pot(), std::stoi(row.pot));
            EXPECT_EQ(obj(t, "yourbetcoin")->get<platform::Animator>()->current_state(), "betcollect");
        }
    }
}

TEST_F(Table, TheCountdownRunsFromNineToZeroAndStaysThere) {
    OnlineTable t(room(2, 1));
    t.run(0.1);
    // The second player fills the room, which starts the countdown. The first reading comes a
    // second later and shows 9, the tenth shows 0, and the last two prove that it does not go
    // below zero.
    t.receive("new_player_joined", table_reply({{0, "A", 1}, {2, "B", 2}}));
    std::vector<std::string> shown;
    for (int s = 0; s < 12; ++s) {
        t.run(1.0);
        shown.push_back(text(t, "countdowntext"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:9", "00:8", "00:7", "00:6", "00:5", "00:4", "00:3", "00:2",
                                               "00:1", "00:0", "00:0", "00:0"}));
    // Another full table does not start a second countdown.
    t.receive("new_player_joined", table_reply({{0, "A", 1}, {2, "B", 2}}));
    t.run(2);
    EXPECT_EQ(text(t, "countdowntext"), "00:0");
    EXPECT_EQ(t.ld->countdowntime, 0);
}

TEST_F(Table, TheStartPlacesTheGiftAndGivesTheFirstTurn) {
    struct Row {
        std::string gift, turn;
        std::optional<int> square;  // the gift square's index; nothing for no gift
        int first_turn;             // -1 none
    };
    // Gift 0 is how the server says there is none, and 25 and -3 place none either, while 19 and 7
    // are used as indexes. A turn of "x" or 9 names no seat, but the game still starts and the
    // rest of the reply still counts.
    const std::vector<Row> rows{
        {"0", "0", std::nullopt, 0},
        {"19", "2", 19, 2},
        {"25", "1", std::nullopt, 1},
        {"-3", "x", std::nullopt, -1},
        {"7", "9", 7, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gift + " " + row.turn);
        OnlineTable t(room(2, 1));
        t.run(0.1);
        t.receive("joined_game", table_reply({{0, "A", 1}, {2, "B", 2}}));
        t.receive("start_new_game", start_reply(row.gift, row.turn));
        EXPECT_TRUE(t.ld->isGameStarted);
        EXPECT_FALSE(t.active("onlineplayersearchpanel"));
        EXPECT_TRUE(t.socket->ConnectionState);
        EXPECT_EQ(t.active("gift"), row.square.has_value());
        if (row.square) {
            EXPECT_TRUE(at(pos(t, "gift"), t.ld->m->giftSpawn[static_cast<std::size_t>(*row.square)]));
        }
        // Checks one gift by a second route: index 19 must lead to the ring square named "50", and
        // the gift must stand on that square. Comparing with `giftSpawn` alone would not notice a
        // list whose squares are in the wrong order.
        if (row.square == 19) {
            GameObject* square = obj(t, board::ring_square_name(board::kGiftRingSquares[19]));
            ASSERT_TRUE(square);
            EXPECT_EQ(square->name(), "50");
            EXPECT_TRUE(at(pos(t, "gift"), square->local_position()));
        }
        // Rows with -1 leave the turn unchecked; they show just that a useless turn id does not
        // stop the start.
        if (row.first_turn >= 0) {
            EXPECT_EQ(t.ld->pt->onlineturn, row.first_turn);
            EXPECT_EQ(t.ld->ONLINETURN, row.first_turn);
        }
        EXPECT_TRUE(t.ld->is_invoking("Reconnect"));
        // A second start changes nothing.
        t.receive("start_new_game", start_reply("3", "3"));
        EXPECT_EQ(t.active("gift"), row.square.has_value());
    }
}

TEST_F(Table, ARoomEndedBeforeItsStartGivesTheStakeBackOnce) {
    for (const char* ending : {"Leave_Room", "all_left"}) {
        SCOPED_TRACE(ending);
        OnlineTable t(room(2, 1, 1000), [](platform::Store& st) { st.set_int("earned_coins", 3000); });
        t.run(0.1);
        t.receive("joined_game", table_reply({{0, "A", 1}, {2, "B", 2}}));
        EXPECT_EQ(t.store().get_int("earned_coins"), 2000);
        t.receive(ending, "{}");
        // Two more endings follow the first. The balance goes from 3000 to 2000 at the stake and
        // back to 3000 once; a refund for each event would bring it to 5000.
        t.receive(ending, "{}");
        t.receive("Leave_Room", "{}");
        EXPECT_EQ(t.store().get_int("earned_coins"), 3000);
    }
    // Not before the stake, and not once the game has started.
    OnlineTable early(room(2, 1, 1000), [](platform::Store& st) { st.set_int("earned_coins", 3000); });
    early.run(0.1);
    // No stake has been taken yet, so there is nothing to return: a refund here would give 4000.
    early.receive("Leave_Room", "{}");
    EXPECT_EQ(early.store().get_int("earned_coins"), 3000);
    OnlineTable started(room(2, 1, 1000), [](platform::Store& st) { st.set_int("earned_coins", 3000); });
    started.run(0.1);
    started.receive("joined_game", table_reply({{0, "A", 1}, {2, "B", 2}}));
    started.receive("start_new_game", start_reply("0", "0"));
    started.receive("Leave_Room", "{}");
    // Once the game has started the stake is spent, so leaving keeps the balance at 2000.
    EXPECT_EQ(started.store().get_int("earned_coins"), 2000);
}

TEST_F(Table, AFriendsRoomTakesItsStakeAtItsStartWithThePotOfItsColours) {
    OnlineTable t(room(online::kFriendsRoomSize, 2, 500, {{"play_with_friends", 1}}),
                  [](platform::Store& st) { st.set_int("earned_coins", 3000); });
    t.run(0.1);
    t.receive("joined_game", table_reply({{0, "A", 1}, {1, "B", 2}, {2, "C", 3}, {3, "D", 4}}));
    // Four players are seated, yet nothing is taken. A public room of four would have taken its
    // stake here; a friends room waits for its timer event.
    EXPECT_EQ(t.store().get_int("earned_coins"), 3000);
    // `ColorArray` is a string that holds a list, with one entry for each seat code. [1,1,0,1]
    // leaves yellow out, so three play and the pot is 3 x 500 = 1500. The event is sent twice, and
    // the balance of 2500 shows that one stake was taken.
    t.receive("start_timer_frndsMode", R"({"ColorArray":"[1,1,0,1]"})");
    t.receive("start_timer_frndsMode", R"({"ColorArray":"[1,1,0,1]"})");
    EXPECT_EQ(t.store().get_int("earned_coins"), 2500);
    EXPECT_FALSE(t.active("yellow1"));
    EXPECT_EQ(text(t, "betamount"), "1500");
    EXPECT_EQ(t.ld->pot(), 1500);
    // A short list: the seats it leaves out are not in play.
    OnlineTable s(room(online::kFriendsRoomSize, 2, 500, {{"play_with_friends", 1}}),
                  [](platform::Store& st) { st.set_int("earned_coins", 3000); });
    s.run(0.1);
    s.receive("joined_game", table_reply({{0, "A", 1}, {1, "B", 2}, {2, "C", 3}, {3, "D", 4}}));
    // With the fourth entry missing, blue is out along with yellow although both had joined, so
    // the pot is 2 x 500 = 1000.
    s.receive("start_timer_frndsMode", R"({"ColorArray":"[1,1,0]"})");
    EXPECT_EQ(s.store().get_int("earned_coins"), 2500);
    EXPECT_FALSE(s.active("yellow1"));
    EXPECT_FALSE(s.active("blue1"));
    EXPECT_EQ(s.ld->pot(), 1000);
}

}  // namespace
