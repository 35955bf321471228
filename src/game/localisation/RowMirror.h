#pragma once
// A row whose parts sit side by side (a label beside its switch or icon, the
// top bar's name beside the avatar and count beside the coin): in a
// right-to-left language the row reads from the right, so its direct children
// swap sides (each part's middle mirrored about the row's centre). What is
// inside each part (a switch's own on and off sides) keeps its layout; a
// translated label's own alignment is mirrored by LocalizedText, a plain
// text's (a name, a number) here.
#include <utility>
#include <vector>

#include "platform/core/engine.h"

class RowMirror : public platform::ComponentOf<RowMirror> {
public:
    LUDO_COMPONENT(RowMirror);

    bool mirrored() const { return mirrored_; }
    void describe(platform::Fields& f) const override;
    // Sides follow the stored language; the language manager calls this with
    // every label refresh, so a row already on screen turns at once.
    void follow_language();

protected:
    void on_enable() override { follow_language(); }

private:
    bool mirrored_ = false;
    std::vector<std::pair<platform::Ref<platform::GameObject>, float>> shifts_;  // what moved, and by how much
    std::vector<platform::Ref<platform::GameObject>> flipped_;  // plain texts whose alignment was mirrored
};
