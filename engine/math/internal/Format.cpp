#include "engine/math/internal/Format.h"

#include <cmath>
#include <cstdio>

namespace engine::internal {

std::string FormatFixed(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    std::string text(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
    // "-0.00" carries no information.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

}  // namespace engine::internal
