#pragma once
// The refresh of a lobby popup each time it opens, chosen by the popup's
// object name, and the dimming of the lobby behind it. For now it knows the
// language popup; the other popups' refreshes join it with their screens.
#include "platform/engine.h"
#include "platform/ui.h"

class onelabledscript : public platform::ComponentOf<onelabledscript> {
public:
    LUDO_COMPONENT(onelabledscript);

    static constexpr const char* kLanguagesLobby = "languages lobby";

    platform::Ref<platform::Image> faded_bg;             // the lobby's dimming layer
    platform::Ref<platform::GameObject> dailybonuspopup;

    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;
    void on_disable() override;
};
