#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Settings;
}

namespace platform {

// The limits of a GET. TLS certificates are always verified; CaFile only chooses which
// authorities are trusted (empty: the system's).
struct HttpSettings {
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 30.0;
    static constexpr double DEFAULT_CONNECT_TIMEOUT_SECONDS = 10.0;
    // A request never runs for ever: a limit of 0, below 0 or not a number is the default one,
    // and no limit is longer than a day.
    static constexpr double MAX_TIMEOUT_SECONDS = 86400.0;

    double TimeoutSeconds = DEFAULT_TIMEOUT_SECONDS;                 // the whole request, redirects included
    double ConnectTimeoutSeconds = DEFAULT_CONNECT_TIMEOUT_SECONDS;  // up to the connection
    std::size_t MaxBodyBytes = 8u << 20;
    int MaxRedirects = 5;
    std::string CaFile;
    // How long the caller waits for the answer before going on without it, when shorter than
    // the request's limit (0: the whole request). A repeatable run waits no longer either.
    double AwaitSeconds = 0;

    // The "http" section of the game's settings: timeoutSeconds, connectTimeoutSeconds,
    // maxBodyBytes, maxRedirects, caFile; a missing key keeps the default above.
    static HttpSettings From(const engine::Settings& settings);

    // The limits a request runs under: TimeoutSeconds and ConnectTimeoutSeconds as above.
    double EffectiveTimeoutSeconds() const;
    double EffectiveConnectTimeoutSeconds() const;
    // How long a caller waits for the answer: AwaitSeconds when set and shorter, else the
    // request's whole limit.
    double EffectiveAwaitSeconds() const;
};

}  // namespace platform
