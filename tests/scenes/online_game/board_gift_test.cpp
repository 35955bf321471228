// Scene 2's board gift in process: which settled pawn takes it, the collect
// popup and its coin animation for the local colour's pawn, the pay-out with
// its achievements and the "Lottery" balance, and a pay-out that never comes
// twice nor after the scene is gone. The clock is the engine's simulated one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/movement.h"
#include "game/online/ludoserver.h"
#include "phones.h"
#include "platform/ui/animator.h"
#include "support/game_fixture.h"
#include "support/web_server.h"

namespace {

using platform::GameObject;
using platform::Vec3;
using testsupport::OnlineTable;
using testsupport::OnlineTableOptions;

// Created and released by the fixture's suite hooks. table() and open() read its probe address, so
// both may run only inside a test of that fixture or of one derived from it.
std::unique_ptr<testsupport::WebServer> web;

// Builds a started four-seat game for one local colour, numbered 1 red, 2 green, 3 yellow, 4 blue.
// The balance is written again after construction, so each test starts from `coins` whatever the
// table did to the key while it was set up. The gift is laid by the start_new_game event: with
// gift_id "4" it lies at giftSpawn[4].
std::unique_ptr<OnlineTable> table(int selected, int coins = 2500, const std::string& gift_id = "4") {
    OnlineTableOptions o;
    o.probe_url = web->probe_url();
    o.size = 4;
    o.selected = selected;
    auto t = std::make_unique<OnlineTable>(o, [coins](platform::Store& s) { s.set_int("earned_coins", coins); });
    t->engine.store().set_int("earned_coins", coins);
    t->run(0.1);
    t->receive("start_new_game",
               nlohmann::json{{"reply", {{"gift_id", gift_id}, {"turn_id", "0"}}}}.dump());
    return t;
}

// Looks the component up afresh on each call and dereferences it at once, so the game scene must
// still be loaded. This holds for gift(), too.
OnlineGiftCollection& collection(OnlineTable& t) { return *t.engine.find_any("game")->get<OnlineGiftCollection>(); }
GameObject& gift(OnlineTable& t) { return *collection(t).gift.get(); }
GameObject& pawn(OnlineTable& t, const std::string& name) { return *t.engine.find_any(name); }

// The pawn as it stands when its move has ended at `at`.
void settle_at(OnlineTable& t, const std::string& name, Vec3 at) {
    GameObject& p = pawn(t, name);
    p.set_local_position(at);
    collection(t).collcetgiftAmount(p);
}

// The popup's own coin animation (the results have one of the same name).
GameObject& coin_anim(OnlineTable& t) {
    return *t.engine.find_any("CollectGiftAmountPopup")->get<OnlineGift_Popup>()->CoinAnim.get();
}
// The length belongs to the state that is current now, so ask only after the coin delay has passed
// and the animation is playing.
double coin_anim_length(OnlineTable& t) { return coin_anim(t).get<platform::Animator>()->current_state_length(); }

// The web server is shared by the suite, while each test builds the tables it needs.
// BoardGiftMoves inherits the hooks and, being a suite of its own, gets a server of its own
// through them.
class BoardGift : public ::testing::Test {
protected:
    static void SetUpTestSuite() { web = std::make_unique<testsupport::WebServer>(); }
    static void TearDownTestSuite() { web.reset(); }
};

// Follows one pay-out along the clock. With the 0.3 s delay the checks fall at 0.25 s (no coins
// yet), 0.35 s (coins playing), 0.25 s plus the animation's length (not yet paid) and 0.4 s plus
// that length (paid).
TEST_F(BoardGift, TheLocalRedPawnOnTheSquareIsPaidAfterTheCoinAnimation) {
    auto t = table(1);
    ASSERT_TRUE(gift(*t).active_self());
    EXPECT_EQ(gift(*t).local_position().x, t->ld->m->giftSpawn[4].x);
    settle_at(*t, "red3", gift(*t).local_position());
    EXPECT_FALSE(gift(*t).active_self());
    EXPECT_TRUE(t->active("CollectGiftAmountPopup"));
    EXPECT_FALSE(coin_anim(*t).active_self());
    t->run(OnlineGift_Popup::kCoinAnimDelay - 0.05);
    EXPECT_FALSE(coin_anim(*t).active_self()) << "the coins wait 0.3 s";
    t->run(0.1);
    ASSERT_TRUE(coin_anim(*t).active_self());
    const double length = coin_anim_length(*t);
    ASSERT_GT(length, 0);
    EXPECT_EQ(t->engine.store().get_int("earned_coins"), 2500);
    // The animation has already played for about 0.05 s, so this stops about 0.05 s before its
    // end, and the 0.15 s run further down crosses it.
    t->run(length - 0.1);
    EXPECT_EQ(t->engine.store().get_int("earned_coins"), 2500) << "paid when the animation ends";
    t->run(0.15);
    EXPECT_EQ(t->engine.store().get_int("earned_coins"), 2750);
    EXPECT_EQ(t->engine.store().get_int("ILoveSurprises"), 1);
    // 2500 + 250 = 2750 is far below the "Lottery" limit, and the key must be absent then, not
    // merely zero.
    EXPECT_FALSE(t->engine.store().has("Lottery"));
    EXPECT_EQ(t->engine.find_any("COINS")->get<platform::Text>()->text, "2750");
    EXPECT_FALSE(t->active("CollectGiftAmountPopup"));
    EXPECT_FALSE(coin_anim(*t).active_self());
    EXPECT_TRUE(t->active("OnlineParticle"));
    t->run(OnlineGiftCollection::kParticleSeconds + 0.1);
    EXPECT_FALSE(t->active("OnlineParticle"));

    // Taken once: the gift does not come back, and nothing pays again.
    settle_at(*t, "red1", gift(*t).local_position());
    // The pawn above was set on the hidden gift's own position, so the square matches and only the
    // gift's being taken can hold it back. A direct call must add nothing either: the balance
    // stays 2750 and payouts() stays 1.
    collection(*t).collectfreecoins();
    t->run(3);
    EXPECT_EQ(t->engine.store().get_int("earned_coins"), 2750);
    EXPECT_EQ(collection(*t).payouts(), 1);
}

// Taking and paying are separate outcomes: a pawn of any colour removes the gift from the board,
// but only one of the local colour opens the popup and earns the 250 coins.
TEST_F(BoardGift, OnlyAPawnOfTheLocalColourEndingOnTheSquareOpensThePopup) {
    struct Case {
        std::string what;
        int selected;
        std::string pawn;
        Vec3 offset;  // from the gift's square
        // `taken` means that the gift is hidden afterwards. `popup` also decides the final
        // balance, 2750 with it and 2500 without.
        bool taken, popup;
    };
    // The last two rows bracket the rounding: from a square on whole coordinates, 0.4 off rounds
    // back to it, while 0.6 off rounds to the next whole number and misses.
    const std::vector<Case> cases{
        {"a remote blue pawn", 1, "blue2", {0, 0, 0}, true, false},
        {"the local blue pawn", 4, "blue2", {0, 0, 0}, true, true},
        {"green's own pawn", 2, "green4", {0, 0, 0}, true, true},
        {"yellow's on red's table", 1, "yellow1", {0, 0, 0}, true, false},
        {"a pawn stopped one square on", 1, "red3", {60, 0, 0}, false, false},
        {"a pawn stopped short", 1, "red3", {0, -60, 0}, false, false},
        {"within rounding", 1, "red3", {0.4f, -0.4f, 0}, true, true},
        {"more than half off", 1, "red3", {0.6f, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = table(c.selected);
        const Vec3 square = gift(*t).local_position();
        settle_at(*t, c.pawn, {square.x + c.offset.x, square.y + c.offset.y, square.z});
        EXPECT_EQ(!gift(*t).active_self(), c.taken);
        EXPECT_EQ(t->active("CollectGiftAmountPopup"), c.popup);
        // The paying rows prove that 3 s covers the delay and the animation, which is what makes
        // an unchanged 2500 in the other rows mean that no pay-out is coming.
        t->run(3);
        EXPECT_EQ(t->engine.store().get_int("earned_coins"), c.popup ? 2750 : 2500);
    }
}

// Halves are exact in a float, so these positions are true ties. Rounding halves away from zero
// would turn 10.5 into 11 and 20.5 into 21, so the first and third pawns would miss and the fourth
// would wrongly take the gift.
TEST_F(BoardGift, RoundingHalvesGoToTheEvenWholeNumber) {
    auto t = table(1);
    // The gift is moved to whole coordinates so that the pawn's halves alone decide the result.
    gift(*t).set_local_position({10, 20, 0});
    settle_at(*t, "red2", {10.5f, 19.5f, 0});  // 10 and 20: the same square
    EXPECT_FALSE(gift(*t).active_self());
    auto u = table(1);
    gift(*u).set_local_position({10, 20, 0});
    settle_at(*u, "red2", {9.5f, 20, 0});  // 10 as well
    EXPECT_FALSE(gift(*u).active_self());
    auto v = table(1);
    gift(*v).set_local_position({10, 20, 0});
    settle_at(*v, "red2", {10, 20.5f, 0});  // 20; but 11 would not be
    EXPECT_FALSE(gift(*v).active_self());
    auto w = table(1);
    gift(*w).set_local_position({11, 20, 0});
    settle_at(*w, "red2", {10.5f, 20, 0});  // 10, not 11
    EXPECT_TRUE(gift(*w).active_self());
}

// With each of these ids the gift is hidden from the start. It still has a position, and the pawn
// is put exactly there, so the test fails if the square alone is compared without asking whether
// the gift is showing.
TEST_F(BoardGift, AGameWithoutAGiftNeverShowsThePopup) {
    for (const char* id : {"0", "20", "x"}) {
        SCOPED_TRACE(id);
        auto t = table(1, 2500, id);
        EXPECT_FALSE(gift(*t).active_self());
        settle_at(*t, "red1", gift(*t).local_position());
        EXPECT_FALSE(t->active("CollectGiftAmountPopup"));
        t->run(3);
        EXPECT_EQ(t->engine.store().get_int("earned_coins"), 2500);
        EXPECT_FALSE(t->engine.store().has("ILoveSurprises"));
    }
}

// The limit is compared with the balance after the 250 coins are added: 9749 becomes 9999 and sets
// nothing, 9750 becomes 10000 and sets the flag.
TEST_F(BoardGift, ThePayOutSetsLotteryOnlyAboveNineThousandNineHundredNinetyNine) {
    struct Case {
        int before, after;
        bool lottery_before, lottery_after;
        int surprises_before;
    };
    for (const Case& c : {Case{9800, 10050, false, true, 0}, Case{9749, 9999, false, false, 0},
                          Case{9750, 10000, false, true, 3}, Case{12000, 12250, true, true, 1}}) {
        SCOPED_TRACE(c.before);
        auto t = table(1, c.before);
        platform::Store& s = t->engine.store();
        // The pay-out itself writes 1, so a 7 that is still there afterwards shows that an
        // existing flag was not written again.
        if (c.lottery_before) s.set_int("Lottery", 7);
        if (c.surprises_before) s.set_int("ILoveSurprises", c.surprises_before);
        settle_at(*t, "red4", gift(*t).local_position());
        t->run(OnlineGift_Popup::kCoinAnimDelay + 0.05);
        // The length is read only now, 0.05 s into the animation, and the extra 0.1 s carries the
        // clock past its end.
        t->run(coin_anim_length(*t) + 0.1);
        EXPECT_EQ(s.get_int("earned_coins"), c.after);
        EXPECT_EQ(s.has("Lottery"), c.lottery_after);
        if (c.lottery_before) {
            EXPECT_EQ(s.get_int("Lottery"), 7) << "an earlier flag stays as it was";
        } else if (c.lottery_after) {
            EXPECT_EQ(s.get_int("Lottery"), 1);
        }
        // The achievement is a running count: each pay-out adds one to what was stored, 3 becoming
        // 4, and a missing key counts as 0.
        EXPECT_EQ(s.get_int("ILoveSurprises"), c.surprises_before + 1);
    }
}

// The pay-out hangs on the end of the animation, so a scene change before that end must drop it.
// The store belongs to the engine and can still be read afterwards; gift() and collection() are
// not used again, since they need the game scene.
TEST_F(BoardGift, LeavingDuringTheCoinAnimationPaysNothing) {
    auto t = table(1);
    settle_at(*t, "red3", gift(*t).local_position());
    t->run(OnlineGift_Popup::kCoinAnimDelay + 0.05);
    ASSERT_TRUE(coin_anim(*t).active_self());
    t->engine.load_scene_now(0);
    t->run(3);
    EXPECT_EQ(t->engine.store().get_int("earned_coins"), 2500);
    EXPECT_FALSE(t->engine.store().has("ILoveSurprises"));
}

// Two degrees of loss with different results: without the coin animation the pay-out goes ahead,
// without the whole popup the pawn still takes the gift but nothing is paid.
TEST_F(BoardGift, APopupWhoseObjectsAreGoneIsSkipped) {
    auto t = table(1);
    t->engine.destroy(coin_anim(*t));
    // Gives the engine a few frames after destroy() before the pawn settles. coin_anim() must not
    // be called on this table from here on.
    t->run(0.05);
    settle_at(*t, "red3", gift(*t).local_position());
    t->run(1);
    EXPECT_EQ(t->engine.store().get_int("earned_coins"), 2750) << "paid at once without its animation";
    auto u = table(1);
    u->engine.destroy(*u->engine.find_any("CollectGiftAmountPopup"));
    u->run(0.05);
    settle_at(*u, "red3", gift(*u).local_position());
    EXPECT_FALSE(gift(*u).active_self());
    u->run(3);
    EXPECT_EQ(u->engine.store().get_int("earned_coins"), 2500);
}

// ---------------------------------------------------------------- whole moves

// Red here and blue on the other phone at a started two-seat table with the
// gift on square 5; the pawns make their moves on the board as a game does:
// blue's relayed from the server, red's by the die and a tap.
class BoardGiftMoves : public BoardGift {
protected:
    // These two are static members of ludoserver and outlive the table, so a value left by one
    // test would still stand when the next one opens its game.
    void TearDown() override {
        ludoserver::isDiceInteractable = 0;
        ludoserver::isDiceNumSix = false;
    }

    // Starts a game in which `turn` has the move, 0 for red and 3 for blue. The reference points
    // into table_ and dies with the next open().
    OnlineTable& open(int turn) {
        // The old table goes before the new one is built; the assignment below would otherwise
        // construct the second while the first still exists.
        table_.reset();
        OnlineTableOptions o;
        o.probe_url = web->probe_url();
        o.size = 2;
        o.selected = 1;
        table_ = std::make_unique<OnlineTable>(o, [](platform::Store& s) { s.set_int("earned_coins", 2500); });
        OnlineTable& t = *table_;
        t.run(0.1);
        t.seat_red_and_blue("10088-1");
        t.receive("start_new_game",
                  nlohmann::json{{"reply", {{"gift_id", "5"}, {"turn_id", std::to_string(turn)}}}}.dump());
        t.receive("TimerReset");
        t.run(1.0 / 60);
        return t;
    }
    movement& board() { return *table_->ld->m; }
    // The path index of the gift's square on a colour's path.
    int gift_index(board::Seat s) {
        const Vec3 g = gift(*table_).local_position();
        // A square has a different index on each colour's path, so the search is made per seat.
        // Indices without a position are passed over, half a unit of difference is allowed, and -1
        // means that the gift is not on this path.
        for (int i = 1; i <= 50; ++i)
            if (auto at = board().position(s, i); at && std::abs(at->x - g.x) < 0.5f && std::abs(at->y - g.y) < 0.5f)
                return i;
        return -1;
    }
    // Sets the index, the flags and the position together, as the move code reads the pawn's state
    // and the gift check its position. It does not run the gift check, so placing a pawn on the
    // gift takes nothing. `i` must be an index that has a position.
    void place(board::Seat s, int k, int i) {
        PawnMove& p = *board().pawn(s, k);
        p.i = i;
        p.out = p.released = p.on_board = true;
        p.object().set_local_position(*board().position(s, i));
    }
    std::string reply(const std::string& key, const std::string& value) {
        return nlohmann::json{{"reply", {{key, value}}}}.dump();
    }
    // The roll comes first and then the choice of pawn, the order in which the events arrive in a
    // game. Pawn "1" is the one the tests place, and colour "3" is blue counted from 0. The 4 s
    // let the pawn finish its walk.
    void blue_moves(int roll) {
        table_->receive("shuffledice", reply("diceNumber", std::to_string(roll)));
        table_->receive("moving_coin", nlohmann::json{{"reply", {{"coin_no", "1"}, {"color", "3"}}}}.dump());
        table_->run(4);
    }

    std::unique_ptr<OnlineTable> table_;
};

TEST_F(BoardGiftMoves, ABluePawnRelayedOntoTheGiftTakesItAndRedIsNotPaid) {
    OnlineTable& t = open(3);
    // Read after the game has started, so the comparison does not depend on what seating and
    // starting did to the 2500.
    const int balance = t.engine.store().get_int("earned_coins");
    const int square = gift_index(board::Seat::blue);
    // Also catches the -1 of gift_index() and keeps the start, square - 3, at 1 or more.
    ASSERT_GT(square, 3);
    place(board::Seat::blue, 1, square - 3);
    blue_moves(3);
    EXPECT_EQ(board().pawn(board::Seat::blue, 1)->i, square);
    EXPECT_FALSE(gift(t).active_self());
    EXPECT_FALSE(t.active("CollectGiftAmountPopup"));
    EXPECT_EQ(t.engine.store().get_int("earned_coins"), balance);
    EXPECT_FALSE(t.engine.store().has("ILoveSurprises"));
}

// The gift is checked where a move ends, not on the squares it crosses: from square - 2 a five
// passes over the gift and stops at square + 3.
TEST_F(BoardGiftMoves, APawnThatMovesOverTheGiftTakesNothing) {
    OnlineTable& t = open(3);
    const int square = gift_index(board::Seat::blue);
    place(board::Seat::blue, 1, square - 2);
    blue_moves(5);
    EXPECT_EQ(board().pawn(board::Seat::blue, 1)->i, square + 3);
    EXPECT_TRUE(gift(t).active_self());
}

TEST_F(BoardGiftMoves, RedsOwnRollOntoTheGiftPaysRed) {
    OnlineTable& t = open(0);
    const int balance = t.engine.store().get_int("earned_coins");
    const int square = gift_index(board::Seat::red);
    ASSERT_GT(square, 4);
    place(board::Seat::red, 2, square - 4);
    place(board::Seat::red, 1, square + 20);  // a second pawn that may move, so the roll waits for a tap
    SHUFFLEDICE& die = *t.ld->sh;
    die.Rand_rangeForSix = 1000;  // no six of the die's own
    // The forced 4 carries pawn 2 from square - 4 exactly onto the gift.
    t.engine.random().queue(1, 6, {4});
    die.dice->click();
    t.run(1);
    ASSERT_TRUE(die.roll_waiting());
    board().button(board::Seat::red, 2)->click();
    t.run(2);
    EXPECT_EQ(board().pawn(board::Seat::red, 2)->i, square);
    EXPECT_FALSE(gift(t).active_self());
    t.run(OnlineGift_Popup::kCoinAnimDelay + 2);
    EXPECT_EQ(t.engine.store().get_int("earned_coins"), balance + OnlineGiftCollection::kGiftCoins);
    EXPECT_EQ(t.engine.store().get_int("ILoveSurprises"), 1);
}

}  // namespace

// ---------------------------------------------------------------- against the real server
//
// Red and blue, each a ludo-driver program, play a two-seat game of the real
// server by themselves; the server lays the gift on red's sixth square and
// red's die is forced: a six brings a pawn out, the five after it ends on
// the gift.

namespace {

using nlohmann::json;
using phones::ask;
using phones::obj;
using testsupport::DriverProcess;

// The table type both phones ask for; the room id "10088-1" used above begins with the same
// number.
constexpr int kTwoPlayers500 = 10088;

class BoardGiftAgainstServer
    : public testsupport::WithGameServer<::testing::Test, testsupport::ServerScope::test> {
protected:
    // The gift's place has to be fixed, because the dice forced in the test reach only that
    // square.
    testsupport::GameServerOptions server_options() const override {
        return {{"--gift-id", "5", "--countdown-ms", "1000"}, std::nullopt, {}};
    }
};

TEST_F(BoardGiftAgainstServer, TheLocalPawnEndingOnTheGiftIsPaidOnceAndTheGiftGoesEverywhere) {
    std::vector<phones::Phone> at_table = phones::seat(server(), {"red", "blue"}, 2, kTwoPlayers500);
    DriverProcess& red = phones::of(at_table, "red");
    DriverProcess& blue = phones::of(at_table, "blue");
    for (phones::Phone& p : at_table) {
        EXPECT_EQ(obj(*p.d, "gift")["active"], true) << p.colour;
        EXPECT_EQ(ask(*p.d, "get earned_coins")["value"], 500) << p.colour;
    }
    // In the range 1 to 6 the next two draws are 6 and 5: the six puts a pawn on red's first
    // square, and five steps on is the sixth. Set before autoplay starts, so that no earlier roll
    // is left to chance.
    ask(red, "random 1 6 6 5");
    for (phones::Phone& p : at_table) ask(*p.d, "net autoplay on");
    // Both play in turn until red has been paid, or a generous number of rounds.
    bool paid = false;
    // The phones advance in turn by short slices, so that each can answer the other's moves. The
    // limit of 200 rounds is 50 simulated seconds on each phone.
    for (int round = 0; round < 200 && !paid; ++round) {
        for (phones::Phone& p : at_table) ask(*p.d, "run 0.25");
        // Waits for the popup to close as well as for the count, so the checks below see a
        // finished pay-out.
        paid = ask(red, "get ILoveSurprises")["value"] == 1 && !obj(red, "CollectGiftAmountPopup")["active"];
    }
    ASSERT_TRUE(paid) << "red's pawn never collected the gift";
    for (phones::Phone& p : at_table) ask(*p.d, "net autoplay off");
    // With autoplay off on both phones, this second lets what is still under way finish; a second
    // pay-out would show in the 750 below.
    for (phones::Phone& p : at_table) ask(*p.d, "run 1");
    EXPECT_EQ(ask(red, "get earned_coins")["value"], 750);
    EXPECT_EQ(ask(red, "get ILoveSurprises")["value"], 1);
    EXPECT_EQ(ask(blue, "get earned_coins")["value"], 500);
    // The driver answers null for a key that was never written, which is stricter than a count of
    // 0.
    EXPECT_EQ(ask(blue, "get ILoveSurprises")["value"], nullptr);
    for (phones::Phone& p : at_table) {
        SCOPED_TRACE(p.colour);
        EXPECT_EQ(obj(*p.d, "gift")["active"], false);
        EXPECT_EQ(obj(*p.d, "CollectGiftAmountPopup")["active"], false);
    }
}

}  // namespace
