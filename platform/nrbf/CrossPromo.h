#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::nrbf {

// Token and image records are value types in the managed code. A null Token or Name inside them
// reads as an empty text: nothing in the system tells the two apart.
struct IosToken {
    std::string Token;
    bool operator==(const IosToken&) const = default;
};

struct AndroidToken {
    std::string Token;
    bool operator==(const AndroidToken&) const = default;
};

struct PromoImage {
    std::string Name;
    bool operator==(const PromoImage&) const = default;
};

// One promoted game. Every field may be null in a stream, as in a default managed value.
struct OtherGame {
    std::optional<std::string> Name;
    std::optional<std::vector<IosToken>> IosTokens;
    std::optional<std::vector<AndroidToken>> AndroidTokens;
    std::optional<std::vector<PromoImage>> LargeImages;
    std::optional<std::vector<PromoImage>> SmallImages;

    bool operator==(const OtherGame&) const = default;
};

// The cross-promotion configuration.
struct CrossPromo {
    std::optional<std::vector<OtherGame>> Games;

    bool operator==(const CrossPromo&) const = default;
};

}  // namespace platform::nrbf
