/*
 * Each update adds the strip's x to a card's: with the strip at -600, the card at 600 is central.
 */
#include "scenes/menu/views/stake_cards.h"

#include <cmath>

namespace scenes {

void StakeCards::update() {
    platform::GameObject& strip = object();
    const float x = strip.local_position().x;
    for (const auto& card : strip.children()) {
        const bool near = std::abs(card->local_position().x + x) < kShownReach;
        if (card->active_self() != near) card->set_active(near);
    }
}

}  // namespace scenes
