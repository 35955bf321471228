#include "scenes/minigame/minigame_scene.h"

#include <random>

#include "art/cups.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "platform/ui/animator.h"
#include "platform/media/audio.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/kit.h"
#include "game/rewards/OncoinAnim.h"
#include "game/rewards/Shuffle.h"
#include "rules/cups_ladder.h"
#include "scenes/menu/reward_effects.h"

namespace scenes {

using kit::image;


using namespace platform;
namespace loc = localisation;

namespace {

// The canned shuffle the player watches while the real cups are hidden:
// four cups trading places. Only the window needs it moving.
class CupShuffleShow : public ComponentOf<CupShuffleShow> {
public:
    LUDO_COMPONENT(CupShuffleShow);
    std::array<Ref<GameObject>, 4> cups;
    std::array<float, 4> home{-390, -130, 130, 390};

protected:
    void on_enable() override {
        for (std::size_t i = 0; i < cups.size(); ++i)
            if (GameObject* c = cups[i].get()) c->set_local_position(home[i], 0);
        if (object().engine().headless()) return;
        invoke_repeating("swap", 0.05, 0.42, [this] { swap(); });
    }
    void on_disable() override { cancel_invoke("swap"); }

private:
    void swap() {
        std::uniform_int_distribution<int> pick(0, 3);
        const int a = pick(gen_);
        int b = pick(gen_);
        if (b == a) b = (a + 1 + pick(gen_) % 3) % 4;
        GameObject* ca = cups[static_cast<std::size_t>(a)].get();
        GameObject* cb = cups[static_cast<std::size_t>(b)].get();
        if (!ca || !cb) return;
        Engine& e = object().engine();
        const Vec3 pa = ca->local_position(), pb = cb->local_position();
        e.move_local(*ca, {pb.x, 0, 0}, 0.36).ease(Tween::Ease::in_out_quad);
        e.move_local(*cb, {pa.x, 0, 0}, 0.36).ease(Tween::Ease::in_out_quad);
        std::swap(cups[static_cast<std::size_t>(a)], cups[static_cast<std::size_t>(b)]);
    }
    std::minstd_rand gen_{12345};
};

Text& text(Engine& e, GameObject& parent, const std::string& name, const std::string& value, Vec3 at, Vec2 size,
           float font_size, Color color = kWhite, bool bold = true) {
    GameObject& o = e.create(name, &parent);
    o.set_local_position(at);
    o.size = size;
    auto& t = o.add<Text>(TextKind::plain);
    t.text = value;
    t.font_size = font_size;
    t.color = color;
    t.bold = bold;
    return t;
}

GameObject& button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                   Vec2 size, std::function<void()> on_click, const std::string& caption = "", float font = 56) {
    GameObject& o = image(e, parent, name, sprite, at, size);
    o.get<Image>()->raycast_target = true;
    o.add<Button>().on_click.add(std::move(on_click));
    if (!caption.empty()) text(e, o, name + " text", caption, {0, 4, 0}, {size.x * 0.9f, size.y * 0.8f}, font);
    return o;
}

// A text that follows the language. The English stands until a refresh finds
// the language holder, so a scene opened without one still reads.
LocalizedText& label(Engine& e, GameObject& parent, const std::string& name, const char* key, const std::string& english,
                     Vec3 at, Vec2 size, float font_size, Color color = kWhite, bool bold = true) {
    LocalizedText& l = loc::make_localized_label(e, parent, name, key, at, {size, font_size, color, bold});
    l.object().get<Text>()->text = english;
    l.refresh();
    return l;
}

GameObject& labelled_button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                            Vec2 size, std::function<void()> on_click, const char* key, const std::string& english,
                            float font) {
    GameObject& o = button(e, parent, name, sprite, at, size, std::move(on_click));
    label(e, o, name + " text", key, english, {0, 4, 0}, {size.x * 0.9f, size.y * 0.8f}, font);
    return o;
}

GameObject& blocker(Engine& e, GameObject& parent, const std::string& name) {
    GameObject& b = image(e, parent, name, "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kDim);
    b.get<Image>()->raycast_target = true;
    return b;
}

}  // namespace

void build_minigame_scene(Engine& e) {
    GameObject& canvas = e.create("Canvas");
    canvas.size = {kCanvasWidth, kCanvasHeight};
    auto& bg = canvas.add<Image>();
    bg.sprite = ludo_art::kCupsBackground;
    bg.raycast_target = false;

    GameObject& game = e.create("Shuffle", &canvas);
    auto& s = game.add<Shuffle>();

    // ---- header: back, title, balance, help
    button(e, canvas, "Back", "icon_back", {-450, 1090, 0}, {110, 110}, [&s] { s.Back(); });
    button(e, canvas, "openhelp", "button_round", {450, 1090, 0}, {110, 110}, [&s] { s.openhelp(); }, "?", 64);
    image(e, canvas, "coins pill", "white", {10, 1090, 0}, {300, 92}, {0, 0, 0, 0.28f});
    image(e, canvas, "coin icon", "coin", {-100, 1090, 0}, {80, 80});
    {
        Text& coins = text(e, canvas, "COINS", "0", {50, 1090, 0}, {200, 80}, 50, kGold);
        coins.align = Align::left;
        s.COINS = &coins;
    }
    image(e, canvas, "title ball", "ball", {-300, 940, 0}, {90, 90});
    // Narrow enough to clear the ball beside it in the longer languages.
    label(e, canvas, "title", loc::kMinigameTitle, "Lucky Cups", {0, 940, 0}, {480, 120}, 84);

    // ---- prize ladder
    GameObject& ladder = e.create("ladder", &canvas);
    ladder.set_local_position(0, 730);
    ladder.size = {kCanvasWidth, 220};
    image(e, ladder, "ladder band", "white", {0, 0, 0}, {kCanvasWidth + 40, 230}, {0.05f, 0.02f, 0.16f, 0.45f});
    GameObject& strip = e.create("collectiontimeline", &ladder);
    strip.size = {5400, 200};
    strip.set_local_position(400, 0);
    s.collectiontimeline = &strip;
    GameObject& glow = image(e, strip, "bg_WonText", ludo_art::kRungGlow, {0, 0, 0}, {480, 200});
    s.bg_WonText = &glow;
    const auto& steps = profile::ladder();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const float x = steps[i].strip_x ? -*steps[i].strip_x : -670.f;
        GameObject& rung = image(e, strip, steps[i].rung, ludo_art::kPrizeRung, {x, 0, 0}, {360, 140});
        Text& label = text(e, rung, std::string(steps[i].rung) + " label", std::to_string(steps[i].coins),
                           {0, 4, 0}, {320, 110}, 64, kInk);
        (void)label;
        // The label is the rung's first child.
        rung.find_child(std::string(steps[i].rung) + " label")->set_as_first_sibling();
        image(e, rung, std::string(steps[i].rung) + " coin", "coin", {-135, 0, 0}, {60, 60});
        s.rungs[i] = &rung;
    }
    glow.set_world_position(s.rungs[0]->world_position());

    // ---- chances and reward
    label(e, canvas, "chances label", loc::kMinigameChances, "Chances", {-150, 540, 0}, {300, 70}, 46);
    const std::array<const char*, 3> lives{"life1", "life2", "life3"};
    for (std::size_t i = 0; i < lives.size(); ++i) {
        GameObject& life = image(e, canvas, lives[i], "heart", {60.f + 110.f * static_cast<float>(i), 540, 0}, {96, 96});
        auto& anim = life.add<Animator>();
        anim.states = {{"full", 1, true, "", {"heart"}, 0}, {"lost", 0.5, false, "", {ludo_art::kLostHeart}, 0}};
        anim.transitions = {{"", "decreaselife", "", true, "lost"}};
        anim.default_state = "full";
        (i == 0 ? s.life1 : i == 1 ? s.life2 : s.life3) = &life;
    }
    s.totRewarTxt = &text(e, canvas, "totRewarTxt", "Your reward : 0 ", {0, 440, 0}, {900, 80}, 54, kGold);
    s.initialinstruction = &text(e, canvas, "initialinstruction", "Select a color", {0, 330, 0}, {960, 130}, 52);
    s.selectBoxInstruction = &text(e, canvas, "selectBoxInstruction", "", {0, 330, 0}, {960, 130}, 52);
    s.selectBoxInstruction->object().set_active(false);

    // ---- the four cup-and-die objects
    GameObject& table = e.create("cups table", &canvas);
    table.set_local_position(0, -260);
    image(e, table, "table cloth", ludo_art::kCupsTable, {0, -20, 0}, {1060, 620});
    for (const auto& c : profile::cup_colours()) {
        const std::size_t i = static_cast<std::size_t>(c.number - 1);
        const std::string n = c.name;
        GameObject& holder = e.create(n + "object", &table);
        holder.set_local_position(-390.f + 260.f * static_cast<float>(i), 0);
        holder.size = {240, 560};
        GameObject& pick = image(e, holder, n + "selection", "white", {0, 60, 0}, {240, 560}, {1, 1, 1, 0});
        pick.get<Image>()->raycast_target = true;
        auto& b = pick.add<Button>();
        b.on_click.add([&s, number = c.number] {
            switch (number) {
                case 1: s.red(); break;
                case 2: s.green(); break;
                case 3: s.yellow(); break;
                default: s.blue(); break;
            }
        });
        image(e, holder, n + "dice", "dice_" + n, {0, 50, 0}, {150, 150});
        GameObject& cup = image(e, holder, n + "cover", "cup", {0, Shuffle::kRevealed, 0}, {230, 253});
        GameObject& mark = image(e, holder, n + "RightOrWrong", "check", {0, -150, 0}, {110, 110});
        mark.set_active(false);
        s.selections[i] = &b;
        s.covers[i] = &cup;
        s.marks[i] = mark.get<Image>();
        s.objects[i] = &holder;
    }
    {
        GameObject& show = e.create("shuffleanimation", &table);
        auto& canned = show.add<CupShuffleShow>();
        for (std::size_t i = 0; i < 4; ++i)
            canned.cups[i] = &image(e, show, "shuffle cup " + std::to_string(i + 1), "cup", {canned.home[i], 0, 0},
                                    {230, 253});
        show.set_active(false);
        s.shuffleanimation = &show;
        s.shufflesound = &show.add<AudioSource>("shuffle");
    }
    {
        GameObject& footer = e.create("footer", &canvas);
        footer.set_local_position(0, -1010);
        for (int i = 0; i < 5; ++i)
            image(e, footer, "footer coin " + std::to_string(i + 1), "coin",
                  {-400.f + 22.f * static_cast<float>(i), 10.f * static_cast<float>(i % 2), 0}, {90, 90});
        label(e, footer, "footer text", loc::kMinigameWinUpTo, "Win up to 30000 coins!", {90, 0, 0}, {640, 90}, 56, kGold);
    }
    GameObject& play = labelled_button(e, canvas, "initialplaybutton", "button_green", {0, -720, 0}, {560, 170},
                                       [&s] { s.play(); }, loc::kCommonPlay, "PLAY", 72);
    play.set_active(false);
    s.initialplaybutton = &play;

    // ---- result
    GameObject& result_block = blocker(e, canvas, "winloseBlocker");
    // Light enough that the revealed dice stay readable under the result.
    result_block.get<Image>()->color = {0.02f, 0.03f, 0.08f, 0.3f};
    result_block.set_active(false);
    s.winloseBlocker = &result_block;
    s.winloseText = &text(e, canvas, "winloseText", "", {0, 330, 0}, {1040, 110}, 58, kGold);
    s.winloseText->object().set_active(false);
    GameObject& again = button(e, canvas, "Play_Try_Btn", "button_blue", {0, -720, 0}, {560, 170},
                               [&s] { s.Play_tryBtnClk(); }, "Play Again", 64);
    again.set_active(false);
    s.Play_Try_Btn = &again;

    GameObject& offer = e.create("collectbonuspopup", &canvas);
    offer.size = {kCanvasWidth, kCanvasHeight};
    blocker(e, offer, "collect blocker");
    image(e, offer, "collect panel", "popup", {0, -60, 0}, {940, 760});
    label(e, offer, "collect heading", loc::kMinigameYourPrize, "Your Prize", {0, 244, 0}, {700, 90}, 62, kInk);
    image(e, offer, "collect chest", "coin", {0, 120, 0}, {140, 140});
    s.Prizeinfo = &text(e, offer, "Prizeinfo", "", {0, -60, 0}, {800, 200}, 48, kInk);
    GameObject& take = labelled_button(e, offer, "collect", "button_green", {-200, -270, 0}, {360, 140},
                                       [&s] { s.collectfn(); }, loc::kCommonCollect, "Collect", 56);
    GameObject& more = labelled_button(e, offer, "continuebutton", "button_blue", {200, -270, 0}, {360, 140},
                                       [&s] { s.continuefn(); }, loc::kCommonContinue, "Continue", 56);
    s.collect = &take;
    s.continuebutton = &more;
    offer.set_active(false);
    s.collectbonuspopup = &offer;

    GameObject& coins_anim = reward_burst(e, canvas, "coinAnimObj", "coin", 0.9, 260, 130);
    coins_anim.add<OncoinAnim>();
    s.coinAnimObj = &coins_anim;

    // ---- exit and help
    GameObject& exit = e.create("exitpopup", &canvas);
    exit.size = {kCanvasWidth, kCanvasHeight};
    blocker(e, exit, "exit blocker");
    image(e, exit, "exit panel", "popup", {0, 0, 0}, {900, 620});
    label(e, exit, "exit heading", loc::kMinigameLeaveTitle, "Leave?", {0, 214, 0}, {700, 90}, 62, kInk);
    label(e, exit, "exit text", loc::kMinigameExitQuestion, "Leave the game? The prize you reached will be lost.",
          {0, 40, 0}, {760, 220}, 50, kInk);
    labelled_button(e, exit, "yesExit", "button_red", {-190, -170, 0}, {320, 130}, [&s] { s.yesExit(); },
                    loc::kCommonYes, "Yes", 56);
    labelled_button(e, exit, "noExit", "button_green", {190, -170, 0}, {320, 130}, [&s] { s.noExit(); },
                    loc::kCommonNo, "No", 56);
    exit.set_active(false);
    s.exitpopup = &exit;

    GameObject& help = e.create("helppopup", &canvas);
    help.size = {kCanvasWidth, kCanvasHeight};
    blocker(e, help, "help blocker");
    image(e, help, "help panel", "popup", {0, 0, 0}, {940, 1200});
    label(e, help, "help title", loc::kMinigameHelpTitle, "How to play", {0, 460, 0}, {760, 110}, 68, kInk);
    GameObject& help_steps = e.create("help text", &help);
    help_steps.set_local_position(0, 20);
    help_steps.size = {800, 760};
    const char* step_keys[] = {loc::kMinigameHelp1, loc::kMinigameHelp2, loc::kMinigameHelp3};
    const char* step_english[] = {"Choose a colour and press Play.",
                                  "Watch the cups shuffle, then tap the cup that hides the dice of your colour.",
                                  "Every right guess raises your prize, up to 30000 coins. You have three chances."};
    for (int i = 0; i < 3; ++i)
        label(e, help_steps, "help step " + std::to_string(i + 1), step_keys[i], step_english[i],
              {0, 230.f - 260.f * static_cast<float>(i), 0}, {800, 250}, 46, kInk, false);
    button(e, help, "CloseHelp", "icon_close", {400, 540, 0}, {100, 100}, [&s] { s.CloseHelp(); });
    help.set_active(false);
    s.helppopup = &help;
}

}  // namespace scenes
