#include "ads/glimmon/AdDTO.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "platform/crypto/RandomBytes.h"

namespace ads {
namespace {

// 16 bytes from the game's random source, so that a seeded run names its ads alike; from the
// system's when no engine runs.
std::vector<std::uint8_t> RandomId() {
    if (!engine::Engine::HasCurrent()) return platform::RandomBytes(16);
    std::vector<std::uint8_t> bytes(16);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(engine::Random::Current().Range(0, 256));
    return bytes;
}

// A version-4 GUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewGuid() {
    auto bytes = RandomId();
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(HEX[bytes[i] >> 4]);
        text.push_back(HEX[bytes[i] & 0x0f]);
    }
    return text;
}

double Seconds(AdDTO::TimePoint from, AdDTO::TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

AdDTO::AdDTO()
    : StartLoadingTime(kernel::DateTimeUtility::UtcNow()),
      EndLoadingTime(kernel::DateTimeUtility::UtcNow()),
      StartDisplayingTime(kernel::DateTimeUtility::UtcNow()),
      EndDisplayingTime(kernel::DateTimeUtility::UtcNow()),
      _uid(NewGuid()) {}

double AdDTO::LoadingDuration() const {
    return Seconds(StartLoadingTime, EndLoadingTime);
}

double AdDTO::DisplayDuration() const {
    return Seconds(StartDisplayingTime, EndDisplayingTime);
}

}  // namespace ads
