#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/AndroidBridgeSettings.h"
#include "platform/android/JavaCall.h"

namespace platform::android {

// The class whose static field "currentActivity" holds the running activity.
inline constexpr std::string_view PLAYER_CLASS = "com.stationarygunner.player.GamePlayer";
inline constexpr std::string_view CURRENT_ACTIVITY_FIELD = "currentActivity";
inline constexpr std::string_view ADVERTISING_ID_CLIENT_CLASS =
    "com.google.android.gms.ads.identifier.AdvertisingIdClient";
inline constexpr std::string_view GET_ADVERTISING_ID_INFO_METHOD = "getAdvertisingIdInfo";
// The class of the object getAdvertisingIdInfo answers.
inline constexpr std::string_view ADVERTISING_ID_INFO_CLASS =
    "com.google.android.gms.ads.identifier.AdvertisingIdClient$Info";
inline constexpr std::string_view GET_ID_METHOD = "getId";

struct AdvertisingIdResult {
    // The id; may be empty even on success.
    std::string Id;
    // Empty on success; otherwise the Java failure's text.
    std::string Error;

    bool Ok() const { return Error.empty(); }
};

// Stands in for the Java bridge of the phone. Each service answers from the settings and
// every call it would make into Java is recorded, for tests to read. Calls are synchronous and
// may come from any thread.
class AndroidBridge {
public:
    explicit AndroidBridge(AndroidBridgeSettings settings = {});

    // Reads the current activity once per bridge, asks the advertising-id client for the info
    // object until one is obtained and keeps it, then asks that object for the id.
    AdvertisingIdResult GetAdvertisingId();

    std::vector<JavaCall> Calls() const;
    void ClearCalls();

private:
    void Record(JavaCallKind kind, std::string_view className, std::string_view member);

    const AndroidBridgeSettings _settings;
    mutable std::mutex _mutex;
    std::vector<JavaCall> _calls;
    bool _hasActivity = false;
    bool _hasAdInfo = false;
};

}  // namespace platform::android
