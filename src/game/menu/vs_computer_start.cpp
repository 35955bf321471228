#include "game/menu/vs_computer_start.h"

#include <array>

void VsComputerStart::start_as(int colour) {
    // The controller numbers the entry's colours its own way; these are its picks by seat.
    static constexpr std::array<void (localmultiplayerload::*)(), 4> kPicks{
        &localmultiplayerload::aimodeselectedred, &localmultiplayerload::aimodeselectedgreen,
        &localmultiplayerload::aimodeselectedyellow, &localmultiplayerload::aimodeselectedblue};
    localmultiplayerload* l = lml.get();
    if (!l || colour < 0 || colour >= static_cast<int>(kPicks.size())) return;
    (l->*kPicks[static_cast<std::size_t>(colour)])();
    l->play_vs_computer();
}
