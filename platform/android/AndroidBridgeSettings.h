#pragma once

#include <string>
#include <string_view>

namespace platform::android {

inline constexpr std::string_view ADVERTISING_SERVICE_NOT_AVAILABLE = "advertising service not available";

// What the advertising-id service of the stood-in device answers.
struct AdvertisingIdSettings {
    // False stands for a device without the advertising service: every query fails.
    bool ServiceAvailable = true;
    // The id the service hands out; may be empty, as a device that withholds it answers.
    std::string Id;
    // The failure's text when the service is not available.
    std::string FailureMessage{ADVERTISING_SERVICE_NOT_AVAILABLE};
};

// The device behind the bridge, one member per Java service. The caller fills it from the
// game's settings file.
struct AndroidBridgeSettings {
    AdvertisingIdSettings AdvertisingId;
};

}  // namespace platform::android
