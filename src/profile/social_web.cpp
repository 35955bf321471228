/*
 * Posts the stored profile together with the social id as one form and logs the outcome. The
 * values are read during the call, so the store and FacebookScript must already hold the new ones
 * when it is made. The caller gets no result, and a failed upload is not repeated here.
 */
#include "profile/social_web.h"

#include <string>

#include "platform/device.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/store.h"
#include "profile/CustomisedDataToTheDb.h"
#include "profile/FacebookScript.h"

using namespace platform;

namespace social_web {

void upload_profile_with_social_id() {
    Store& s = store();
    // Uniqueid wins once it is set; until then the device's own id fills in, so the form does not
    // go out with that empty value.
    const std::string id =
        CustomisedDataToTheDb::Uniqueid.empty() ? Device::instance().unique_id() : CustomisedDataToTheDb::Uniqueid;
    FormFields fields{{"unique_id", id},
                      {"username", s.get_string("ownername")},
                      {"image", std::to_string(s.get_int("avatarselectedis"))},
                      {"fb_id", FacebookScript::player_id_info}};
    auto call = HttpClient::instance().post_form(CustomisedDataToTheDb::base_address() + "/leaderboard/updateusername",
                                                 fields);
    // The request outlives any scene; only its log line waits for it.
    call->on_done([](const HttpCall& c) {
        const HttpResult& r = c.result();
        if (r.network_error || r.http_error) {
            log_info("profile upload with social id failed: " + r.error);
        } else {
            log_info("profile upload with social id: " + r.text);
        }
    });
}

}  // namespace social_web
