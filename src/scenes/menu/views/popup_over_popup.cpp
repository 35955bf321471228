#include "scenes/menu/views/popup_over_popup.h"

namespace scenes {

using platform::GameObject;

void PopupOverPopup::on_enable() {
    hidden_.clear();
    for (auto& close : closes_below) {
        GameObject* c = close.get();
        // Only a close button on show: a popup below that is closed keeps its button as it is.
        if (!c || !c->active_in_hierarchy()) continue;
        c->set_active(false);
        hidden_.emplace_back(c);
    }
}

void PopupOverPopup::on_disable() {
    for (auto& close : hidden_)
        if (GameObject* c = close.get()) c->set_active(true);
    hidden_.clear();
}

}  // namespace scenes
