#pragma once
// The colours the scenes' panels and texts share, so a popup built by one
// scene file reads like one built by another.
#include "platform/ui/ui.h"

namespace scenes {

inline constexpr platform::Color kWhite{1, 1, 1, 1};
inline constexpr platform::Color kInk{0.16f, 0.18f, 0.26f, 1};              // text on light panels
inline constexpr platform::Color kDim{0.02f, 0.03f, 0.08f, 0.62f};          // the layer behind a popup
inline constexpr platform::Color kGold{1, 0.84f, 0.25f, 1};                 // coin amounts and prizes

}  // namespace scenes
