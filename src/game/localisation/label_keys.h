/*
 * Gives the program one list of text keys, as named constants for code that builds labels and as
 * arrays for code that walks through all of them. The constants feed kAllLabelKeys and
 * kManagerLabels; the country keys exist only as strings in kFlagNameKeys. all_label_keys joins
 * the label and country arrays into the list that premade_text hands to the language-file loader.
 * A new constant therefore needs three steps: its definition, an entry in kAllLabelKeys with the
 * array size raised, and a text in each language file.
 */
#pragma once
// The keys of every localised label, one constant per key.
//
// Every language file holds exactly these keys (the language-file tests
// check it), so a scene builder that uses a constant from here always finds
// a text. Grouped by the screen that shows the label. A text with a blank
// to fill holds a placeholder in braces ({coins}, {count}, {day}, {name},
// {points}) in every language, wherever that language puts it.
#include <array>
#include <string>
#include <vector>

namespace localisation {

// Title screen
inline constexpr const char* kTitleGameName = "title_game_name";
// The string, not the constant's name, is what gets looked up. Renaming the constant touches only
// C++ code, while changing the string to a spelling the language files lack makes premade_text
// return "not found".
inline constexpr const char* kTitlePlayAsGuest = "title_play_as_guest";
inline constexpr const char* kTitleLoginFacebook = "title_login_facebook";
// Separate from kSettingsLikeUs, which is the key in the manager's `likeus` row. Two keys mean two
// texts in each language file, so a new wording has to be entered under both.
inline constexpr const char* kTitleLikeUs = "title_like_us";
inline constexpr const char* kTitleLoading = "title_loading";

// Language popup
inline constexpr const char* kLanguagePopupHeading = "language_popup_heading";
inline constexpr const char* kLanguageName = "language_name";

// Main menu and the quit popup
inline constexpr const char* kPlayLocal = "play_local";
// The manager's fields are named differently from the keys here: `offline` goes with kPlayLocal,
// `online` with this key and `friends` with kPlayFriends.
inline constexpr const char* kPlayOnline = "play_online";
inline constexpr const char* kPlayFriends = "play_friends";
// The one `play_` key without a row in kManagerLabels: local, online and friends each have one.
inline constexpr const char* kPlayComputer = "play_computer";
// Several menu keys have a twin that titles a panel: kThemesTitle, kAchievementsTitle,
// kLeaderboardTitle and kMinigameTitle. The manager's rows `themes`, `achievements`, `leaderboard`
// and `minigame` use the menu keys, so changing a title's text does not change these labels.
inline constexpr const char* kMenuThemes = "menu_themes";
inline constexpr const char* kMenuAchievements = "menu_achievements";
inline constexpr const char* kMenuLeaderboard = "menu_leaderboard";
inline constexpr const char* kMenuMiniGame = "menu_mini_game";
// One of three keys about the rules, with kSettingsRules and kRulesTitle. The manager's `rules`
// row uses this one.
inline constexpr const char* kMenuRules = "menu_rules";
// The manager's `moregames` row uses this key and not kSettingsMoreGames, although its `likeus`
// row takes the settings key.
inline constexpr const char* kMenuMoreGames = "menu_more_games";
// The only key in kManagerLabels whose row has refreshed_by_changeall set to false; its label
// follows a new language at its next enable, not at the change itself.
inline constexpr const char* kMenuRateUs = "menu_rate_us";
inline constexpr const char* kMenuSettings = "menu_settings";
inline constexpr const char* kMenuProfile = "menu_profile";
inline constexpr const char* kMenuFreeCoins = "menu_free_coins";
inline constexpr const char* kMenuDailyBonus = "menu_daily_bonus";
inline constexpr const char* kMenuComeBackTomorrow = "menu_come_back_tomorrow";
inline constexpr const char* kQuitTitle = "quit_title";
// Each way out has its own question key: this one, kIngameLeaveQuestion, kPodiumLeaveQuestion and
// kMinigameExitQuestion. They can be worded apart, and an edit to one leaves the other three as
// they were.
inline constexpr const char* kQuitQuestion = "quit_question";

// Shared buttons and words
inline constexpr const char* kCommonOk = "common_ok";
// A change to a shared word reaches every label that uses its key. Where one screen needs another
// wording, give it a key of its own, as kThemesSelect does beside kCommonSelect.
inline constexpr const char* kCommonYes = "common_yes";
inline constexpr const char* kCommonNo = "common_no";
inline constexpr const char* kCommonClose = "common_close";
inline constexpr const char* kCommonBack = "common_back";
inline constexpr const char* kCommonPlay = "common_play";
inline constexpr const char* kCommonContinue = "common_continue";
inline constexpr const char* kCommonCollect = "common_collect";
inline constexpr const char* kCommonSelect = "common_select";
inline constexpr const char* kCommonShare = "common_share";
inline constexpr const char* kCommonCancel = "common_cancel";
// kTitleLoading is a second loading text with its own key, so the two can differ in any language.
inline constexpr const char* kCommonLoading = "common_loading";
inline constexpr const char* kCommonCoins = "common_coins";
inline constexpr const char* kCommonOn = "common_on";
inline constexpr const char* kCommonOff = "common_off";
// The store refused a write (a claim pays nothing then), and a store that
// can only be read, whose run keeps nothing.
inline constexpr const char* kCommonNotSaved = "common_not_saved";
inline constexpr const char* kCommonProgressNotSaved = "common_progress_not_saved";
// The four colours run red, green, yellow, blue, the same order as the kMinigameChose and
// kMinigameFind keys. Those are whole texts of their own, so a fifth colour would need a key in
// all three sets.
inline constexpr const char* kColourRed = "colour_red";
inline constexpr const char* kColourGreen = "colour_green";
inline constexpr const char* kColourYellow = "colour_yellow";
inline constexpr const char* kColourBlue = "colour_blue";

// Local game set-up and the vs-computer entry
inline constexpr const char* kLocalTitle = "local_title";
inline constexpr const char* kLocalNumberOfPlayers = "local_number_of_players";
inline constexpr const char* kLocalTwoPlayers = "local_two_players";
// The local counts cover two, three and four; the online group has keys for two and four only.
// Each count has its own key instead of sharing one.
inline constexpr const char* kLocalThreePlayers = "local_three_players";
inline constexpr const char* kLocalFourPlayers = "local_four_players";
// Plural here, singular in kComputerChooseColour, kOnlineChooseColour and kPrivateChooseColour.
// The four strings differ mainly in their prefix, so a copied line with the wrong prefix still
// compiles and still finds a text.
inline constexpr const char* kLocalChooseColours = "local_choose_colours";
inline constexpr const char* kLocalHuman = "local_human";
inline constexpr const char* kLocalComputer = "local_computer";
inline constexpr const char* kLocalComputerPlayers = "local_computer_players";
inline constexpr const char* kLocalChooseAvatars = "local_choose_avatars";
inline constexpr const char* kLocalStartGame = "local_start_game";
// The keys of the vs-computer entry are listed with the local ones but do not share their `local_`
// prefix, so a search for `local_` misses these three.
inline constexpr const char* kComputerTitle = "computer_title";
inline constexpr const char* kComputerHowManyPlayers = "computer_how_many_players";
inline constexpr const char* kComputerChooseColour = "computer_choose_colour";

// Online game set-up
inline constexpr const char* kOnlineTitle = "online_title";
inline constexpr const char* kOnlineBetAmount = "online_bet_amount";
// Looked up apart from kLocalNumberOfPlayers and kComputerHowManyPlayers, so the player-count text
// has three entries in each language file.
inline constexpr const char* kOnlineNumberOfPlayers = "online_number_of_players";
inline constexpr const char* kOnlineTwoPlayers = "online_two_players";
inline constexpr const char* kOnlineFourPlayers = "online_four_players";
inline constexpr const char* kOnlineChooseColour = "online_choose_colour";
inline constexpr const char* kOnlinePrize = "online_prize";
inline constexpr const char* kOnlineNotEnoughCoins = "online_not_enough_coins";

// Private rooms
inline constexpr const char* kPrivateTitle = "private_title";
inline constexpr const char* kPrivateCreateRoom = "private_create_room";
inline constexpr const char* kPrivateJoinRoom = "private_join_room";
inline constexpr const char* kPrivateCreate = "private_create";
inline constexpr const char* kPrivateJoin = "private_join";
inline constexpr const char* kPrivateEnterRoomId = "private_enter_room_id";
inline constexpr const char* kPrivateRoomId = "private_room_id";
inline constexpr const char* kPrivateChooseColour = "private_choose_colour";
inline constexpr const char* kPrivateShareRoomId = "private_share_room_id";
inline constexpr const char* kPrivateStartGame = "private_start_game";
inline constexpr const char* kPrivateWaitingForFriends = "private_waiting_for_friends";
inline constexpr const char* kPrivateRoomNotFound = "private_room_not_found";
// kRoomColourTaken is the online-room counterpart under its own key. A private room's message and
// an online room's message are therefore edited separately.
inline constexpr const char* kPrivateColourTaken = "private_colour_taken";
// The two share texts keep a `share_room_` prefix though they are listed with the private rooms. A
// search for `private_` alone does not find them.
inline constexpr const char* kShareRoomText = "share_room_text";
inline constexpr const char* kShareRoomSubject = "share_room_subject";

// Settings popup
inline constexpr const char* kSettingsTitle = "settings_title";
inline constexpr const char* kSettingsSound = "settings_sound";
inline constexpr const char* kSettingsMusic = "settings_music";
// The manager's `vibration` row uses this key, and its `notification` row uses
// kSettingsNotifications. kSettingsSound, kSettingsMusic and kSettingsVocals have no row in
// kManagerLabels.
inline constexpr const char* kSettingsVibration = "settings_vibration";
inline constexpr const char* kSettingsVocals = "settings_vocals";
inline constexpr const char* kSettingsNotifications = "settings_notifications";
// The manager's field for this key is `languages`, while the heading of the language popup,
// kLanguagePopupHeading, belongs to `languagesPopup__heading`.
inline constexpr const char* kSettingsLanguage = "settings_language";
inline constexpr const char* kSettingsRules = "settings_rules";
inline constexpr const char* kSettingsLikeUs = "settings_like_us";
inline constexpr const char* kSettingsMoreGames = "settings_more_games";
inline constexpr const char* kSettingsFacebookLogin = "settings_facebook_login";
// A label that changes between the login and logout texts must do so through
// LocalizedText::set_key. Assigning `key` alone leaves the pre-made children with the former text,
// because a refresh without values does not rewrite them.
inline constexpr const char* kSettingsFacebookLogout = "settings_facebook_logout";

// Rules panel
inline constexpr const char* kRulesTitle = "rules_title";
inline constexpr const char* kRulesGoal = "rules_goal";
inline constexpr const char* kRulesSix = "rules_six";
inline constexpr const char* kRulesMove = "rules_move";
inline constexpr const char* kRulesCapture = "rules_capture";
inline constexpr const char* kRulesHome = "rules_home";
inline constexpr const char* kRulesWinner = "rules_winner";

// Rate-us popup
inline constexpr const char* kRateTitle = "rate_title";
inline constexpr const char* kRateMessage = "rate_message";
inline constexpr const char* kRateStars = "rate_stars";
// Differs from kRateStars by one letter. Both are valid keys, so using the wrong one gives no
// compile error and no "not found", only the wrong form on screen.
inline constexpr const char* kRateStar = "rate_star";
inline constexpr const char* kRateButton = "rate_button";
inline constexpr const char* kRateLater = "rate_later";

// Themes popup
inline constexpr const char* kThemesTitle = "themes_title";
// Theme names start with `theme_`, the popup's own words with `themes_`. The extra s is the only
// sign of the difference, so keep to the first form when adding a theme.
inline constexpr const char* kThemeClassic = "theme_classic";
inline constexpr const char* kThemeForest = "theme_forest";
inline constexpr const char* kThemeDesert = "theme_desert";
inline constexpr const char* kThemeSnow = "theme_snow";
inline constexpr const char* kThemeWater = "theme_water";
inline constexpr const char* kThemesSelect = "themes_select";
inline constexpr const char* kThemesSelected = "themes_selected";

// In-game menu
inline constexpr const char* kIngameMenu = "ingame_menu";
inline constexpr const char* kIngameLeaveRoom = "ingame_leave_room";
inline constexpr const char* kIngameLeaveQuestion = "ingame_leave_question";
inline constexpr const char* kIngameReplay = "ingame_replay";
inline constexpr const char* kIngameYourTurn = "ingame_your_turn";
inline constexpr const char* kIngameTapDice = "ingame_tap_dice";
inline constexpr const char* kIngameYou = "ingame_you";  // a seat panel: the one person at the table

// Game over and podium
inline constexpr const char* kPodiumGameOver = "podium_game_over";
inline constexpr const char* kPodiumFirst = "podium_first";
inline constexpr const char* kPodiumSecond = "podium_second";
inline constexpr const char* kPodiumThird = "podium_third";
inline constexpr const char* kPodiumWinner = "podium_winner";
inline constexpr const char* kPodiumYouWon = "podium_you_won";
inline constexpr const char* kPodiumYouLost = "podium_you_lost";
inline constexpr const char* kPodiumCoinsWon = "podium_coins_won";
inline constexpr const char* kPodiumPlayAgain = "podium_play_again";
inline constexpr const char* kPodiumMainMenu = "podium_main_menu";
inline constexpr const char* kPodiumLeaveQuestion = "podium_leave_question";
inline constexpr const char* kPodiumLeave = "podium_leave";

// Profile panel and editor, avatars, levels
inline constexpr const char* kProfileTitle = "profile_title";
inline constexpr const char* kProfileEdit = "profile_edit";
inline constexpr const char* kProfileName = "profile_name";
inline constexpr const char* kProfileEnterName = "profile_enter_name";
inline constexpr const char* kProfileCountry = "profile_country";
inline constexpr const char* kProfileAvatar = "profile_avatar";
inline constexpr const char* kProfileWinsComputer = "profile_wins_computer";
inline constexpr const char* kProfileWinsOnline = "profile_wins_online";
inline constexpr const char* kProfileSave = "profile_save";
// Kept apart from kFlagNameKeys, so that array holds countries only and its index stays flag
// number - 1. With this entry put ahead of them in an option list, option 0 means no flag and
// option 14 is kFlagNameKeys[13], `profile_flag_usa`. A country added in the middle would shift
// the number of each one after it.
inline constexpr const char* kProfileNoFlag = "profile_no_flag";  // the flag drop-down's first option
// The countries of the flag drop-down, by flag number - 1 (the flag table's order).
inline constexpr std::array<const char*, 60> kFlagNameKeys{
    "profile_flag_india", "profile_flag_pakistan", "profile_flag_sri_lanka", "profile_flag_china",
    "profile_flag_nepal", "profile_flag_bangladesh", "profile_flag_zimbabwe", "profile_flag_yemen",
    "profile_flag_wales", "profile_flag_vietnam", "profile_flag_venezuela", "profile_flag_vatican_city",
    "profile_flag_uruguay", "profile_flag_usa", "profile_flag_uae", "profile_flag_ukraine",
    "profile_flag_uganda", "profile_flag_turkmenistan", "profile_flag_turkey", "profile_flag_tunisia",
    "profile_flag_thailand", "profile_flag_tanzania", "profile_flag_tajikistan", "profile_flag_taiwan",
    "profile_flag_syria", "profile_flag_switzerland", "profile_flag_sweden", "profile_flag_sudan",
    "profile_flag_spain", "profile_flag_south_africa", "profile_flag_singapore", "profile_flag_serbia",
    "profile_flag_senegal", "profile_flag_scotland", "profile_flag_saudi_arabia", "profile_flag_romania",
    "profile_flag_qatar", "profile_flag_portugal", "profile_flag_poland", "profile_flag_philippines",
    "profile_flag_peru", "profile_flag_panama", "profile_flag_palestine", "profile_flag_oman",
    "profile_flag_northern_ireland", "profile_flag_norway", "profile_flag_nigeria", "profile_flag_new_zealand",
    "profile_flag_netherlands", "profile_flag_myanmar", "profile_flag_morocco", "profile_flag_mexico",
    "profile_flag_mali", "profile_flag_maldives", "profile_flag_malaysia", "profile_flag_kuwait",
    "profile_flag_south_korea", "profile_flag_north_korea", "profile_flag_canada", "profile_flag_england",
};
inline constexpr const char* kAvatarsTitle = "avatars_title";
inline constexpr const char* kAvatarsBoys = "avatars_boys";
inline constexpr const char* kAvatarsGirls = "avatars_girls";
inline constexpr const char* kLevelTitle = "level_title";
inline constexpr const char* kLevelExperience = "level_experience";
inline constexpr const char* kLevelUp = "level_up";

// Achievements panel
inline constexpr const char* kAchievementsTitle = "achievements_title";
inline constexpr const char* kAchievementsClaim = "achievements_claim";
// Claim and claimed are two entries, as collect and collected are in kCommonCollect and
// kDailyCollected. The two claim keys differ only in their ending, so check which state a label is
// for.
inline constexpr const char* kAchievementsClaimed = "achievements_claimed";
inline constexpr const char* kAchievementsRewardCoins = "achievements_reward_coins";
inline constexpr const char* kAchievementsRewardXp = "achievements_reward_xp";
inline constexpr const char* kAchievementsComingSoon = "achievements_coming_soon";
// Each achievement has two keys: a name and, with `_desc` added to the same string, a description.
// `achievement_sixer` goes with `achievement_sixer_desc`. Keep the rule for new ones, and add both
// to kAllLabelKeys. The panel's own words above use the prefix `achievements_`, with an s.
inline constexpr const char* kAchievementWarAgainstMachine = "achievement_war_against_machine";
inline constexpr const char* kAchievementWarAgainstMachineDesc = "achievement_war_against_machine_desc";
inline constexpr const char* kAchievementPartyWithFriends = "achievement_party_with_friends";
inline constexpr const char* kAchievementPartyWithFriendsDesc = "achievement_party_with_friends_desc";
inline constexpr const char* kAchievementGlobalDomination = "achievement_global_domination";
inline constexpr const char* kAchievementGlobalDominationDesc = "achievement_global_domination_desc";
inline constexpr const char* kAchievementSquashAllTinCans = "achievement_squash_all_tin_cans";
inline constexpr const char* kAchievementSquashAllTinCansDesc = "achievement_squash_all_tin_cans_desc";
inline constexpr const char* kAchievementFriendlyFire = "achievement_friendly_fire";
inline constexpr const char* kAchievementFriendlyFireDesc = "achievement_friendly_fire_desc";
inline constexpr const char* kAchievementNoOffence = "achievement_no_offence";
inline constexpr const char* kAchievementNoOffenceDesc = "achievement_no_offence_desc";
inline constexpr const char* kAchievementILoveSurprises = "achievement_i_love_surprises";
inline constexpr const char* kAchievementILoveSurprisesDesc = "achievement_i_love_surprises_desc";
inline constexpr const char* kAchievementSecretAdmirer = "achievement_secret_admirer";
inline constexpr const char* kAchievementSecretAdmirerDesc = "achievement_secret_admirer_desc";
inline constexpr const char* kAchievementLoyalLudoPlayer = "achievement_loyal_ludo_player";
inline constexpr const char* kAchievementLoyalLudoPlayerDesc = "achievement_loyal_ludo_player_desc";
inline constexpr const char* kAchievementAWholeNewWorld = "achievement_a_whole_new_world";
inline constexpr const char* kAchievementAWholeNewWorldDesc = "achievement_a_whole_new_world_desc";
inline constexpr const char* kAchievementHelloComeInPeace = "achievement_hello_come_in_peace";
inline constexpr const char* kAchievementHelloComeInPeaceDesc = "achievement_hello_come_in_peace_desc";
inline constexpr const char* kAchievementWentShopping = "achievement_went_shopping";
inline constexpr const char* kAchievementWentShoppingDesc = "achievement_went_shopping_desc";
inline constexpr const char* kAchievementSixer = "achievement_sixer";
inline constexpr const char* kAchievementSixerDesc = "achievement_sixer_desc";
inline constexpr const char* kAchievementHomeSweetHome = "achievement_home_sweet_home";
inline constexpr const char* kAchievementHomeSweetHomeDesc = "achievement_home_sweet_home_desc";
inline constexpr const char* kAchievementLuckyYou = "achievement_lucky_you";
inline constexpr const char* kAchievementLuckyYouDesc = "achievement_lucky_you_desc";
inline constexpr const char* kAchievementMyLuckyDay = "achievement_my_lucky_day";
inline constexpr const char* kAchievementMyLuckyDayDesc = "achievement_my_lucky_day_desc";
inline constexpr const char* kAchievementLottery = "achievement_lottery";
inline constexpr const char* kAchievementLotteryDesc = "achievement_lottery_desc";
inline constexpr const char* kAchievementHelloWorld = "achievement_hello_world";
inline constexpr const char* kAchievementHelloWorldDesc = "achievement_hello_world_desc";
// The keys in this file use lower-case letters, digits and underscores, so the apostrophe is
// dropped here.
inline constexpr const char* kAchievementItsAParty = "achievement_its_a_party";
inline constexpr const char* kAchievementItsAPartyDesc = "achievement_its_a_party_desc";

// Daily bonus, coin refill and reward video
inline constexpr const char* kDailyTitle = "daily_title";
inline constexpr const char* kDailyMessage = "daily_message";
// Texts of this kind may carry a mark such as {day}. fill_placeholders matches the name exactly,
// braces included, and leaves an unknown mark as it stands, so a mark spelt differently in one
// pre-made language shows up with its braces there.
inline constexpr const char* kDailyDay = "daily_day";
inline constexpr const char* kDailyCollected = "daily_collected";
inline constexpr const char* kDailyOpenBox = "daily_open_box";
inline constexpr const char* kRefillTitle = "refill_title";
inline constexpr const char* kRefillMessage = "refill_message";
inline constexpr const char* kRefillWatchVideo = "refill_watch_video";
// This key and kDailyTapBox come after the first refill keys, and kRefillFreeCoins after them.
// kAllLabelKeys has the same order. premade_text looks texts up by key and not by position, so the
// mixed order does not matter to it.
inline constexpr const char* kDailyMegaBonus = "daily_mega_bonus";
inline constexpr const char* kDailyTapBox = "daily_tap_box";
// kMenuFreeCoins is the menu's own entry for free coins, so this text can be changed without
// touching the menu.
inline constexpr const char* kRefillFreeCoins = "refill_free_coins";
inline constexpr const char* kRewardTitle = "reward_title";
inline constexpr const char* kRewardMessage = "reward_message";

// Cups mini-game
inline constexpr const char* kMinigameTitle = "minigame_title";
inline constexpr const char* kMinigameSelectColour = "minigame_select_colour";
// One full text per colour, here and in the kMinigameFind keys, rather than one text with the
// colour filled in. Code that picks by colour must map all four in both sets.
inline constexpr const char* kMinigameChoseRed = "minigame_chose_red";
inline constexpr const char* kMinigameChoseGreen = "minigame_chose_green";
inline constexpr const char* kMinigameChoseYellow = "minigame_chose_yellow";
inline constexpr const char* kMinigameChoseBlue = "minigame_chose_blue";
inline constexpr const char* kMinigameFindRed = "minigame_find_red";
inline constexpr const char* kMinigameFindGreen = "minigame_find_green";
inline constexpr const char* kMinigameFindYellow = "minigame_find_yellow";
inline constexpr const char* kMinigameFindBlue = "minigame_find_blue";
inline constexpr const char* kMinigameWin = "minigame_win";
inline constexpr const char* kMinigameLose = "minigame_lose";
inline constexpr const char* kMinigamePlayAgain = "minigame_play_again";
inline constexpr const char* kMinigameTryAgain = "minigame_try_again";
inline constexpr const char* kMinigameReward = "minigame_reward";
inline constexpr const char* kMinigameZeroChances = "minigame_zero_chances";
inline constexpr const char* kMinigameContinueOrCollect = "minigame_continue_or_collect";
inline constexpr const char* kMinigameChances = "minigame_chances";
inline constexpr const char* kMinigameExitQuestion = "minigame_exit_question";
inline constexpr const char* kMinigameLeaveTitle = "minigame_leave_title";
inline constexpr const char* kMinigameYourPrize = "minigame_your_prize";
inline constexpr const char* kMinigameWinUpTo = "minigame_win_up_to";
inline constexpr const char* kMinigameHelpTitle = "minigame_help_title";
// The help texts are three numbered constants, not an array. Nothing here loops over them, so a
// fourth needs its own constant as well as its entry in kAllLabelKeys.
inline constexpr const char* kMinigameHelp1 = "minigame_help_1";
inline constexpr const char* kMinigameHelp2 = "minigame_help_2";
inline constexpr const char* kMinigameHelp3 = "minigame_help_3";

// Leaderboards
inline constexpr const char* kLeaderboardTitle = "leaderboard_title";
inline constexpr const char* kLeaderboardVsComputer = "leaderboard_vs_computer";
inline constexpr const char* kLeaderboardOnline = "leaderboard_online";
inline constexpr const char* kLeaderboardRank = "leaderboard_rank";
inline constexpr const char* kLeaderboardPlayer = "leaderboard_player";
inline constexpr const char* kLeaderboardWins = "leaderboard_wins";
inline constexpr const char* kLeaderboardYourRank = "leaderboard_your_rank";

// Friends list and challenges
inline constexpr const char* kFriendsTitle = "friends_title";
inline constexpr const char* kFriendsChallenges = "friends_challenges";
inline constexpr const char* kFriendsPending = "friends_pending";
inline constexpr const char* kFriendsLudo = "friends_ludo";
inline constexpr const char* kFriendsFacebook = "friends_facebook";
inline constexpr const char* kFriendsLoginPrompt = "friends_login_prompt";
inline constexpr const char* kFriendsInvite = "friends_invite";
// Three spellings lie close together: `friends_challenge`, `friends_challenges` and
// `friends_challenged_you`. Each is a whole key and each is listed, so a mix-up shows the wrong
// text instead of "not found".
inline constexpr const char* kFriendsChallenge = "friends_challenge";
inline constexpr const char* kFriendsAdd = "friends_add";
inline constexpr const char* kFriendsIsOnline = "friends_is_online";
inline constexpr const char* kFriendsChallengedYou = "friends_challenged_you";
inline constexpr const char* kFriendsAccept = "friends_accept";
inline constexpr const char* kFriendsDecline = "friends_decline";
inline constexpr const char* kFriendsInviteMessage = "friends_invite_message";
inline constexpr const char* kFriendsInviteTitle = "friends_invite_title";
inline constexpr const char* kFriendsShareTitle = "friends_share_title";

// Online rooms, countdown and network loss
inline constexpr const char* kRoomConnecting = "room_connecting";
inline constexpr const char* kRoomSearching = "room_searching";
inline constexpr const char* kRoomReconnecting = "room_reconnecting";
inline constexpr const char* kRoomDisconnected = "room_disconnected";
inline constexpr const char* kRoomCountdown = "room_countdown";
inline constexpr const char* kRoomPot = "room_pot";
inline constexpr const char* kRoomBet = "room_bet";
inline constexpr const char* kRoomColourTaken = "room_colour_taken";
inline constexpr const char* kRoomPlayerDetails = "room_player_details";
inline constexpr const char* kRoomYouWinAlone = "room_you_win_alone";
// The network texts come in two title and message pairs, one for a lost connection and one for no
// internet. Take both halves from the same pair.
inline constexpr const char* kNetworkLostTitle = "network_lost_title";
inline constexpr const char* kNetworkLostMessage = "network_lost_message";
inline constexpr const char* kNetworkNoInternetTitle = "network_no_internet_title";
inline constexpr const char* kNetworkNoInternetMessage = "network_no_internet_message";

// Chat phrases and gifts
inline constexpr const char* kChatTitle = "chat_title";
// Ten phrases run from here to kChatThanks. The chat's heading, kChatTitle, shares their `chat_`
// prefix, so picking phrases by prefix would take in the heading too.
inline constexpr const char* kChatHello = "chat_hello";
inline constexpr const char* kChatWellPlayed = "chat_well_played";
inline constexpr const char* kChatSorry = "chat_sorry";
inline constexpr const char* kChatWow = "chat_wow";
inline constexpr const char* kChatUnlucky = "chat_unlucky";
inline constexpr const char* kChatYourTurn = "chat_your_turn";
inline constexpr const char* kChatGoodGame = "chat_good_game";
inline constexpr const char* kChatArghh = "chat_arghh";
inline constexpr const char* kChatOops = "chat_oops";
inline constexpr const char* kChatThanks = "chat_thanks";
inline constexpr const char* kGiftsTitle = "gifts_title";

// The size is written out and must equal the number of entries. With one entry too many the
// compiler stops; with one too few the last place is a null pointer, and all_label_keys would
// build a std::string from it, which is undefined behaviour. A constant left out of this list
// still compiles, but it is not among the keys premade_text asks the loader for.
inline constexpr std::array<const char*, 283> kAllLabelKeys{
    kTitleGameName, kTitlePlayAsGuest, kTitleLoginFacebook, kTitleLikeUs, kTitleLoading,
    kLanguagePopupHeading, kLanguageName, kPlayLocal, kPlayOnline, kPlayFriends, kPlayComputer,
    kMenuThemes, kMenuAchievements, kMenuLeaderboard, kMenuMiniGame, kMenuRules, kMenuMoreGames,
    kMenuRateUs, kMenuSettings, kMenuProfile, kMenuFreeCoins, kMenuDailyBonus,
    kMenuComeBackTomorrow, kQuitTitle, kQuitQuestion, kCommonOk, kCommonYes, kCommonNo,
    kCommonClose, kCommonBack, kCommonPlay, kCommonContinue, kCommonCollect, kCommonSelect,
    kCommonShare, kCommonCancel, kCommonLoading, kCommonCoins, kCommonOn, kCommonOff, kCommonNotSaved,
    kCommonProgressNotSaved, kColourRed,
    kColourGreen, kColourYellow, kColourBlue, kLocalTitle, kLocalNumberOfPlayers, kLocalTwoPlayers,
    kLocalThreePlayers, kLocalFourPlayers, kLocalChooseColours, kLocalHuman, kLocalComputer,
    kLocalComputerPlayers, kLocalChooseAvatars, kLocalStartGame, kComputerTitle,
    kComputerHowManyPlayers, kComputerChooseColour, kOnlineTitle, kOnlineBetAmount,
    kOnlineNumberOfPlayers, kOnlineTwoPlayers, kOnlineFourPlayers, kOnlineChooseColour,
    kOnlinePrize, kOnlineNotEnoughCoins, kPrivateTitle, kPrivateCreateRoom, kPrivateJoinRoom,
    kPrivateCreate, kPrivateJoin, kPrivateEnterRoomId, kPrivateRoomId, kPrivateChooseColour,
    kPrivateShareRoomId, kPrivateStartGame, kPrivateWaitingForFriends, kPrivateRoomNotFound,
    kPrivateColourTaken, kShareRoomText, kShareRoomSubject, kSettingsTitle, kSettingsSound,
    kSettingsMusic, kSettingsVibration, kSettingsVocals, kSettingsNotifications, kSettingsLanguage,
    kSettingsRules, kSettingsLikeUs, kSettingsMoreGames, kSettingsFacebookLogin,
    kSettingsFacebookLogout, kRulesTitle, kRulesGoal, kRulesSix, kRulesMove, kRulesCapture,
    kRulesHome, kRulesWinner, kRateTitle, kRateMessage, kRateStars, kRateStar, kRateButton,
    kRateLater, kThemesTitle, kThemeClassic, kThemeForest, kThemeDesert, kThemeSnow, kThemeWater,
    kThemesSelect, kThemesSelected, kIngameMenu, kIngameLeaveRoom, kIngameLeaveQuestion,
    kIngameReplay, kIngameYourTurn, kIngameTapDice, kIngameYou, kPodiumGameOver, kPodiumFirst, kPodiumSecond,
    kPodiumThird, kPodiumWinner, kPodiumYouWon, kPodiumYouLost, kPodiumCoinsWon, kPodiumPlayAgain,
    kPodiumMainMenu, kPodiumLeaveQuestion, kPodiumLeave, kProfileTitle, kProfileEdit, kProfileName,
    kProfileEnterName, kProfileCountry, kProfileAvatar, kProfileWinsComputer, kProfileWinsOnline,
    kProfileSave, kProfileNoFlag, kAvatarsTitle, kAvatarsBoys, kAvatarsGirls, kLevelTitle, kLevelExperience,
    kLevelUp, kAchievementsTitle, kAchievementsClaim, kAchievementsClaimed,
    kAchievementsRewardCoins, kAchievementsRewardXp, kAchievementsComingSoon, kAchievementWarAgainstMachine,
    kAchievementWarAgainstMachineDesc, kAchievementPartyWithFriends,
    kAchievementPartyWithFriendsDesc, kAchievementGlobalDomination,
    kAchievementGlobalDominationDesc, kAchievementSquashAllTinCans,
    kAchievementSquashAllTinCansDesc, kAchievementFriendlyFire, kAchievementFriendlyFireDesc,
    kAchievementNoOffence, kAchievementNoOffenceDesc, kAchievementILoveSurprises,
    kAchievementILoveSurprisesDesc, kAchievementSecretAdmirer, kAchievementSecretAdmirerDesc,
    kAchievementLoyalLudoPlayer, kAchievementLoyalLudoPlayerDesc, kAchievementAWholeNewWorld,
    kAchievementAWholeNewWorldDesc, kAchievementHelloComeInPeace, kAchievementHelloComeInPeaceDesc,
    kAchievementWentShopping, kAchievementWentShoppingDesc, kAchievementSixer,
    kAchievementSixerDesc, kAchievementHomeSweetHome, kAchievementHomeSweetHomeDesc,
    kAchievementLuckyYou, kAchievementLuckyYouDesc, kAchievementMyLuckyDay,
    kAchievementMyLuckyDayDesc, kAchievementLottery, kAchievementLotteryDesc,
    kAchievementHelloWorld, kAchievementHelloWorldDesc, kAchievementItsAParty,
    kAchievementItsAPartyDesc, kDailyTitle, kDailyMessage, kDailyDay, kDailyCollected,
    kDailyOpenBox, kRefillTitle, kRefillMessage, kRefillWatchVideo, kDailyMegaBonus, kDailyTapBox, kRefillFreeCoins,
    kRewardTitle, kRewardMessage,
    kMinigameTitle, kMinigameSelectColour, kMinigameChoseRed, kMinigameChoseGreen,
    kMinigameChoseYellow, kMinigameChoseBlue, kMinigameFindRed, kMinigameFindGreen,
    kMinigameFindYellow, kMinigameFindBlue, kMinigameWin, kMinigameLose, kMinigamePlayAgain,
    kMinigameTryAgain, kMinigameReward, kMinigameZeroChances, kMinigameContinueOrCollect,
    kMinigameChances, kMinigameExitQuestion, kMinigameLeaveTitle, kMinigameYourPrize, kMinigameWinUpTo, kMinigameHelpTitle, kMinigameHelp1, kMinigameHelp2,
    kMinigameHelp3, kLeaderboardTitle, kLeaderboardVsComputer, kLeaderboardOnline, kLeaderboardRank,
    kLeaderboardPlayer, kLeaderboardWins, kLeaderboardYourRank, kFriendsTitle, kFriendsChallenges,
    kFriendsPending, kFriendsLudo, kFriendsFacebook, kFriendsLoginPrompt, kFriendsInvite,
    kFriendsChallenge, kFriendsAdd, kFriendsIsOnline, kFriendsChallengedYou, kFriendsAccept,
    kFriendsDecline, kFriendsInviteMessage, kFriendsInviteTitle, kFriendsShareTitle,
    kRoomConnecting, kRoomSearching, kRoomReconnecting, kRoomDisconnected, kRoomCountdown, kRoomPot,
    kRoomBet, kRoomColourTaken, kRoomPlayerDetails, kRoomYouWinAlone, kNetworkLostTitle,
    kNetworkLostMessage, kNetworkNoInternetTitle, kNetworkNoInternetMessage, kChatTitle, kChatHello,
    kChatWellPlayed, kChatSorry, kChatWow, kChatUnlucky, kChatYourTurn, kChatGoodGame, kChatArghh,
    kChatOops, kChatThanks, kGiftsTitle,
};

// The label references of the localisation manager in the menu, with their
// keys. `changeall` refreshes the first sixteen in this order; the
// seventeenth, the rate-us label, is refreshed only when it is enabled.
struct ManagerLabel {
    // The manager's name for the label reference, spelt as in the rows below, `setiingstittle` and
    // `languagesPopup__heading` included. It often differs from the key, as `offline` with
    // `play_local` does.
    const char* field;
    const char* key;
    // True for the first sixteen rows, false for the last; a row added for a label that changeall
    // skips must say false, since nothing here derives it.
    bool refreshed_by_changeall;
};
// Unlike kAllLabelKeys this is an ordered table: position stands for the refresh order, so new
// rows that changeall refreshes belong before `rateus`. The size, 17, must grow with the rows.
// Places without a row would hold null names and false.
inline constexpr std::array<ManagerLabel, 17> kManagerLabels{{
    {"offline", kPlayLocal, true},
    {"online", kPlayOnline, true},
    {"friends", kPlayFriends, true},
    {"themes", kMenuThemes, true},
    {"achievements", kMenuAchievements, true},
    {"leaderboard", kMenuLeaderboard, true},
    {"minigame", kMenuMiniGame, true},
    {"vibration", kSettingsVibration, true},
    {"notification", kSettingsNotifications, true},
    {"rules", kMenuRules, true},
    {"languages", kSettingsLanguage, true},
    {"languagesPopup__heading", kLanguagePopupHeading, true},
    {"likeus", kSettingsLikeUs, true},
    {"moregames", kMenuMoreGames, true},
    {"setiingstittle", kSettingsTitle, true},
    {"facebooklogin", kSettingsFacebookLogin, true},
    {"rateus", kMenuRateUs, false},
}};

// Every key: the labels' and the flag drop-down's countries.
inline const std::vector<std::string>& all_label_keys() {
    // Built on the first call and shared by all files that include this header, because an inline
    // function has a single copy of its static. C++ guarantees that the initialisation runs once
    // even if two threads arrive together.
    static const std::vector<std::string> keys = [] {
        // Converts each pointer to a std::string, which is why no entry may be null.
        std::vector<std::string> k(kAllLabelKeys.begin(), kAllLabelKeys.end());
        // Countries come after the labels: indexes 0 to 282 are kAllLabelKeys and 283 to 342 are
        // the sixty countries, 343 keys in all. Index 283 is `profile_flag_india`.
        k.insert(k.end(), kFlagNameKeys.begin(), kFlagNameKeys.end());
        return k;
    }();
    // The vector lives until the program ends and is const, so callers may keep the reference but
    // must copy the list to change it.
    return keys;
}

}  // namespace localisation
