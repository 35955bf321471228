#pragma once
// Keeps the localisation holder alive across scene loads. The first one
// stays for the whole run; a later scene's copy hands its scene wiring to the
// kept manager and then removes its own object.
#include "platform/core/engine.h"

class dontDestroylocalization : public platform::ComponentOf<dontDestroylocalization> {
public:
    LUDO_COMPONENT(dontDestroylocalization);

    static inline platform::Ref<dontDestroylocalization> instance;

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
};
