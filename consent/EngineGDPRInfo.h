#pragma once

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace consent {

// The answer of the engine vendor's privacy user-lookup service; only identifier is read.
struct EngineGDPRInfo {
    std::string identifier;
    std::string country;
    std::string region;
    std::int64_t ageGateLimit = 0;
};

// A whole number that fits 64 bits signed; anything else throws (the library's own conversion
// of a float out of range is undefined).
inline std::int64_t WholeNumberMember(const nlohmann::json& json, const char* name) {
    const auto& value = json.at(name);
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(number);
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::trunc(number) == number && number >= -0x1p63 && number < 0x1p63)
            return static_cast<std::int64_t>(number);
    } else {
        throw std::runtime_error(std::string("[json.exception.type_error.302] type must be number, but is ") +
                                 value.type_name() + " (" + name + ")");
    }
    throw std::runtime_error(std::string(name) + " " + value.dump() +
                             " is not a whole number within 64 bits");
}

// Members matched by name; absent ones keep their defaults, a wrong type or a number out of
// range throws.
inline void from_json(const nlohmann::json& json, EngineGDPRInfo& info) {
    if (json.contains("identifier")) json.at("identifier").get_to(info.identifier);
    if (json.contains("country")) json.at("country").get_to(info.country);
    if (json.contains("region")) json.at("region").get_to(info.region);
    if (json.contains("ageGateLimit")) info.ageGateLimit = WholeNumberMember(json, "ageGateLimit");
}

}  // namespace consent
