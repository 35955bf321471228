#pragma once
// Opens one seat's avatar picker and closes the other three.
#include "platform/core/engine.h"

class popupavatarselection : public platform::ComponentOf<popupavatarselection> {
public:
    LUDO_COMPONENT(popupavatarselection);

    platform::Ref<platform::GameObject> redavatharspopup, greenavatharspopup, yellowavatharspopup, blueavatharspopup;

    void redavatarclick() { open(0); }
    void greenavatarclick() { open(1); }
    void yellowavatarclick() { open(2); }
    void blueavatarclick() { open(3); }

private:
    void open(int seat);
};
