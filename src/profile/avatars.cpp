#include "profile/avatars.h"

namespace profile {

std::string avatar_sprite(int avatar_number) {
    return is_avatar_number(avatar_number) ? "avatar_" + std::to_string(avatar_number) : kDefaultAvatarSprite;
}

int avatar_number_of_name(const std::string& name) {
    if (name.size() == 3 && name[0] == 'a' && name[1] == 'v' && name[2] >= '1' && name[2] <= '8') return name[2] - '0';
    return 0;
}

const std::array<FlagInfo, kFlagCount>& flag_table() {
    static const std::array<FlagInfo, kFlagCount> table{{
        {"india", "flag_in"},          {"pakistan", "flag_pk"},        {"srilanka", "flag_lk"},
        {"china", "flag_cn"},          {"nepal", "flag_np"},           {"bangladesh", "flag_bd"},
        {"zimbave", "flag_zw"},        {"yemen", "flag_ye"},           {"wales", "flag_gb_wls"},
        {"vietnam", "flag_vn"},        {"venezzuela", "flag_ve"},      {"vatican", "flag_va"},
        {"uruguay", "flag_uy"},        {"usa", "flag_us"},             {"uae", "flag_ae"},
        {"ukrain", "flag_ua"},         {"uganda", "flag_ug"},          {"turkmenistan", "flag_tm"},
        {"turkey", "flag_tr"},         {"tunisia", "flag_tn"},         {"tailand", "flag_th"},
        {"tansania", "flag_tz"},       {"tasakizatan", "flag_tj"},     {"taiwan", "flag_tw"},
        {"syria", "flag_sy"},          {"switzerland", "flag_ch"},     {"swedan", "flag_se"},
        {"sudan", "flag_sd"},          {"spain", "flag_es"},           {"southafrica", "flag_za"},
        {"singapore", "flag_sg"},      {"serbia", "flag_rs"},          {"senegal", "flag_sn"},
        {"scotland", "flag_gb_sct"},   {"saudiarabia", "flag_sa"},     {"romania", "flag_ro"},
        {"qatar", "flag_qa"},          {"portugal", "flag_pt"},        {"poland", "flag_pl"},
        {"philipines", "flag_ph"},     {"peru", "flag_pe"},            {"panama", "flag_pa"},
        {"palasteene", "flag_ps"},     {"oman", "flag_om"},            {"northernireland", "flag_gb_nir"},
        {"norway", "flag_no"},         {"nigeria", "flag_ng"},         {"Newzealand", "flag_nz"},
        {"netharland", "flag_nl"},     {"myanmar", "flag_mm"},         {"morocco", "flag_ma"},
        {"mexico", "flag_mx"},         {"mali", "flag_ml"},            {"maldives", "flag_mv"},
        {"malaysia", "flag_my"},       {"kuwait", "flag_kw"},          {"southkorea", "flag_kr"},
        {"northkorea", "flag_kp"},     {"canada", "flag_ca"},          {"england", "flag_gb_eng"},
    }};
    return table;
}

int clamp_flag(int flag_number) { return flag_number >= 1 && flag_number <= kFlagCount ? flag_number : 0; }

std::string flag_sprite(int flag_number) {
    const int f = clamp_flag(flag_number);
    return f == 0 ? kDefaultFlagSprite : flag_table()[static_cast<std::size_t>(f - 1)].sprite;
}

}  // namespace profile
