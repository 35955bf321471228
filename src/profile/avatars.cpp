/*
 * Maps avatar and flag numbers to sprite names, and object names to avatar numbers. In both
 * numberings 0 means "none", and a number out of range gets the default sprite instead of an
 * error. The flag functions share one table, whose order defines the flag numbers.
 */
#include "profile/avatars.h"

namespace profile {

std::string avatar_sprite(int avatar_number) {
    return is_avatar_number(avatar_number) ? "avatar_" + std::to_string(avatar_number) : kDefaultAvatarSprite;
}

// Accepts exactly "av1" to "av8": "av3" gives 3, while "av9", "av10" and "AV1" give 0, which
// callers read as "not an avatar".
int avatar_number_of_name(const std::string& name) {
    if (name.size() == 3 && name[0] == 'a' && name[1] == 'v' && name[2] >= '1' && name[2] <= '8') return name[2] - '0';
    return 0;
}

const std::array<FlagInfo, kFlagCount>& flag_table() {
    // A flag's number is its position here plus one, so inserting or reordering rows changes what
    // an already chosen number shows. More rows than kFlagCount do not compile; fewer do, leaving
    // empty entries at the end. The table is built on the first call and lives until the program
    // ends, so the returned reference stays valid.
    static const std::array<FlagInfo, kFlagCount> table{{
        {"india", "flag_in", "India"},          {"pakistan", "flag_pk", "Pakistan"},        {"srilanka", "flag_lk", "Sri Lanka"},
        {"china", "flag_cn", "China"},          {"nepal", "flag_np", "Nepal"},           {"bangladesh", "flag_bd", "Bangladesh"},
        {"zimbave", "flag_zw", "Zimbabwe"},        {"yemen", "flag_ye", "Yemen"},           {"wales", "flag_gb_wls", "Wales"},
        {"vietnam", "flag_vn", "Vietnam"},        {"venezzuela", "flag_ve", "Venezuela"},      {"vatican", "flag_va", "Vatican City"},
        {"uruguay", "flag_uy", "Uruguay"},        {"usa", "flag_us", "USA"},             {"uae", "flag_ae", "UAE"},
        {"ukrain", "flag_ua", "Ukraine"},         {"uganda", "flag_ug", "Uganda"},          {"turkmenistan", "flag_tm", "Turkmenistan"},
        {"turkey", "flag_tr", "Turkey"},         {"tunisia", "flag_tn", "Tunisia"},         {"tailand", "flag_th", "Thailand"},
        {"tansania", "flag_tz", "Tanzania"},       {"tasakizatan", "flag_tj", "Tajikistan"},     {"taiwan", "flag_tw", "Taiwan"},
        {"syria", "flag_sy", "Syria"},          {"switzerland", "flag_ch", "Switzerland"},     {"swedan", "flag_se", "Sweden"},
        {"sudan", "flag_sd", "Sudan"},          {"spain", "flag_es", "Spain"},           {"southafrica", "flag_za", "South Africa"},
        {"singapore", "flag_sg", "Singapore"},      {"serbia", "flag_rs", "Serbia"},          {"senegal", "flag_sn", "Senegal"},
        {"scotland", "flag_gb_sct", "Scotland"},   {"saudiarabia", "flag_sa", "Saudi Arabia"},     {"romania", "flag_ro", "Romania"},
        {"qatar", "flag_qa", "Qatar"},          {"portugal", "flag_pt", "Portugal"},        {"poland", "flag_pl", "Poland"},
        {"philipines", "flag_ph", "Philippines"},     {"peru", "flag_pe", "Peru"},            {"panama", "flag_pa", "Panama"},
        {"palasteene", "flag_ps", "Palestine"},     {"oman", "flag_om", "Oman"},            {"northernireland", "flag_gb_nir", "Northern Ireland"},
        {"norway", "flag_no", "Norway"},         {"nigeria", "flag_ng", "Nigeria"},         {"Newzealand", "flag_nz", "New Zealand"},
        {"netharland", "flag_nl", "Netherlands"},     {"myanmar", "flag_mm", "Myanmar"},         {"morocco", "flag_ma", "Morocco"},
        {"mexico", "flag_mx", "Mexico"},         {"mali", "flag_ml", "Mali"},            {"maldives", "flag_mv", "Maldives"},
        {"malaysia", "flag_my", "Malaysia"},       {"kuwait", "flag_kw", "Kuwait"},          {"southkorea", "flag_kr", "South Korea"},
        {"northkorea", "flag_kp", "North Korea"},     {"canada", "flag_ca", "Canada"},          {"england", "flag_gb_eng", "England"},
    }};
    return table;
}

std::vector<std::string> flag_options() {
    // The extra first entry makes an option's index equal to its flag number: index 0 is no flag
    // and index 1 is India.
    std::vector<std::string> out{"No flag"};
    for (const FlagInfo& f : flag_table()) out.emplace_back(f.display);
    return out;
}

// Out-of-range numbers become 0 and are not moved to the nearest end, so kFlagCount + 1 gives no
// flag, not the last one.
int clamp_flag(int flag_number) { return flag_number >= 1 && flag_number <= kFlagCount ? flag_number : 0; }

std::string flag_sprite(int flag_number) {
    const int f = clamp_flag(flag_number);
    // Flag numbers count from 1 and the table from 0: flag 3 reads index 2, "flag_lk". Testing for
    // 0 first keeps f - 1 from going below the table.
    return f == 0 ? kDefaultFlagSprite : flag_table()[static_cast<std::size_t>(f - 1)].sprite;
}

}  // namespace profile
