/*
 * Shows the picker whose index equals the given seat, in the order red, green, yellow, blue, hides
 * the others and skips unset references.
 */
#include "game/profile/popupavatarselection.h"

#include <array>

void popupavatarselection::open(int seat) {
    const std::array<platform::GameObject*, 4> pickers{redavatharspopup.get(), greenavatharspopup.get(),
                                                       yellowavatharspopup.get(), blueavatharspopup.get()};
    for (int i = 0; i < 4; ++i)
        if (auto* p = pickers[static_cast<std::size_t>(i)]) p->set_active(i == seat);
}
