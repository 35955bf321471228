/*
 * Holds the process-wide sign-in state behind one shared object; setting it to signed out also
 * drops whatever id was passed.
 */
#include "platform/social.h"

#include <utility>

#include "platform/log.h"

namespace platform {

Social& Social::instance() {
    static Social social;
    return social;
}

void Social::set_signed_in_for_test(bool signed_in, std::string own_id) {
    signed_in_ = signed_in;
    own_id_ = signed_in ? std::move(own_id) : std::string{};
    log_info(std::string("social: ") + (signed_in_ ? "signed in" : "signed out"));
}

}  // namespace platform
