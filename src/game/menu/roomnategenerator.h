#pragma once
// The menu side of a private (friends) room: the create-or-join choice, the
// creator's colour panel with the room id it makes, the join popup with the
// typed id, the coin check and the load of the online scene. Everything is
// handed to the online scene through the store ("roomid",
// "play_with_friends", "player_id", "selected").
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class roomnategenerator : public platform::ComponentOf<roomnategenerator> {
public:
    LUDO_COMPONENT(roomnategenerator);

    static constexpr int kOnlineGameScene = 2;

    // ---- the orderings of the private-room screens, one table
    // Private-room seat id of a colour: green 1, red 2, yellow 3, blue 4.
    // Colour numbers: red 1, green 2, yellow 3, blue 4. Seat codes: red 0,
    // green 1, yellow 2, blue 3.
    struct CreatorColour {
        const char* handler;   // the colour button's handler
        const char* pattern;   // L a letter, D a digit
        int player_id;         // Private-room seat id
        int selected;          // Colour number
        const char* tick;      // the tick shown
    };
    static const std::array<CreatorColour, 4>& creator_colours();
    // A room id of the pattern ("LLDLD" and so on) drawn with the engine's random numbers.
    static std::string make_room_id(const std::string& pattern);

    // ---- scene wiring
    platform::Ref<platform::GameObject> createjoinpopup, play_with_friends_colourselection, joinpopup;
    platform::Ref<platform::InputField> JOINID;
    platform::Ref<platform::GameObject> GREENTICK, REDTICK, YELLOWTICK, BLUETICK;
    platform::Ref<platform::Button> PRIVATEROOMCREATECOLORSELECTION;
    platform::Ref<platform::GameObject> loading;
    // The lobby's stake popup and menu behind the create-or-join choice.
    platform::Ref<platform::GameObject> friendspopup, scrollview;

    // ---- set by the component
    std::string roomname;
    std::string firstalpha, secondalpha, thirdalpha, fourthalpha, fifthalpha;
    int friends = 0;
    int playerid = 0;

    // The create-or-join choice over the friends stake popup.
    void open_create_or_join();
    void create_or_join_close();

    void greengenerateroomid() { pick(0); }
    void redgenerateroomid() { pick(1); }
    void yellowgenerateroomid() { pick(2); }
    void bluegenerateroomid() { pick(3); }
    void createdroomcoloursselectionpopup();
    void createdroomcolorselectionpopupclose();
    void privateroomcreate();
    // Opens the join popup from the create-or-join choice.
    void join();
    void join_option_selected();
    void join_option_popup_close();
    platform::Sequence loadprivatescene();

    bool load_started() const { return load_started_; }

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;

private:
    void pick(int row);
    bool stake_covered() const;
    void forget_choice();
    void start_load();
    bool load_started_ = false;
};
