#pragma once
// The online game controller of scene 2: its start-up with the game
// channel's socket, the public join, the network watchdog, pause and focus,
// the leave and disconnected sequences, the reports the board and the
// results send, and the one entry through which every server event comes in.
//
// A board built without a socket on "SocketIO" (the board's own tests)
// keeps only the board's side: the reports are recorded in `sent` and
// nothing connects, watches or leaves.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/online/protocol.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class movement;
class PawnMove;
class playerturn;
class SHUFFLEDICE;
class wincondition;
class SocketIOComponent;
class FacebookScript;
class ButtonScript;
class LocalizedText;
class checkartificialintelligence;

class ludoserver : public platform::ComponentOf<ludoserver> {
public:
    LUDO_COMPONENT(ludoserver);

    static constexpr double kWatchdogFirst = 1;
    static constexpr double kWatchdogRate = 1.5;
    static constexpr double kSocketSecondLook = 2;
    // Focus lost for longer than this in a running game leaves the table.
    static constexpr double kFocusLostLimit = 20;
    // The network popup stays this long before the lobby loads, so it can be read.
    static constexpr double kNetworkPopupSeconds = 1.5;
    static constexpr double kColourTakenSeconds = 1;
    static constexpr double kDisconnectedSeconds = 2;

    // The die lock: non-zero means the die does not roll. Kept across scene loads.
    static inline int isDiceInteractable = 0;
    bool isDiceClickedMe = false;
    // The move just made used a six. Kept across scene loads.
    static inline bool isDiceNumSix = false;
    std::vector<int> SavediceNum;
    int ludoservernumber = 0;
    int ONLINETURN = 0;
    std::string redNameString, greenNameString, yellowNameString, blueNameString;
    std::string red_fbId, green_fbId, yellow_fbId, blue_fbId;
    std::array<platform::Ref<platform::Image>, 4> fb_img;
    std::string redUniqueId, greenUniqueId, yellowUniqueId, blueUniqueId;
    int redAvId = 0, greenAvId = 0, yellowAvId = 0, blueAvId = 0;
    // By seat code, over the designed fields above.
    std::string& NameString(int seat_code);
    std::string& UniqueId(int seat_code);
    std::string& fbId(int seat_code);
    int& AvId(int seat_code);

    // ---- the table: one entry per seat code, the designed objects of each
    // colour (redName, redNameInPanel, oponent_red_1_avatar, InGameRedAvatar,
    // red_search_stroke, RedSearchImage, red_Avatar_panel, redchat, redgift,
    // redplayergift, redchatbutton, redgiftbutton, redchatbubble,
    // redProfileDetailsButton, and so on for green, yellow and blue)
    struct TableSeat {
        platform::Ref<platform::Text> Name, NameInPanel;
        platform::Ref<platform::GameObject> searching_avatar, ingame_avatar;
        platform::Ref<platform::GameObject> search_stroke, search_image, avatar_panel;
        platform::Ref<platform::GameObject> chat, gift, playergift, chatbutton, giftbutton, chatbubble;
        platform::Ref<platform::Button> ProfileDetailsButton;
    };
    std::array<TableSeat, 4> table;
    platform::Ref<checkartificialintelligence> artificialintelligencecheckscript;
    platform::Ref<platform::GameObject> onlineplayersearchpanel, onlineplayersearchpanelimage;
    platform::Ref<platform::GameObject> privateroomidgenerated;
    platform::Ref<platform::Text> privateroomidtext, hudcoin;
    bool playeridselected = false;
    // Every text "avatardetails" brought in this scene, in arrival order.
    std::vector<std::string> avataridarray;

    // ---- stakes and the countdown
    platform::Ref<platform::GameObject> yourbetcoin, betcoinleft, betcoinmiddle, betcoinright;
    platform::Ref<platform::Text> betamount, coins, coins_tmp, countdowntext;
    platform::Ref<platform::GameObject> onlinecountdowntimer, gift;
    int countdowntime = 10;
    static constexpr double kReconnectFirst = 1;
    static constexpr double kReconnectRate = 5;
    // The pot this table showed; the results pay from it.
    int pot() const { return pot_; }
    bool stake_taken() const { return stake_taken_; }

    // ---- the connection
    bool isGameStarted = false;
    double t = 0;  // real time at which the focus was lost in a running game; 0 none
    bool dontresetconnection = false;  // the public join has been sent
    int isSingleConnection = 0;        // the private-room request has been made or answered
    int is_private_room = 0;           // "play_with_friends": 1 creator, 2 joiner
    int avatarselected = 0;
    std::string yourName;
    std::string roomid;  // the room name the server gave; every room-bound event carries it

    platform::Ref<SocketIOComponent> socket;
    platform::Ref<FacebookScript> fbScript;
    platform::Ref<ButtonScript> buttonscript;
    platform::Ref<platform::GameObject> connecting, reconnecting, netWrkIssuePopup, colorAlreadyPresentPopup;
    platform::Ref<LocalizedText> connectionstatus;

    platform::Ref<movement> m;
    platform::Ref<playerturn> pt;
    platform::Ref<SHUFFLEDICE> sh;
    platform::Ref<wincondition> wc;

    // What the room was decided to be at the scene's start, from the room size
    // the lobby stored (and, for a friends room, "play_with_friends").
    enum class Room { none, public_room, friends_creator, friends_joiner, refused };
    Room room() const { return room_; }

    // ---- reports of the board and the results
    void diceclick(int diceNumber);
    void CoinMove(int CoinName, int coincurrentpos, int coinexpectedpos);
    void CoinCutting(int CoinName, int coin_num);
    void turnchanged(bool cut, int ludoservernumber_arg, bool win);

    // Every event sent, in order, with its exact payload text, whether or not
    // a socket carried it.
    struct Sent {
        std::string event;
        std::string payload;
        // One field of the payload ("" when it has none).
        std::string field(const std::string& key) const;
        bool has(const std::string& key) const;
    };
    std::vector<Sent> sent;
    int turnchanged_calls = 0;

    // ---- the connection's operations
    // The local seat code from "selected": 2 gives 1, 3 gives 2, 4 gives 3, anything else 0.
    int colorGenerator() const;
    static int local_seat_code();
    void PlayerLeft();
    void backToLobby();
    void joinToServerFN(int n);
    void redselected_function();
    void greenselected_function();
    void yellowselected_function();
    void blueselected_function();
    void ChkInternetConnection();
    void socket_connected();
    // Leaves the table: "PlayerLefted", the socket closed, the network popup,
    // then the lobby. Once per scene, whatever asks for it.
    void leave_room();
    void DisconnectedFromServerPopupShow();
    void MyPlayerWin();
    bool leaving() const { return leaving_; }

    // Every incoming event, from the socket's drain and from tests. A payload
    // that does not read as its event expects is logged and changes nothing.
    void receive(const std::string& name, const std::string& payload_text);
    // The 28 events handled, in the order they are subscribed.
    static const std::vector<std::string>& incoming_events();

    // ---- the handlers
    void connection_trigger_recieve(const online::ServerEvent& e);
    void colorPresentInRoom(const online::ServerEvent& e);
    // The room filling, the game start, the relay (ludoserver_relay.cpp),
    // reconnection (ludoserver_reconnect.cpp), the friends room
    // (ludoserver_private.cpp), chat and gifts (ludoserver_chat.cpp).
    void TimerReset(const online::ServerEvent& e);
    void resetservernumber(const online::ServerEvent& e);
    void turnrecieve(const online::ServerEvent& e);
    void diceclicktrigger(const online::ServerEvent& e);
    void CoinMoveRecieve(const online::ServerEvent& e);
    void joined_game_recieve(const online::ServerEvent& e);
    void roomrecieve(const online::ServerEvent& e);
    void searchforplayersavatardisplay(const online::ServerEvent& e);
    void start_game(const online::ServerEvent& e);
    void frndsModeTimer(const online::ServerEvent& e);
    void room_not_present_func(const online::ServerEvent& e);
    void ok_joined_search_for_others(const online::ServerEvent& e);
    void RedNotPresent(const online::ServerEvent& e);
    void GreenNotPresent(const online::ServerEvent& e);
    void YellowNotPresent(const online::ServerEvent& e);
    void BlueNotPresent(const online::ServerEvent& e);
    void recieveGift(const online::ServerEvent& e);
    void recieveChat(const online::ServerEvent& e);
    void selectplayerid(const online::ServerEvent& e);
    void AllLeftEvent(const online::ServerEvent& e);
    void PlayerLeftEvent(const online::ServerEvent& e);
    void LeaveRoomEvent(const online::ServerEvent& e);
    void GamestateSync(const online::ServerEvent& e);
    void Reconnectfailed(const online::ServerEvent& e);
    void RecieveRoomidAfterCheck(const online::ServerEvent& e);
    // The private room's requests on "connected".
    void create_and_join_private_room();
    void CheckPrivateRoomID_existing();

    // ---- seat layout, room filling, stakes and the start
    void player_selected_redforplay();
    void player_selected_greenforplay();
    void player_selected_yellowforplay();
    void player_selected_blueforplay();
    void Player_colorPanelOn(int color);
    void getFbImg(const std::string& fb_id, int seat_code);
    void RedBetCoinPos();
    void GreenBetCoinPos();
    void YellowBetCoinPos();
    void blueBetCoinPos();
    void startcoundown();
    void countdown();
    void Reconnect();

    // The list encoding "[a,b,c,d]".
    static void ArrayParser(const std::string& text, std::vector<int>& list) { online::parse_list(text, list); }

    // ---- relay (ludoserver_relay.cpp)
    // The relay gate: these events wait, in arrival order, while the board
    // is busy (a replayed roll, a pawn's move or settle, a capture's walk
    // back), and go to their handlers once it is idle, or after
    // kGateTimeout seconds of waiting whatever the board does.
    static constexpr double kGateTimeout = 4;
    static bool held_by_gate(const std::string& name);
    bool board_busy() const;
    std::size_t held_count() const { return held_.size(); }
    // The turn rings "redTurnImage" .. "blueTurnImage" (none in a scene that has none).
    static constexpr double kRingStep = 0.25;
    static constexpr float kRingFill = 0.02083f;
    std::array<platform::Ref<platform::Image>, 4> TurnImage;
    std::array<float, 4> ring_fill{};
    void Timer_Set();
    void playerturnCountDown();
    void redTurnFill();
    void greenTurnFill();
    void yellowTurnFill();
    void blueTurnFill();
    // The server's lists against the board; true when a pawn was corrected.
    bool CheckPositions_of_coins(const online::ServerEvent& e);
    // The sixteen pawns as the server counts them (-1 in the yard, else the
    // path index), red 1..4, green, yellow, blue; empty without a board.
    std::vector<int> board_steps() const;
    void setPos_coins();
    bool isAllCoinWon_Check();
    // Lists that differed from the board, and the pawns corrected, this scene.
    int position_corrections = 0;
    int pawns_corrected = 0;
    // Lone-player wins declared, and "moving_coin" replays ignored for want of a roll.
    int alone_wins = 0;
    int moves_without_roll = 0;

    // ---- reconnection (ludoserver_reconnect.cpp)
    // From the moment a drop of the game link is noticed in a started game,
    // the link has this long to be open again, or the player is disconnected.
    static constexpr double kReconnectWindow = 15;
    // How long each "reconnect" sent waits for the server's answer.
    static constexpr double kCheckAliveSeconds = 10;
    // Subscribes to the socket's transport: a drop in a started game clears
    // `ConnectionState` and opens the reconnection window; a drop before the
    // start leaves for the lobby.
    void watch_transport();
    void transport_changed(bool open);
    // The check of the request sent in drop episode `episode`: still not back
    // in step with the server, the disconnected sequence.
    void CheckAlive(int episode);
    // "reconnect" requests sent in this scene, and drops noticed in a started game.
    int reconnect_requests() const { return reconnect_requests_; }
    int drops_noticed() const { return drop_episode_; }
    // The engine time at which the pending drop was noticed; negative when
    // the game is in step.
    double drop_noticed_at() const { return drop_noticed_at_; }

    // ---- the friends room (ludoserver_private.cpp)
    // The typed or made room id ("roomid") and the Private-room seat id
    // (green 1, red 2, yellow 3, blue 4) of the local player.
    std::string privateroomid;
    int playerid = 0;
    // Sent as "roomno"; the server finds the room by the connection, so it stays as the scene leaves it.
    std::string privateRoomIdCreated;
    static constexpr double kNoRoomSeconds = 1;
    static constexpr double kRoomGoneSeconds = 1.6;
    static constexpr double kStartButtonLook = 0.25;
    platform::Ref<platform::GameObject> colorSeletcionPopup, no_room_present_popup, join_enter_id_popup;
    // The joiner's colour buttons by seat code (red, green, yellow, blue).
    std::array<platform::Ref<platform::Button>, 4> frnds_mode_color_button;
    // The joiner's ticks by Private-room seat id minus 1 (green, red, yellow, blue).
    std::array<platform::Ref<platform::GameObject>, 4> colorSelectionOKs;
    platform::Ref<platform::Button> JoinOk_btn, startTheGameBtn;
    platform::Ref<platform::GameObject> redselectedforfriendstick, greenselectedforfriendstick,
        yellowselectedforfriendstick, blueselectedforfriendstick;
    void joinColorSelection(int color);
    void join_private_room();
    void red_selected_for_friends();
    void green_selected_for_friends();
    void yellow_selected_for_friends();
    void blue_selected_for_friends();
    void startTheGameButton();
    platform::Sequence noRoomSoBackToLobby();
    // The start button: the creator's only, and only while another seat is filled and no start was asked.
    void refresh_start_button();
    bool start_asked() const { return start_asked_; }

    // ---- chat and gifts (ludoserver_chat.cpp)
    // A bubble shows this long; a gift flies this long, and stays on its
    // receiver this much longer than its arrival animation.
    static constexpr double kChatBubbleSeconds = 4;
    static constexpr double kGiftFlightSeconds = 1;
    static constexpr double kGiftAfterArrivalSeconds = 1.2;
    platform::Ref<platform::GameObject> chatBox, giftPopup;
    // redgiftpos .. bluegiftpos by seat code: where a seat's gifts start and
    // where gifts for it land.
    std::array<platform::Ref<platform::GameObject>, 4> giftpos;
    // The colour number the gift panel was last opened for; 0 before.
    int GiftsentTo = 0;
    std::string giftsendingdetails;
    void openchat();
    void closechat();
    void openGift(int playerid);
    void closeGift();
    void sentChat(int chatid);
    void sentGift(int giftid);
    // The sender's flying gift (by seat code) takes the gift's picture and size.
    void GiftSprite(int giftInt, int playerid);
    platform::Sequence disableChatBubble(platform::Ref<platform::GameObject> gm);
    platform::Sequence DeactivateGift(platform::Ref<platform::GameObject> gm, double time,
                                      platform::Ref<platform::GameObject> giftbutton);
    // Gifts received and flown, and gifts received that flew nothing, this scene.
    int gifts_flown = 0;
    int gifts_refused = 0;

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
    void start() override;
    void on_application_pause(bool paused) override;
    void on_application_focus(bool focused) override;

private:
    void emit(online::Outgoing out);
    Room decide_room() const;
    void refuse_room();
    void show(const platform::Ref<platform::GameObject>& o, bool on) const;
    void added_to_room(int seat_code);
    bool friends_room() const;
    void lay_out(board::Seat local);
    void record_built();
    void restore_built();
    void fill_seat(const online::ServerEvent& e, int seat_code);
    void show_avatar(int seat_code, int avatar, int number);
    void apply_detail(const std::string& entry);
    void bet_marker(int seat_code);
    void stake_check(int players_count);
    void take_stake();
    void refund_stake();

    struct Built {
        platform::Ref<platform::GameObject> object;
        platform::Vec3 position, euler, scale;
        platform::Vec2 size;
    };
    std::vector<Built> built_;
    bool built_recorded_ = false;
    bool stake_taken_ = false;
    bool stake_refunded_ = false;
    bool countdown_started_ = false;
    int pot_ = 0;

    Room room_ = Room::none;
    bool leaving_ = false;
    bool focus_lost_ = false;
    bool alone_win_declared_ = false;

    // ---- relay, private (ludoserver_relay.cpp)
    // A colour's list of four steps from the server (-1 to 56), or nothing,
    // logged under `handler`, when it is missing or cannot be read.
    std::optional<std::vector<int>> server_steps(const online::ServerEvent& e, board::Seat seat,
                                                 const char* handler) const;
    // A pawn set to the server's step: -1 back on its yard slot of the start,
    // its flags cleared; anything else its path index.
    static void put_on_step(PawnMove& p, int step);
    struct Held {
        std::string name, payload;
    };
    std::vector<Held> held_;
    double held_since_ = 0;  // game time the first held event began to wait
    bool releasing_ = false;
    // A replayed roll has landed, or is under way, and no move has used it.
    bool replayed_roll_ = false;
    // The pot shown when the game started, for the lone-player win.
    int pot_at_start_ = 0;
    void dispatch(const std::string& name, const std::string& payload_text);
    void release_held();
    void update() override;
    void not_present(int seat_code);
    void ring_step(int seat_code);
    bool alone_win_allowed(const char* who) const;
    void win_alone(const char* who);

    // ---- reconnection, private (ludoserver_reconnect.cpp)
    void reconnect_window_over(int episode);
    // The results are out: a drop then asks for nothing.
    bool game_over() const;
    void show_reconnect_status(const char* key);
    // Sets every pawn the server names to its step, then places the sixteen
    // pawns by their steps (`setPos_coins`).
    void apply_server_positions(const online::ServerEvent& e, const char* handler);
    double drop_noticed_at_ = -1;
    int drop_episode_ = 0;
    int greetings_at_drop_ = 0;
    int reconnect_requests_ = 0;

    // ---- the friends room, private (ludoserver_private.cpp)
    bool start_asked_ = false;
    bool room_gone_ = false;
    void second_row(int player_id, const platform::Ref<platform::GameObject>& tick);
    void apply_private_seat(int player_id);
    void show_room_id(const std::string& id);
    void friends_room_lost(double seconds);

    // ---- chat and gifts, private (ludoserver_chat.cpp)
    void lock_chat(bool locked);
    void lock_gifts(bool locked);
    void land_gift(int from, int to, int giftid);
    // The running stay of each sender's flying gift, so a new flight of the
    // same object is not hidden by the last one's end.
    std::array<platform::SequenceId, 4> gift_stay_{};
};

namespace platform {
class AudioSource;
}

// The online board gift: a pawn ending its move on it takes it, and the
// local colour's pawn is paid for it through the collect popup.
class OnlineGiftCollection : public platform::ComponentOf<OnlineGiftCollection> {
public:
    LUDO_COMPONENT(OnlineGiftCollection);

    static constexpr int kGiftCoins = 250;
    static constexpr double kParticleSeconds = 4;

    platform::Ref<platform::GameObject> gift;
    platform::Ref<platform::GameObject> CollectGiftAmountPopup;
    platform::Ref<platform::Text> COINS;
    platform::Ref<platform::GameObject> OnlineParticle;

    void collcetgiftAmount(platform::GameObject& gm);
    // Pays the gift once the popup's coin animation has played; nothing while
    // the popup is not showing, so one gift never pays twice.
    void collectfreecoins();
    int payouts() const { return payouts_; }

    void describe(platform::Fields& f) const override;

private:
    int payouts_ = 0;
};

// On the collect popup: each time the popup shows, the coin animation plays
// after a short wait and then the gift is paid.
class OnlineGift_Popup : public platform::ComponentOf<OnlineGift_Popup> {
public:
    LUDO_COMPONENT(OnlineGift_Popup);

    static constexpr double kCoinAnimDelay = 0.3;

    platform::Ref<OnlineGiftCollection> callGiftpopup;
    platform::Ref<platform::GameObject> CoinAnim;
    platform::Ref<platform::AudioSource> coinsound;

    void onCoinAnim();

    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;

private:
    platform::Sequence coin_animation();
};
