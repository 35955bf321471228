/*
 * Builds a small canvas with a title, board, pawn, die and button, then adds a controller that
 * links them. A tap on the button reaches the controller, which counts it, rewrites the label,
 * plays the click and starts a sequence that moves the pawn and puts it back.
 */
#include "support/demo_scene.h"

#include "platform/ui/animator.h"
#include "platform/media/audio.h"
#include "platform/ui/ui.h"

namespace testsupport {

using namespace platform;

namespace {

// Counts taps on the demo's button and bounces a pawn across the screen.
class DemoController : public ComponentOf<DemoController> {
public:
    LUDO_COMPONENT(DemoController);
    Ref<GameObject> pawn;
    Ref<Text> label;
    Ref<AudioSource> sound;
    int taps = 0;
    int hops = 0;

    // The tap count rises at once, the hop count only as the sequence runs: one tap gives taps 1
    // immediately and hops 4 after about 0.4 seconds.
    void on_tap() {
        ++taps;
        label->text = "Taps: " + std::to_string(taps);
        sound->play();
        start_sequence(hop_across());
    }

    void describe(Fields& f) const override { f("taps", taps)("hops", hops); }

private:
    Sequence hop_across() {
        for (int i = 0; i < 4; ++i) {
            // Read afresh for each hop, because the move takes a target position: from x -200 the
            // targets are -100, 0, 100 and 200.
            Vec3 p = pawn->local_position();
            engine().move_local(*pawn, {p.x + 100, p.y, 0}, 0.1);
            // As long as the move itself, so the next hop starts from where this one ended.
            co_await wait_seconds(0.1);
            ++hops;
        }
        co_await wait_seconds(0.2);
        // The pawn's starting place in build_demo_scene; the two must change together.
        pawn->set_local_position(-200, -300);
    }
};

}  // namespace

void build_demo_scene(Engine& e) {
    GameObject& canvas = e.create("Canvas");
    canvas.size = {kCanvasWidth, kCanvasHeight};
    auto& bg = canvas.add<Image>();
    bg.sprite = "bg_menu";
    bg.raycast_target = false;

    GameObject& title = e.create("title", &canvas);
    title.set_local_position(0, 800);
    title.size = {900, 160};
    auto& t = title.add<Text>(TextKind::distance_field);
    t.text = "Ludo demo";
    t.font_size = 110;
    t.bold = true;
    t.color = {1, 1, 1, 1};

    GameObject& board = e.create("board", &canvas);
    board.set_local_position(0, 0);
    board.size = {1500, 1500};
    // Shows the 1500-unit board 1020 units wide.
    board.set_local_scale(0.68f);
    board.add<Image>().sprite = "board";

    GameObject& pawn = e.create("pawn", &canvas);
    pawn.set_local_position(-200, -300);
    pawn.size = {90, 110};
    pawn.add<Image>().sprite = "pawn_red";

    GameObject& dice = e.create("dice", &canvas);
    dice.set_local_position(0, -800);
    dice.size = {180, 180};
    auto& dice_image = dice.add<Image>();
    dice_image.sprite = "dice_1";
    auto& anim = dice.add<Animator>();
    anim.states = {{"idle", 1.0, true, "", {"dice_1", "dice_2", "dice_3", "dice_4", "dice_5", "dice_6"}, 0.0f}};
    anim.default_state = "idle";

    GameObject& button = e.create("tap me", &canvas);
    button.set_local_position(0, -1050);
    button.size = {520, 150};
    button.add<Image>().sprite = "button_green";
    GameObject& label = e.create("label", &button);
    label.size = {500, 130};
    auto& label_text = label.add<Text>(TextKind::plain);
    // Same wording as on_tap writes, so the label keeps its form after the first tap.
    label_text.text = "Taps: 0";
    label_text.color = {1, 1, 1, 1};
    label_text.font_size = 64;

    auto& sound = canvas.add<AudioSource>("click");
    auto& controller = canvas.add<DemoController>();
    // on_tap and its sequence use all three links unchecked, so they are set before the button
    // gets its handler.
    controller.pawn = &pawn;
    controller.label = &label_text;
    controller.sound = &sound;
    // The capture refers to the component held by the canvas, not to a local object, so it stays
    // valid after this function returns.
    button.add<Button>().on_click.add([&controller] { controller.on_tap(); });
}

}  // namespace testsupport
