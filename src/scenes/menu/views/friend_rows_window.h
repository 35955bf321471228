#pragma once
// Keeps the friend rows inside the friends popup's list: four at a time, the
// rest reached with the two arrows, each shown only while there is more that
// way. It works only while the popup is open; the rows themselves are the
// social component's.
#include "platform/core/engine.h"

namespace scenes {

class FriendRowsWindow : public platform::ComponentOf<FriendRowsWindow> {
public:
    LUDO_COMPONENT(FriendRowsWindow);
    static constexpr float kTop = 70;    // the content's place with the first row at the top
    static constexpr float kStep = 250;  // one row, in the list's units
    static constexpr int kVisible = 4;
    platform::Ref<platform::GameObject> content, up, down;

    // Moves the list by whole rows: positive towards the later rows.
    void scroll(int rows);

protected:
    void update() override;
};

}  // namespace scenes
