#pragma once
// How the pawns of the game board are drawn: which one goes over the others,
// figures upright on a turned board, pawns sharing a square spread out so
// every one stays in sight. Only drawing reads any of it.
#include <array>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"

class movement;
class PawnMove;

namespace scenes {

// Where a pawn's figure stands on its square: its foot a little below the square's centre.
inline const platform::Vec3 kTokenAt{0, 12, 0};
inline constexpr platform::Vec2 kTokenSize{80, 96};
// A pawn's shadow falls down and to the right, as the light comes from the top left.
inline const platform::Vec3 kShadowOffset{7, -6, 0};
inline constexpr platform::Color kShadowColour{0, 0, 0.08f, 0.3f};

// Keeps the pawn on its way (and a captured one walking back) over the
// others, keeps the figures upright on a turned board, and spreads the
// figures of pawns that share a square. Each pawn object holds the highlight,
// the shadow and the figure ("token") as its first three children.
//
// Headless engines draw nothing, so the component has no per-frame work
// there; in a window a frame costs a comparison of the pawns' places unless
// a pawn moved, the board turned or the moving pawn changed.
class PawnLayers : public platform::ComponentOf<PawnLayers> {
public:
    LUDO_COMPONENT(PawnLayers);
    platform::Ref<movement> m;
    platform::Ref<platform::GameObject> board;
    std::array<platform::Ref<platform::GameObject>, 16> pawns;
    // Pictures on the board that must read upright (the place badges).
    std::vector<platform::Ref<platform::GameObject>> upright;

    // Brings the layering up to date with the board as it stands now (the
    // window's per-frame step; tools that draw a headless board call it).
    void refresh();

protected:
    void update() override;

private:
    struct Figure {
        platform::Vec3 offset{};  // on screen, when sharing a square
        float scale = 1;
        float lift = 0;  // 0 on the board .. 1 lifted for a move
        bool operator==(const Figure& o) const {
            return offset.x == o.offset.x && offset.y == o.offset.y && scale == o.scale && lift == o.lift;
        }
    };
    void place_figure(std::size_t k, const Figure& f, float board_z);

    float board_z_ = 1e9f;
    const PawnMove* last_mover_ = nullptr;
    // A pawn moved within the grace: another pass is due when it runs out.
    bool settling_ = true;
    std::array<double, 16> last_moved_ = [] {
        std::array<double, 16> a{};
        a.fill(-1e9);
        return a;
    }();
    std::array<Figure, 16> shown_{};
    std::array<platform::Vec3, 16> last_at_{};
    std::array<float, 16> last_scale_{};
};

}  // namespace scenes
