#pragma once
// The component of each language button: by the button's object name it
// connects the press to the language load (languages read from a file) or
// to the pick of a language shown through pre-made labels.
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class LocalizationManager;

class AddButtonFnOnEnabled : public platform::ComponentOf<AddButtonFnOnEnabled> {
public:
    LUDO_COMPONENT(AddButtonFnOnEnabled);

    platform::Ref<LocalizationManager> lcmanager;

    // Whether this button's press handler is connected.
    bool connected() const { return connected_; }
    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;

private:
    void press();
    // Connected once: a popup that is opened many times must still run one
    // handler per press.
    bool connected_ = false;
};
