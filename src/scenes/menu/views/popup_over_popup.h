#pragma once
// A popup opened over another one (the rules, the rating, the language
// choice over the settings): while it is open the popup below keeps its
// close button out of sight, so the two close buttons never stand one above
// the other and a tap cannot reach the one below; it comes back when the
// popup above closes.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace scenes {

class PopupOverPopup : public platform::ComponentOf<PopupOverPopup> {
public:
    LUDO_COMPONENT(PopupOverPopup);
    // The close buttons of the popups this one opens over.
    std::vector<platform::Ref<platform::GameObject>> closes_below;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    std::vector<platform::Ref<platform::GameObject>> hidden_;
};

}  // namespace scenes
