#pragma once
// Where the "popup" panel draws its blue header band, for the scenes that
// put a heading on it. The band keeps its height in design units, so it
// grows with the panel's shorter side, not with its height: a fixed offset
// from the panel's top edge lands in it only for one panel size.
namespace ludo_art {

struct PopupBand {
    float top = 0;     // from the panel's top edge, downwards, in the units of the size given
    float height = 0;
    float centre_from_top() const { return top + height / 2; }
};
// The band of a popup panel drawn w × h (any units: canvas or pixels).
PopupBand popup_header_band(float w, float h);

}  // namespace ludo_art
