#pragma once
// The web upload the social sign-in sends: the profile with the player's
// social id ("fb_id", empty after sign-out), to "/leaderboard/updateusername".
namespace social_web {

void upload_profile_with_social_id();

}  // namespace social_web
