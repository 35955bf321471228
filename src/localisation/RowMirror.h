#pragma once
// A row whose parts sit side by side (a label beside its switch or icon):
// in a right-to-left language the row reads from the right, so its direct
// children swap sides (each part's middle mirrored about the row's centre). What is inside
// each part (a switch's own on and off sides) keeps its layout; the label's
// own alignment is mirrored by LocalizedText.
#include <utility>
#include <vector>

#include "platform/engine.h"

class RowMirror : public platform::ComponentOf<RowMirror> {
public:
    LUDO_COMPONENT(RowMirror);

    bool mirrored() const { return mirrored_; }
    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override { follow_language(); }
    // The language can change while the row is on screen (the settings'
    // language button): checked each frame while the row is shown.
    void update() override { follow_language(); }

private:
    void follow_language();
    bool mirrored_ = false;
    std::vector<std::pair<platform::Ref<platform::GameObject>, float>> shifts_;  // what moved, and by how much
};
