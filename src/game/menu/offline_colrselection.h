#pragma once
// A one-tap seat selector for the local set-up: tapping a colour makes it a
// person and fills the colours still missing with computer players; tapping a
// person while another remains hands the colour to the computer. It drives
// the lobby controller's marks, seat keys and OK button. What is "on" is read
// from the marks on screen, the present count from the store.
#include "game/menu/localmultiplayerload.h"
#include "platform/core/engine.h"

class offline_colrselection : public platform::ComponentOf<offline_colrselection> {
public:
    LUDO_COMPONENT(offline_colrselection);

    platform::Ref<localmultiplayerload> lc;

    void redSelectedByPlayer() { tap(0); }
    void greenSelectedByPlayer() { tap(1); }
    void yellowSelectedByPlayer() { tap(2); }
    void blueSelectedByPlayer() { tap(3); }
    void enable_disable_offline_ok();

    void describe(platform::Fields& f) const override;

private:
    void tap(int colour);
    bool on(int colour) const;
    void make_human(int colour);
    void make_computer(int colour);
    void fill(int colour);
    void clear(int colour);
};
