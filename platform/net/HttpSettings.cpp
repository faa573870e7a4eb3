#include "platform/net/HttpSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/Settings.h"

namespace platform {
namespace {

double Limit(double seconds, double fallback) {
    if (!(seconds > 0)) return fallback;  // 0, below 0 and NaN alike
    return std::min(seconds, HttpSettings::MAX_TIMEOUT_SECONDS);
}

}  // namespace

HttpSettings HttpSettings::From(const engine::Settings& settings) {
    HttpSettings http;
    http.TimeoutSeconds = settings.GetDouble("http.timeoutSeconds", http.TimeoutSeconds);
    http.ConnectTimeoutSeconds = settings.GetDouble("http.connectTimeoutSeconds", http.ConnectTimeoutSeconds);
    const double maxBody = settings.GetDouble("http.maxBodyBytes", static_cast<double>(http.MaxBodyBytes));
    // Beyond 2^63 bytes the cap is no cap; a larger number does not fit the count.
    if (maxBody >= 0)
        http.MaxBodyBytes = maxBody < 0x1p63 ? static_cast<std::size_t>(maxBody) : std::size_t{1} << 63;
    http.MaxRedirects = settings.GetInt("http.maxRedirects", http.MaxRedirects);
    http.CaFile = settings.GetString("http.caFile", http.CaFile);
    return http;
}

double HttpSettings::EffectiveTimeoutSeconds() const {
    return Limit(TimeoutSeconds, DEFAULT_TIMEOUT_SECONDS);
}

double HttpSettings::EffectiveConnectTimeoutSeconds() const {
    return Limit(ConnectTimeoutSeconds, DEFAULT_CONNECT_TIMEOUT_SECONDS);
}

double HttpSettings::EffectiveAwaitSeconds() const {
    const double whole = EffectiveTimeoutSeconds();
    return AwaitSeconds > 0 ? std::min(AwaitSeconds, whole) : whole;
}

}  // namespace platform
