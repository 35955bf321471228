/*
 * Turns avatar and flag numbers into sprite names, falling back to a default sprite for a number
 * out of range. A flag number is its row's position in the table plus one, and clamp_flag decides
 * the range before flag_sprite indexes the table. flag_options builds its list from the same table
 * with one entry put in front, so an option's index equals the flag number.
 */
#include "rules/avatars.h"

namespace profile {

std::string avatar_sprite(int avatar_number) {
    // kSocialAvatar (9) is outside is_avatar_number too and gets the default sprite here, so a
    // caller that wants the social picture has to handle 9 itself.
    return is_avatar_number(avatar_number) ? "avatar_" + std::to_string(avatar_number) : kDefaultAvatarSprite;
}

int avatar_number_of_name(const std::string& name) {
    // The length is tested first, so the three characters exist when they are read. "av5" gives
    // '5' - '0' = 5, while "av9", "av10" and "AV5" give 0.
    if (name.size() == 3 && name[0] == 'a' && name[1] == 'v' && name[2] >= '1' && name[2] <= '8') return name[2] - '0';
    return 0;
}

const std::array<FlagInfo, kFlagCount>& flag_table() {
    // The order of the rows is the numbering: a row inserted in the middle would shift each later
    // flag, and numbers already stored would then show another country. Keep kFlagCount equal to
    // the number of rows, because a larger count leaves null pointers at the end, which
    // flag_options cannot turn into strings.
    static const std::array<FlagInfo, kFlagCount> table{{
        {"india", "flag_in", "India"},  // 1
        {"pakistan", "flag_pk", "Pakistan"},  // 2
        {"srilanka", "flag_lk", "Sri Lanka"},  // 3
        {"china", "flag_cn", "China"},  // 4
        {"nepal", "flag_np", "Nepal"},  // 5
        {"bangladesh", "flag_bd", "Bangladesh"},  // 6
        {"zimbave", "flag_zw", "Zimbabwe"},  // 7
        {"yemen", "flag_ye", "Yemen"},  // 8
        {"wales", "flag_gb_wls", "Wales"},  // 9
        {"vietnam", "flag_vn", "Vietnam"},  // 10
        {"venezzuela", "flag_ve", "Venezuela"},  // 11
        {"vatican", "flag_va", "Vatican City"},  // 12
        {"uruguay", "flag_uy", "Uruguay"},  // 13
        {"usa", "flag_us", "USA"},  // 14
        {"uae", "flag_ae", "UAE"},  // 15
        {"ukrain", "flag_ua", "Ukraine"},  // 16
        {"uganda", "flag_ug", "Uganda"},  // 17
        {"turkmenistan", "flag_tm", "Turkmenistan"},  // 18
        {"turkey", "flag_tr", "Turkey"},  // 19
        {"tunisia", "flag_tn", "Tunisia"},  // 20
        {"tailand", "flag_th", "Thailand"},  // 21
        {"tansania", "flag_tz", "Tanzania"},  // 22
        {"tasakizatan", "flag_tj", "Tajikistan"},  // 23
        {"taiwan", "flag_tw", "Taiwan"},  // 24
        {"syria", "flag_sy", "Syria"},  // 25
        {"switzerland", "flag_ch", "Switzerland"},  // 26
        {"swedan", "flag_se", "Sweden"},  // 27
        {"sudan", "flag_sd", "Sudan"},  // 28
        {"spain", "flag_es", "Spain"},  // 29
        {"southafrica", "flag_za", "South Africa"},  // 30
        {"singapore", "flag_sg", "Singapore"},  // 31
        {"serbia", "flag_rs", "Serbia"},  // 32
        {"senegal", "flag_sn", "Senegal"},  // 33
        {"scotland", "flag_gb_sct", "Scotland"},  // 34
        {"saudiarabia", "flag_sa", "Saudi Arabia"},  // 35
        {"romania", "flag_ro", "Romania"},  // 36
        {"qatar", "flag_qa", "Qatar"},  // 37
        {"portugal", "flag_pt", "Portugal"},  // 38
        {"poland", "flag_pl", "Poland"},  // 39
        {"philipines", "flag_ph", "Philippines"},  // 40
        {"peru", "flag_pe", "Peru"},  // 41
        {"panama", "flag_pa", "Panama"},  // 42
        {"palasteene", "flag_ps", "Palestine"},  // 43
        {"oman", "flag_om", "Oman"},  // 44
        {"northernireland", "flag_gb_nir", "Northern Ireland"},  // 45
        {"norway", "flag_no", "Norway"},  // 46
        {"nigeria", "flag_ng", "Nigeria"},  // 47
        {"Newzealand", "flag_nz", "New Zealand"},  // 48
        {"netharland", "flag_nl", "Netherlands"},  // 49
        {"myanmar", "flag_mm", "Myanmar"},  // 50
        {"morocco", "flag_ma", "Morocco"},  // 51
        {"mexico", "flag_mx", "Mexico"},  // 52
        {"mali", "flag_ml", "Mali"},  // 53
        {"maldives", "flag_mv", "Maldives"},  // 54
        {"malaysia", "flag_my", "Malaysia"},  // 55
        {"kuwait", "flag_kw", "Kuwait"},  // 56
        {"southkorea", "flag_kr", "South Korea"},  // 57
        {"northkorea", "flag_kp", "North Korea"},  // 58
        {"canada", "flag_ca", "Canada"},  // 59
        {"england", "flag_gb_eng", "England"},  // 60
    }};
    return table;
}

std::vector<std::string> flag_options() {
    // This entry takes index 0, which moves India to 1 and England to 60, 61 options in all.
    std::vector<std::string> out{"No flag"};
    for (const FlagInfo& f : flag_table()) out.emplace_back(f.display);
    return out;
}

// Not a clamp to the nearest end: 61 becomes 0, not 60.
int clamp_flag(int flag_number) { return flag_number >= 1 && flag_number <= kFlagCount ? flag_number : 0; }

std::string flag_sprite(int flag_number) {
    const int f = clamp_flag(flag_number);
    // The test for 0 has to come before the lookup, since 0 - 1 turned into an unsigned index
    // would lie far outside the table. Number 14 reads entry 13, "flag_us".
    return f == 0 ? kDefaultFlagSprite : flag_table()[static_cast<std::size_t>(f - 1)].sprite;
}

}  // namespace profile
