#pragma once
// What the ad networks put on the window: the full-window card of a shown
// ad, and the standard 320 x 50 banner in the band the window keeps for it
// below the canvas (canvas_view.h), so it never covers the game. Both are
// drawn over the window, outside the canvas's clip (DrawList::append_over_window).
// A press anywhere while a card is up closes it (a video closed early is
// skipped); the card also closes by itself after a few seconds.
#include <vector>

#include "platform/sdl/canvas_view.h"
#include "platform/sdl/renderer.h"
#include "platform/standins/ads.h"

union SDL_Event;

namespace platform::sdl {

// Drawn from the ad networks' screen now, or from one taken before.
std::vector<DrawItem> ad_overlay(const CanvasView& view);
std::vector<DrawItem> ad_overlay(const CanvasView& view, const AdScreen& screen);
// Whether two screens draw the same overlay (in the same view).
bool same_ad_look(const AdScreen& a, const AdScreen& b);
// The banner's frame (origin at its centre, canvas units at the whole
// window's scale) in the window's pixels.
Affine banner_to_pixels(const CanvasView& view);

// True when the event was a press on an ad card (it closes the card) and
// must not reach the game.
bool ad_takes_event(const SDL_Event& event);

}  // namespace platform::sdl
