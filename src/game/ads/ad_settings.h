#pragma once
// The ad networks' ids: settings with neutral defaults, never built into the
// components, so a build for a store can carry its own.
#include <string>

#include "platform/core/settings.h"

namespace ads_settings {

inline std::string app_id() { return platform::Settings::get("ad_app_id", "ad-app-0000000000"); }
inline std::string interstitial_unit() { return platform::Settings::get("ad_interstitial_unit", "ad-unit-interstitial-0000"); }
inline std::string rewarded_unit() { return platform::Settings::get("ad_rewarded_unit", "ad-unit-rewarded-0000"); }
inline std::string banner_unit() { return platform::Settings::get("ad_banner_unit", "ad-unit-banner-0000"); }
inline std::string video_app_id() { return platform::Settings::get("video_app_id", "video-app-0000000000"); }
inline std::string video_zone_id() { return platform::Settings::get("video_zone_id", "video-zone-0000"); }

}  // namespace ads_settings
