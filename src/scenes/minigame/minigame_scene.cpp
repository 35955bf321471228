/*
 * Builds the cups minigame's scene around a single Shuffle component, which is created first and
 * holds the game's state and handlers. Each part is created, stored in one of the component's
 * fields and, where it is a button, bound to one of its methods. Nothing here runs the game: the
 * builder leaves every part in its starting state, with the result, offer, exit and help parts
 * hidden. Things that exist once per cup sit in arrays indexed by cup number minus one, so colour,
 * cover and mark always line up.
 */
#include "scenes/minigame/minigame_scene.h"

#include <array>
#include <utility>
#include <vector>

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
#include "scenes/minigame/views/cup_shuffle_show.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

// The scene's texts: bold plain text, white unless it says otherwise.
kit::TextStyle plain(float font_size, Color color = kWhite, Align align = Align::center) {
    return {font_size, color, true, align, TextKind::plain};
}

// A text that follows the language. The English stands until a refresh finds
// the language holder, so a scene opened without one still reads.
LocalizedText& label(Engine& e, GameObject& parent, const std::string& name, const char* key, const std::string& english,
                     Vec3 at, Vec2 size, float font_size, Color color = kWhite, bool bold = true) {
    LocalizedText& l = kit::label(e, parent, name, key, at, {size, font_size, color, bold});
    // The English has to go in before the refresh. In the other order it would overwrite the
    // translation that the refresh has just found.
    l.object().get<Text>()->text = english;
    l.refresh();
    return l;
}

// A running message of the cups game: a label whose key the game sets as
// it goes (none yet: it says nothing), with its English until the language
// holder is found.
Text* message(Engine& e, GameObject& parent, const std::string& name, const char* key, const std::string& english,
              Vec3 at, Vec2 size, float font_size, Color color = kWhite,
              std::vector<std::pair<std::string, std::string>> values = {}) {
    LocalizedText& l = label(e, parent, name, key, english, at, size, font_size, color);
    // The label was already refreshed once, before it had any values. They are named pairs, such
    // as "coins" with "0", and the second refresh is what brings them into the text.
    l.values = std::move(values);
    l.refresh();
    return l.object().get<Text>();
}

// A popup's heading on its panel's band, like every popup's.
void band_heading(Engine& e, GameObject& popup, const std::string& name, const char* key, const std::string& english,
                  const GameObject& panel) {
    // The kit works from the panel, so the panel must be created before its heading. The English
    // is again written ahead of the refresh.
    LocalizedText& l = kit::band_heading(e, popup, name, key, panel, 62);
    l.object().get<Text>()->text = english;
    l.refresh();
}

// A button with a caption that stays as written ("?", "Play Again").
Button& captioned_button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                         Vec2 size, const std::string& caption, float font) {
    // Returns the button and not its text, so that a caller can attach the click handler in the
    // same statement. The caption is plain text outside the localisation system, which is why it
    // takes no key.
    Button& b = kit::button(e, parent, name, sprite, at, size);
    kit::text(e, b.object(), name + " text", caption, {0, 4, 0}, {size.x * 0.9f, size.y * 0.8f}, plain(font));
    return b;
}

// A button with its caption in the player's language.
Button& labelled_button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                        Vec2 size, const char* key, const std::string& english, float font) {
    Button& b = kit::button(e, parent, name, sprite, at, size);
    // The caption is a child of the button and gets 90% of its width and 80% of its height: a 560
    // by 170 button leaves 504 by 136 for the words, 4 above the middle.
    label(e, b.object(), name + " text", key, english, {0, 4, 0}, {size.x * 0.9f, size.y * 0.8f}, font);
    return b;
}

// Light enough that the revealed dice stay readable under the result.
constexpr Color kResultDim{0.02f, 0.03f, 0.08f, 0.3f};

// A die stands low in its cup: the cup narrows towards its top, and a
// lowered cup has to hide the die whole, from the rim to the die's top.
constexpr float kDieSize = 136;
// Height of the die's foot above the middle of its holder. The die's centre is half its size
// higher, at 60 + 68 = 128, so it covers 60 to 196. The lane behind it is centred on the same 60.
constexpr float kDieBase = 60;

// The lanes' tints, by cup number - 1.
constexpr std::array<Color, 4> kLaneTints{{{1, 0.55f, 0.55f, 1}, {0.6f, 1, 0.65f, 1}, {1, 0.92f, 0.5f, 1},
                                           {0.6f, 0.8f, 1, 1}}};

// The four colours' handlers, by cup number - 1.
constexpr std::array<void (Shuffle::*)(), 4> kPickColour{&Shuffle::red, &Shuffle::green, &Shuffle::yellow,
                                                          &Shuffle::blue};

}  // namespace

void build_minigame_scene(Engine& e) {
    GameObject& canvas = e.create("Canvas");
    canvas.size = {kCanvasWidth, kCanvasHeight};
    auto& bg = canvas.add<Image>();
    bg.sprite = ludo_art::kCupsBackground;
    bg.raycast_target = false;

    GameObject& game = e.create("Shuffle", &canvas);
    // Created before everything that refers to it. The click handlers below capture it by
    // reference, so it has to live as long as the buttons do, and its pointers are filled in step
    // by step as the scene grows.
    auto& s = game.add<Shuffle>();

    // ---- header: back, title, balance, help
    kit::button(e, canvas, "Back", "icon_back", {-450, 1090, 0}, {110, 110}).on_click.add([&s] { s.Back(); });
    captioned_button(e, canvas, "openhelp", "button_round", {450, 1090, 0}, {110, 110}, "?", 64)
        .on_click.add([&s] { s.openhelp(); });
    kit::image(e, canvas, "coins pill", "white", {10, 1090, 0}, {300, 92}, {0, 0, 0, 0.28f});
    kit::image(e, canvas, "coin icon", "coin", {-100, 1090, 0}, {80, 80});
    // Left-aligned in a box that starts at 50 - 100 = -50, just past the coin's right edge at -60,
    // so a longer balance grows away from the icon. The "0" is a placeholder until the game writes
    // the balance.
    s.COINS = &kit::text(e, canvas, "COINS", "0", {50, 1090, 0}, {200, 80}, plain(50, kGold, Align::left));
    kit::image(e, canvas, "title ball", "ball", {-300, 940, 0}, {90, 90});
    // Narrow enough to clear the ball beside it in the longer languages.
    label(e, canvas, "title", loc::kMinigameTitle, "Lucky Cups", {0, 940, 0}, {480, 120}, 84);

    // ---- prize ladder
    GameObject& ladder = e.create("ladder", &canvas);
    ladder.set_local_position(0, 730);
    ladder.size = {kCanvasWidth, 220};
    kit::image(e, ladder, "ladder band", "white", {0, 0, 0}, {kCanvasWidth + 40, 230}, {0.05f, 0.02f, 0.16f, 0.45f});
    GameObject& strip = e.create("collectiontimeline", &ladder);
    // Much wider than the canvas, because the strip is meant to slide under the ladder's fixed
    // band. The component gets the strip and not the ladder, so the band stays where it is when
    // the strip moves.
    strip.size = {5400, 200};
    strip.set_local_position(400, 0);
    s.collectiontimeline = &strip;
    // Created before the rungs at a provisional position, since it is placed on the first rung
    // only once that rung exists.
    GameObject& glow = kit::image(e, strip, "bg_WonText", ludo_art::kRungGlow, {0, 0, 0}, {480, 200});
    s.bg_WonText = &glow;
    const auto& steps = profile::ladder();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A rung sits at the negative of its strip_x, so moving the strip to that value brings the
        // rung to the centre: for 400 the rung is at -400, and 400 - 400 = 0. A step without
        // strip_x goes to -670, which is 270 left of centre while the strip is at its starting
        // 400.
        const float x = steps[i].strip_x ? -*steps[i].strip_x : -670.f;
        GameObject& rung = kit::image(e, strip, steps[i].rung, ludo_art::kPrizeRung, {x, 0, 0}, {360, 140});
        // The label is the rung's first child.
        kit::text(e, rung, std::string(steps[i].rung) + " label", std::to_string(steps[i].coins), {0, 4, 0},
                  {320, 110}, plain(64, kInk));
        // Must stay after the label, which has to remain the rung's first child.
        kit::image(e, rung, std::string(steps[i].rung) + " coin", "coin", {-135, 0, 0}, {60, 60});
        // Rungs keep the order of the ladder's steps, so a step's index also finds its rung. The
        // component's array needs room for as many entries as the ladder has steps.
        s.rungs[i] = &rung;
    }
    // Uses world positions, so the offsets of ladder and strip need not be added up by hand. It
    // runs after the loop, because the first rung does not exist before it, and the ladder must
    // have at least one step.
    glow.set_world_position(s.rungs[0]->world_position());

    // ---- chances and reward
    label(e, canvas, "chances label", loc::kMinigameChances, "Chances", {-150, 540, 0}, {300, 70}, 46);
    const std::array<const char*, 3> lives{"life1", "life2", "life3"};
    for (std::size_t i = 0; i < lives.size(); ++i) {
        GameObject& life =
            kit::image(e, canvas, lives[i], "heart", {60.f + 110.f * static_cast<float>(i), 540, 0}, {96, 96});
        auto& anim = life.add<Animator>();
        // A heart begins in the state "full". The single transition ties the name "decreaselife"
        // to the state "lost", and there is none that leads back to "full".
        anim.states = {{"full", 1, true, "", {"heart"}, 0}, {"lost", 0.5, false, "", {ludo_art::kLostHeart}, 0}};
        anim.transitions = {{"", "decreaselife", "", true, "lost"}};
        anim.default_state = "full";
        (i == 0 ? s.life1 : i == 1 ? s.life2 : s.life3) = &life;
    }
    s.totRewarTxt = message(e, canvas, "totRewarTxt", loc::kMinigameReward, "Your reward : 0 ", {0, 440, 0},
                            {900, 80}, 54, kGold, {{"coins", "0"}});
    s.initialinstruction = message(e, canvas, "initialinstruction", loc::kMinigameSelectColour, "Select a color",
                                   {0, 330, 0}, {960, 130}, 52);
    // Shares its place and size with the first instruction, and the result text later uses the
    // same spot. It starts hidden so that the two instructions do not overlap.
    s.selectBoxInstruction = message(e, canvas, "selectBoxInstruction", "", "", {0, 330, 0}, {960, 130}, 52);
    s.selectBoxInstruction->object().set_active(false);

    // ---- the four cup-and-die objects
    GameObject& table = e.create("cups table", &canvas);
    table.set_local_position(0, -260);
    kit::image(e, table, "table cloth", ludo_art::kCupsTable, {0, -20, 0}, {1060, 620});
    for (const auto& c : profile::cup_colours()) {
        // Cup numbers count from 1 and the arrays from 0. The number must lie between 1 and 4,
        // because it indexes the tints, the handlers and the component's arrays without a check.
        const std::size_t i = static_cast<std::size_t>(c.number - 1);
        const std::string n = c.name;
        GameObject& holder = e.create(n + "object", &table);
        // Spreads the holders evenly, 260 apart, around the table's middle: cup 1 stands at -390,
        // cup 2 at -130 and cup 4 at 390. With a width of 240 this leaves 20 between neighbours.
        holder.set_local_position(-390.f + 260.f * static_cast<float>(i), 0);
        holder.size = {240, 560};
        // The colour's button is its lane on the felt: the chosen colour's
        // lane shows the button taking no taps.
        GameObject& pick =
            kit::image(e, holder, n + "selection", ludo_art::kCupLane, {0, kDieBase, 0}, {240, 460}, kLaneTints[i], true);
        auto& b = pick.add<Button>();
        // The handler is copied into the closure as a member pointer, so it does not depend on the
        // loop variable. Cup 3 has index 2 and therefore calls yellow on the component.
        b.on_click.add([&s, pick_colour = kPickColour[i]] { (s.*pick_colour)(); });
        kit::image(e, holder, n + "dice", "dice_" + n, {0, kDieBase + kDieSize / 2, 0}, {kDieSize, kDieSize});
        // Starts at the raised height taken from Shuffle, so the dice are visible when the scene
        // opens. Sharing the constant keeps this starting place in step with the game's own idea
        // of a revealed cup.
        GameObject& cup = kit::image(e, holder, n + "cover", "cup", {0, Shuffle::kRevealed, 0}, {230, 253});
        GameObject& mark = kit::image(e, holder, n + "RightOrWrong", "check", {0, -70, 0}, {110, 110});
        mark.set_active(false);
        // The button is stored rather than its object, since the chosen colour is shown by that
        // button's state. All four arrays use the same index, so one cup number reaches every part
        // of a cup.
        s.selections[i] = &b;
        s.covers[i] = &cup;
        s.marks[i] = mark.get<Image>();
        s.objects[i] = &holder;
    }
    {
        GameObject& show = e.create("shuffleanimation", &table);
        // The shuffle is shown with four cups of its own, separate from the covers above. Their
        // starting places come from the component's home array, so a change there moves them
        // without touching this builder.
        auto& canned = show.add<CupShuffleShow>();
        for (std::size_t i = 0; i < 4; ++i)
            canned.cups[i] = &kit::image(e, show, "shuffle cup " + std::to_string(i + 1), "cup",
                                         {canned.home[i], 0, 0}, {230, 253});
        show.set_active(false);
        s.shuffleanimation = &show;
        // The sound lives on the same object as the shuffle show, so switching that object off
        // affects both.
        s.shufflesound = &show.add<AudioSource>("shuffle");
    }
    {
        GameObject& footer = e.create("footer", &canvas);
        footer.set_local_position(0, -1010);
        // Fans five overlapping coins 22 apart, each odd one raised by 10. The last is centred on
        // -312 and ends at -267, clear of the text box, which begins at 90 - 320 = -230.
        for (int i = 0; i < 5; ++i)
            kit::image(e, footer, "footer coin " + std::to_string(i + 1), "coin",
                  {-400.f + 22.f * static_cast<float>(i), 10.f * static_cast<float>(i % 2), 0}, {90, 90});
        label(e, footer, "footer text", loc::kMinigameWinUpTo, "Win up to 30000 coins!", {90, 0, 0}, {640, 90}, 56, kGold);
    }
    Button& play = labelled_button(e, canvas, "initialplaybutton", "button_green", {0, -720, 0}, {560, 170},
                                   loc::kCommonPlay, "PLAY", 72);
    play.on_click.add([&s] { s.play(); });
    // Hidden from the start. The component stores the button's object and not the Button, because
    // showing and hiding work on the object.
    play.object().set_active(false);
    s.initialplaybutton = &play.object();

    // ---- result
    GameObject& result_block = kit::image(e, canvas, "winloseBlocker", "white", {0, 0, 0},
                                          {kCanvasWidth, kCanvasHeight}, kResultDim, true);
    result_block.set_active(false);
    s.winloseBlocker = &result_block;
    s.winloseText = message(e, canvas, "winloseText", "", "", {0, 330, 0}, {1040, 110}, 58, kGold);
    s.winloseText->object().set_active(false);
    // Takes the same place and size as the first play button, so the two must not be shown
    // together. Both start hidden.
    Button& again = labelled_button(e, canvas, "Play_Try_Btn", "button_blue", {0, -720, 0}, {560, 170},
                                    loc::kMinigamePlayAgain, "Play Again", 64);
    again.on_click.add([&s] { s.Play_tryBtnClk(); });
    again.object().set_active(false);
    s.Play_Try_Btn = &again.object();

    GameObject& offer = e.create("collectbonuspopup", &canvas);
    offer.size = {kCanvasWidth, kCanvasHeight};
    kit::image(e, offer, "collect blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kDim, true);
    GameObject& offer_panel = kit::image(e, offer, "collect panel", "popup", {0, -60, 0}, {940, 760});
    band_heading(e, offer, "collect heading", loc::kMinigameYourPrize, "Your Prize", offer_panel);
    kit::image(e, offer, "collect chest", "coin", {0, 120, 0}, {140, 140});
    s.Prizeinfo = message(e, offer, "Prizeinfo", "", "", {0, -60, 0}, {800, 200}, 48, kInk);
    Button& take = labelled_button(e, offer, "collect", "button_green", {-200, -270, 0}, {360, 140},
                                   loc::kCommonCollect, "Collect", 56);
    take.on_click.add([&s] { s.collectfn(); });
    Button& more = labelled_button(e, offer, "continuebutton", "button_blue", {200, -270, 0}, {360, 140},
                                   loc::kCommonContinue, "Continue", 56);
    more.on_click.add([&s] { s.continuefn(); });
    // These pointers let the game show or hide each choice of the offer separately, while
    // collectbonuspopup covers the whole popup.
    s.collect = &take.object();
    s.continuebutton = &more.object();
    offer.set_active(false);
    s.collectbonuspopup = &offer;

    GameObject& coins_anim = reward_burst(e, canvas, "coinAnimObj", "coin", 0.9, 260, 130);
    coins_anim.add<OncoinAnim>();
    s.coinAnimObj = &coins_anim;

    // ---- exit and help
    GameObject& exit = e.create("exitpopup", &canvas);
    exit.size = {kCanvasWidth, kCanvasHeight};
    kit::image(e, exit, "exit blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kDim, true);
    GameObject& exit_panel = kit::image(e, exit, "exit panel", "popup", {0, 0, 0}, {900, 620});
    band_heading(e, exit, "exit heading", loc::kMinigameLeaveTitle, "Leave?", exit_panel);
    label(e, exit, "exit text", loc::kMinigameExitQuestion, "Leave the game? The prize you reached will be lost.",
          {0, 40, 0}, {760, 220}, 50, kInk);
    labelled_button(e, exit, "yesExit", "button_red", {-190, -170, 0}, {320, 130}, loc::kCommonYes, "Yes", 56)
        .on_click.add([&s] { s.yesExit(); });
    labelled_button(e, exit, "noExit", "button_green", {190, -170, 0}, {320, 130}, loc::kCommonNo, "No", 56)
        .on_click.add([&s] { s.noExit(); });
    // Nothing in this builder opens the popup again: its pointer goes to the component, which
    // decides when to show it. The help popup below is handled the same way.
    exit.set_active(false);
    s.exitpopup = &exit;

    GameObject& help = e.create("helppopup", &canvas);
    help.size = {kCanvasWidth, kCanvasHeight};
    kit::image(e, help, "help blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kDim, true);
    GameObject& help_panel = kit::image(e, help, "help panel", "popup", {0, 0, 0}, {940, 1200});
    band_heading(e, help, "help title", loc::kMinigameHelpTitle, "How to Play", help_panel);
    GameObject& help_steps = e.create("help text", &help);
    help_steps.set_local_position(0, 20);
    help_steps.size = {800, 760};
    // Paired by index with the English texts below. A further step needs an entry in both arrays
    // and a higher count in the loop.
    const char* step_keys[] = {loc::kMinigameHelp1, loc::kMinigameHelp2, loc::kMinigameHelp3};
    const char* step_english[] = {"Choose a colour and press Play.",
                                  "Watch the cups shuffle, then tap the cup that hides the dice of your colour.",
                                  "Every right guess raises your prize, up to 30000 coins. You have three chances."};
    // The steps are centred on 230, -30 and -290. Each box is 250 high at a spacing of 260, so
    // even a translation that fills its box stays 10 away from the next.
    for (int i = 0; i < 3; ++i)
        label(e, help_steps, "help step " + std::to_string(i + 1), step_keys[i], step_english[i],
              {0, 230.f - 260.f * static_cast<float>(i), 0}, {800, 250}, 46, kInk, false);
    // The position is derived from the panel, so the cross follows if the panel is resized, and
    // the panel has to be created first.
    kit::button(e, help, "CloseHelp", "icon_close", kit::close_corner(help_panel), {100, 100}).on_click.add([&s] {
        s.CloseHelp();
    });
    help.set_active(false);
    s.helppopup = &help;
}

}  // namespace scenes
