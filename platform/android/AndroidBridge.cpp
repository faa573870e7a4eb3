#include "platform/android/AndroidBridge.h"

#include <utility>

namespace platform::android {

AndroidBridge::AndroidBridge(AndroidBridgeSettings settings) : _settings(std::move(settings)) {}

AdvertisingIdResult AndroidBridge::GetAdvertisingId() {
    std::lock_guard lock(_mutex);
    const auto& service = _settings.AdvertisingId;
    if (!_hasActivity) {
        Record(JavaCallKind::GetStaticField, PLAYER_CLASS, CURRENT_ACTIVITY_FIELD);
        _hasActivity = true;
    }
    if (!_hasAdInfo) {
        Record(JavaCallKind::CallStatic, ADVERTISING_ID_CLIENT_CLASS, GET_ADVERTISING_ID_INFO_METHOD);
        // A device without the service fails here, before any info object exists.
        if (!service.ServiceAvailable) {
            // An empty text would read as success.
            return {{},
                    service.FailureMessage.empty() ? std::string(ADVERTISING_SERVICE_NOT_AVAILABLE)
                                                   : service.FailureMessage};
        }
        _hasAdInfo = true;
    }
    Record(JavaCallKind::Call, ADVERTISING_ID_INFO_CLASS, GET_ID_METHOD);
    return {service.Id, {}};
}

std::vector<JavaCall> AndroidBridge::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

void AndroidBridge::ClearCalls() {
    std::lock_guard lock(_mutex);
    _calls.clear();
}

void AndroidBridge::Record(JavaCallKind kind, std::string_view className, std::string_view member) {
    _calls.push_back({kind, std::string(className), std::string(member)});
}

}  // namespace platform::android
